#pragma once
// The buffet's cooker filler: the cooker filler's round with the board's ingredient spawners only, and a limit
// on pizza: when the station it is handed makes pizza and more than the buffet's settings allow is already on
// its way to the guests, it waits a while, gives the station back and chooses again.
#include <cstdint>

#include "actors/cooker_filler_bot.h"
#include "framework/state_machine.h"

namespace ps {

enum class BuffetCookerFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseCooker = 2,
  GoToIncredients = 3,
  GetIncredients = 4,
  GoToCookerSink = 5,
  DropIncredients = 6,
  End = 7,  // never set
};

class BuffetCookerFiller : public CookerFillerBot {
 public:
  static constexpr float kPizzaWait = 4;    // seconds before a station held back for pizza is given back
  static constexpr float kSourceRetry = 1;  // seconds between looks for a spawner of a missing ingredient

  StateMachine<BuffetCookerFillerState> stateMachine{BuffetCookerFillerState::Begin};

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseCooker();
  Routine GoToIncredients();
  Routine GetIncredients();
  Routine GoToCookerSink();
  Routine DropIncredients();
  // The pizza on the first food line, on the pizza line's pile and, at half, in its second input, is above
  // the buffet's limit while the station held makes pizza.
  bool TooMuchPizza();
  ItemSource* IngredientSource(ItemType type);
};

}  // namespace ps
