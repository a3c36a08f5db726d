#pragma once
// The bar server: keeps the beer bar going in three rounds. It clears the used cups off the bar tables and takes
// them to a dish washer, brings the washed cups to the tap, and carries the filled beers to the counter for as
// long as beers are ready; then it starts again at the tables. Each round is skipped when it has nothing to do.
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

enum class BuffetBarServerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseCleanCupSource = 2,
  GoToCleanCupSource = 3,
  GetCleanCups = 4,
  GoToCleanCupSink = 5,
  DropCleanCups = 6,
  ChooseDrinkCup = 7,
  GoToDrinkCupSource = 8,
  GetDrinkCups = 9,
  GoToDrinkCupSink = 10,
  DropDrinkCups = 11,
  ChooseDirtyCupSource = 12,
  GoToDirtyCupSource = 13,
  ChooseDirtyCupSink = 14,
  GoToDirtyCupSink = 15,
  DropDirtyCups = 16,
  End = 17,  // never set
};

class BuffetBarServer : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kTimeout = 2;    // seconds for one pick-up or drop
  static constexpr int kTableTries = 10;  // bar tables looked at before the used-cup round gives up
  static constexpr float kTableTryInterval = 0.1f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.1f;
  static constexpr float kTableApproach = 0.6f;  // it stands this far on the table's -z side to clear it

  StateMachine<BuffetBarServerState> stateMachine{BuffetBarServerState::Begin};
  Ref<ItemSource> cleanCupSource;  // chosen for this trip
  Ref<ItemSink> cleanCupSink;      // copied from the bar's board at start
  Ref<ItemSource> drinkCupSource;  // copied from the bar's board at start
  Ref<ItemSink> drinkCupSink;      // copied from the bar's board at start
  Ref<ItemSink> dirtyCupSink;      // chosen for this trip
  Ref<ItemSource> barTableSource;  // chosen for this trip

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseCleanCupSource();
  Routine GoToCleanCupSource();
  Routine GetCleanCups();
  Routine GoToCleanCupSink();
  Routine DropCleanCups();
  Routine ChooseDrinkCup();
  Routine GoToDrinkCupSource();
  Routine GetDrinkCups();
  Routine GoToDrinkCupSink();
  Routine DropDrinkCups();
  Routine ChooseDirtyCupSource();
  Routine GoToDirtyCupSource();
  Routine ChooseDirtyCupSink();
  Routine GoToDirtyCupSink();
  Routine DropDirtyCups();
  bool DrinkReady() const;
  bool DirtySinkHasRoom() const;
};

}  // namespace ps
