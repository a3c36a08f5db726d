#pragma once
// The table cleaner: collects the used plates customers leave on the tables and carries them to the dirty-plate
// sinks. Taking a table's plate frees the table for the next customer. It prefers a table next to it over the
// board's round robin, delivers once it is full or has held something for a while with nothing more to take,
// and goes back to its check point after every complete delivery.
#include <array>
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

class Collider;

enum class BuffetTableCleanerState : int32_t {
  Begin = 0,
  ChoosePlatesSink = 1,
  ChooseTableSource = 2,
  GoToPlatesSink = 3,
  GoToCheckPoint = 4,
  GoToTableSource = 5,
  DropPlates = 6,
  End = 7,  // never set
};

class BuffetTableCleaner : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 1.5f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.1f;
  static constexpr float kDeliverAfterSeconds = 5;  // idling while holding plates this long: deliver them
  static constexpr float kFarAway = 99;             // the nearest-table search starts from this distance
  static constexpr const char* kTableLayer = "Table";
  static constexpr size_t kTableHits = 20;

  StateMachine<BuffetTableCleanerState> stateMachine{BuffetTableCleanerState::Begin};
  Ref<Transform> tableCleanerCheckPoint;                     // copied from the board at start
  Ref<ItemSource> tableSource;                               // chosen last
  Ref<ItemSink> platesSink;                                  // chosen last
  float nearbyTableMaxDistance = 3;                          // metres
  std::array<Collider*, kTableHits> nearbyTableColliders{};  // the search's hits; more are not seen

  // The nearest table within reach that holds a plate, or none.
  ItemSource* CheckNearbyTables();

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseTableSource();
  Routine GoToTableSource();
  Routine ChoosePlatesSink();
  Routine GoToPlatesSink();
  Routine DropPlates();
  bool TableHasPlate() const;
  bool SinkHasRoom() const;
};

}  // namespace ps
