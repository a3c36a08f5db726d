#pragma once
// The buffet's food filler: restocks the food counters from the cooking stations (or the board's own sources).
#include "actors/food_filler_bot.h"

namespace ps {

enum class BuffetFoodFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseFoodSink = 2,
  GoToFoodSource = 3,
  GetFood = 4,
  GoToFoodSink = 5,
  DropFood = 6,
  End = 7,  // never set
};

class BuffetFoodFiller : public FoodFillerBot<BuffetFoodFillerState> {};

}  // namespace ps
