#pragma once
// The plate filler: carries clean plates from where they come out (the dish washers) to the stacks customers
// take them from. It goes to its check point once, then loops: choose a source with a clean plate, take plates
// up to its capacity, choose a plate stack and put them in, waiting at a full stack for a second after its last
// drop before it tries another.
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

enum class BuffetPlateFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChoosePlateSource = 2,
  GoToPlateSource = 3,
  GetPlates = 4,
  ChoosePlateSink = 5,
  GoToPlateSink = 6,
  DropPlates = 7,
  End = 8,  // never set
};

class BuffetPlateFiller : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.1f;
  static constexpr float kFullSinkPatience = 1;  // seconds without a drop before another stack is tried

  StateMachine<BuffetPlateFillerState> stateMachine{BuffetPlateFillerState::Begin};
  Ref<ItemSource> plateSource;  // chosen last
  Ref<ItemSink> plateSink;      // chosen last

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChoosePlateSource();
  Routine GoToPlateSource();
  Routine GetPlates();
  Routine ChoosePlateSink();
  Routine GoToPlateSink();
  Routine DropPlates();
  bool SourceHasPlate() const;
};

}  // namespace ps
