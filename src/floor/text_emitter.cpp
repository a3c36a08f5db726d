/*
 * Caches the feedback player found at Start, then turns each emit flag into one Play or Stop.
 */
#include "floor/text_emitter.h"

#include "engine/scene/game_object.h"

namespace ps {

void TextEmitter::Start() { feedback = gameObject().GetComponent<FeedbackPlayer>(); }

void TextEmitter::SetEmitting(bool emit) {
  FeedbackPlayer* player = feedback.Get();
  if (!started() || !player) return;
  if (emit)
    player->Play();
  else
    player->Stop();
}

}  // namespace ps
