/*
 * Looks up what an item is worth in the scene's value table and plays the punch of its model on
 * landing.
 */
#include "floor/item.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "floor/item_data_manager.h"

namespace ps {

namespace {
constexpr float kPunchSeconds = 0.2f;
constexpr float kPunchFraction = 0.25f;  // of the model's current scale
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 0.2f;
}  // namespace

double Item::value() const {
  const ItemDataManager* table = ItemDataManager::Instance();
  return table ? static_cast<double>(table->GetValue(itemType)) : 0.0;
}

void Item::PunchScale() {
  Transform* target = model.Get();
  if (!target) return;
  auto& tweens = world().Get<Tweens>();
  // A punch still running is completed first, so the scale read next is the resting one: at scale
  // 2 the punch is 0.5.
  tweens.Complete(*target, false);
  tweens.PunchScale(*target, target->localScale() * kPunchFraction, kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

}  // namespace ps
