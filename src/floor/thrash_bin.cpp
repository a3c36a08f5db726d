/*
 * Hooks the sink's item event on Start; without a sink then, nothing is hooked.
 */
#include "floor/thrash_bin.h"

namespace ps {

void ThrashBin::Start() {
  ItemSink* target = sink.Get();
  if (!target) return;
  Ref<ThrashBin> self = this;
  target->OnItemAdded.Add(this, [self](Item*) {
    if (self && self->player) self->player->Play();
  });
}

}  // namespace ps
