#pragma once
// Money lying on the floor for the player to take: the pile a money collector fills, and a one-time gift.
#include <string>

#include "scenes/kit/kit.h"

namespace ps {

class CollectableMoneyPile;
class MoneyPile;

namespace kit {

// A pallet whose block of bills grows as money is thrown in; walking in takes it all. `saveId` keeps its
// value and pieces between runs and must be unique in the whole game.
MoneyPile& PlaceMoneyPile(World& world, const Spot& at, const std::string& saveId);

// A gift of `value` that fills its block shortly after the scene starts and can be taken once, ever.
CollectableMoneyPile& PlaceMoneyGift(World& world, const Spot& at, int64_t value, const std::string& saveId);

}  // namespace kit
}  // namespace ps
