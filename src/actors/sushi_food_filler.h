#pragma once
// The sushi bar's food filler: carries dishes from the cooking stations to the food sink of the belt that needs
// them most. It announces on the belt what it brings while it walks there, so that the next filler is steered to
// another belt, and withdraws what it still carries whenever it chooses again.
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

class SushiConveyor;

enum class SushiFoodFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseFoodSink = 2,
  GoToFoodSource = 3,
  GetFood = 4,
  GoToFoodSink = 5,
  DropFood = 6,
  End = 7,  // never set
};

class SushiFoodFiller : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.1f;
  static constexpr float kTakeSeconds = 0.25f;
  static constexpr float kFullSinkPatience = 1;  // seconds without a drop before the bot chooses again

  StateMachine<SushiFoodFillerState> stateMachine{SushiFoodFillerState::Begin};
  Ref<SushiConveyor> sushiConveyor;  // chosen for the current trip
  Ref<ItemSource> foodSource;        // the chosen station's tray

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseFoodSink();
  Routine GoToFoodSource();
  Routine GetFood();
  Routine GoToFoodSink();
  Routine DropFood();
  // Chooses belt and station again; answers whether the trip can be made now.
  bool Choose();
  // Announces the carried dishes on the chosen belt, or takes back what is still announced.
  void Announce();
  void Withdraw();
  bool SinkHasRoom() const;
  bool SourceCanGive() const;

  // What this bot has announced and not yet dropped, and where: only that is taken back, so that a bot that
  // fetched more dishes before it chose its belt never takes back what it never announced.
  Ref<SushiConveyor> announcedOn_;
  int announced_ = 0;
};

}  // namespace ps
