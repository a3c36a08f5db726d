/*
 * The delayed announcement first checks that the seat still exists and is active, while the
 * withdrawal is sent on disable even if no announcement went out.
 */
#include "floor/bot_location.h"

#include "engine/scene/game_object.h"
#include "framework/hub.h"
#include "framework/util.h"

namespace ps {

void BotLocation::OnEnable() {
  Ref<BotLocation> self = this;
  StartRoutine(Util::Schedule(kAnnounceDelay, [self] {
    if (self && self->gameObject().activeInHierarchy())
      Hub::emit(HubEvent::RegisterBotLocation, HubPayload{Ref<Object>(self.Get())});
  }));
}

void BotLocation::OnDisable() { Hub::emit(HubEvent::UnregisterBotLocation, HubPayload{Ref<Object>(this)}); }

}  // namespace ps
