#pragma once
// The Mexican restaurant's bar hand. It does three jobs in turn, each time taking the first that has work: it
// cooks (fetches the hot-sauce cooker's ingredients from their spawners and feeds its inputs), it serves
// (carries the finished sauce from the cooker to the counter while sauce is ready), and it cleans (clears the
// used cups off the bar tables and throws them into the bin). Its places come from the Mexican board and the
// bar's board.
#include <cstdint>
#include <vector>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

class ThrashBin;
class WorkerConveyor;

enum class BaklavaServerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseTask = 2,
  GoToIncredients = 3,
  GetIncredients = 4,
  GoToCookerSink = 5,
  DropIncredients = 6,
  GoToFoodSource = 7,
  GetFood = 8,
  GoToFoodSink = 9,
  DropFood = 10,
  ChooseTableSource = 11,
  GoToTableSource = 12,
  GoToThrashBin = 13,
  DropDirtyCups = 14,
  End = 15,  // never set
};

class BaklavaServer : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  // Within this of its point a bar hand waiting for a job stays where it is (most walks there end nearer).
  static constexpr float kAsideDistance = kCheckPointJitter + 1.0f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kTimeout = 2;            // seconds for one pick-up or drop
  static constexpr float kNoSourceRetry = 1;      // a missing spawner is asked for again after this
  static constexpr float kTakeSeconds = 0.1f;     // one ingredient taken, or an empty spawner looked at again
  static constexpr float kDiscardSeconds = 0.1f;  // one surplus ingredient thrown away
  static constexpr int kTableTries = 10;          // bar tables looked at before the clean job gives up
  static constexpr float kTableTryInterval = 0.1f;
  static constexpr float kTableApproach = 0.6f;  // it stands this far on the table's -z side to clear it
  static constexpr int kJobs = 3;                // cook, serve, clean

  StateMachine<BaklavaServerState> stateMachine{BaklavaServerState::Begin};
  Ref<ItemSource> foodSource;      // the cooker's output, from the board at start
  Ref<ItemSink> foodSink;          // the sauce counter, from the board at start
  Ref<ThrashBin> thrashBin;        // from the board at start
  Ref<ItemSource> barTableSource;  // chosen for this trip
  Ref<WorkerConveyor> baklavaCooker;
  int32_t choosingIndex = 0;         // advances at every try of the job choice
  int32_t sinkIndex = 0;             // the cooker input being filled
  std::vector<ItemType> itemsTypes;  // ingredients still to fetch, first one next

  // The job checks.
  bool ChooseCooker() const;
  bool ChooseFoodServing() const;
  bool ChooseTableCleaning() const;

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseTask();
  Routine GoToIncredients();
  Routine GetIncredients();
  Routine GoToCookerSink();
  Routine DropIncredients();
  Routine GoToFoodSource();
  Routine GetFood();
  Routine GoToFoodSink();
  Routine DropFood();
  Routine ChooseTableSource();
  Routine GoToTableSource();
  Routine GoToThrashBin();
  Routine DropDirtyCups();
  // One try of the job choice: answers whether a job was taken, and gives its first state.
  bool TryJob(BaklavaServerState& next);
  bool SauceReady() const;
  ItemSink* CookerSink(int32_t index) const;

  Ref<ItemSource> incredientSource_;  // where the current ingredient is fetched
};

}  // namespace ps
