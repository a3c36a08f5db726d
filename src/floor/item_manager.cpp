/*
 * Seeds in two ways: Start fills the listed seats once, while each table payload from the hub
 * fills one point, with tableItemIndex carrying the turn from one payload to the next.
 */
#include "floor/item_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/experience_manager.h"

namespace ps {

void ItemManager::Start() {
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &ItemManager::OnRegisterBotLocation));
  AddItemsOnStart();
}

void ItemManager::OnRegisterBotLocation(const HubPayload& payload) {
  const BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat || seat->type != BotLocationType::Table || addInitialItemsTables.empty()) return;
  const size_t n = addInitialItemsTables.size();
  // Wraps over the list: with 3 points, index 4 fills point 1. The index advances before the
  // lookup, so a missing point still uses up its turn.
  const size_t i = static_cast<size_t>(tableItemIndex) % n;
  tableItemIndex = tableItemIndex == INT32_MAX ? 0 : tableItemIndex + 1;
  if (AddInitialItems* filler = addInitialItemsTables[i].Get())
    filler->AddItemsNow(1);
  else
    LogWarning("ItemManager: table fill point {} is missing", i);
}

void ItemManager::AddItemsOnStart() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  // Without an experience manager the level counts as 0, so the default untilLevel of 1 still
  // seeds.
  const int32_t level = experience ? experience->GetLevel() : 0;
  if (level >= untilLevel) return;
  for (const Ref<BotLocation>& ref : addInitialItemsOnstart) {
    BotLocation* seat = ref.Get();
    if (!seat) continue;
    seat->Reserve();
    if (auto* filler = seat->gameObject().GetComponent<AddInitialItems>())
      filler->AddItemsNow(1);
    else
      LogWarning("ItemManager: seat {} has no AddInitialItems", seat->gameObject().name());
  }
}

}  // namespace ps
