#pragma once
// Money lying on the floor for the player to take: the pile a money collector fills, and a one-time gift.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "scenes/kit/kit.h"

namespace ps {

class CollectableMoneyPile;
class MoneyPile;

namespace kit {

// Clears a taken gift's pallet and label away, at once when it was taken in an earlier game.
class GiftLeftovers : public Component {
 public:
  static constexpr float kShrinkSeconds = 0.35f;
  static constexpr float kShrinkDelaySeconds = 0.6f;  // the bills fly off first
  Ref<CollectableMoneyPile> gift;
  std::vector<Ref<GameObject>> leftovers;
  void Start() override;

 private:
  void ShrinkAway();
};

// A pallet whose block of bills grows as money is thrown in; walking in takes it all. `saveId` keeps its
// value and pieces between runs and must be unique in the whole game.
MoneyPile& PlaceMoneyPile(World& world, const Spot& at, const std::string& saveId);

// A gift of `value` that fills its block shortly after the scene starts and can be taken once, ever. Once
// taken, its pallet and label shrink away; a gift taken in an earlier game shows nothing.
CollectableMoneyPile& PlaceMoneyGift(World& world, const Spot& at, int64_t value, const std::string& saveId);

}  // namespace kit
}  // namespace ps
