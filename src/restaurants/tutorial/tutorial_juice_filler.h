#pragma once
// The juice bar's hired help: carries juice from the presses to the counters, as the buffet's food filler
// carries food.
#include "actors/food_filler_bot.h"

namespace ps {

enum class TutorialJuiceFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseFoodSink = 2,
  GoToFoodSource = 3,
  GetFood = 4,
  GoToFoodSink = 5,
  DropFood = 6,
  End = 7,  // never set
};

class TutorialJuiceFiller : public FoodFillerBot<TutorialJuiceFillerState> {};

}  // namespace ps
