#pragma once
// The bakery's coffee filler: it takes turns between two jobs, carrying washed cups to the coffee machines and
// carrying the poured coffee to the coffee counter, so that neither the machines run dry of cups nor the counter
// of coffee. Cup places come from the shared board, coffee places from the bakery's; with nothing to do it waits
// and looks at the next places of both every half second.
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

enum class BakeryCoffeeFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseTask = 2,
  ValidateCupSource = 3,
  GoToCupSource = 4,
  GetCups = 5,
  ChooseCupSink = 6,
  GoToCupSink = 7,
  DropCups = 8,
  ValidateCoffeeSource = 9,
  GoToCoffeeSource = 10,
  GetCoffee = 11,
  ChooseCoffeeSink = 12,
  GoToCoffeeSink = 13,
  DropCoffee = 14,
  End = 15,  // never set
};

class BakeryCoffeeFiller : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.1f;
  static constexpr float kCupSinkPatience = 1;  // cups no sink place takes this long go to the next cup sink

  StateMachine<BakeryCoffeeFillerState> stateMachine{BakeryCoffeeFillerState::Begin};
  Ref<ItemSource> cupSource;
  Ref<ItemSource> coffeeSource;
  Ref<ItemSink> cupSink;
  Ref<ItemSink> coffeeSink;
  bool lastTaskCoffee = false;  // the last choice went to coffee: cups come first next time

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseTask();
  Routine ValidateCupSource();
  Routine GoToCupSource();
  Routine GetCups();
  Routine ChooseCupSink();
  Routine GoToCupSink();
  Routine DropCups();
  Routine ValidateCoffeeSource();
  Routine GoToCoffeeSource();
  Routine GetCoffee();
  Routine ChooseCoffeeSink();
  Routine GoToCoffeeSink();
  Routine DropCoffee();
  void DrawSources();
  bool CupsReady() const;
  bool CoffeeReady() const;
  bool CoffeeSinkHasRoom() const;
};

}  // namespace ps
