#pragma once
// What the restaurants' cooker fillers share: a station taken from the board and held until its last input is
// fed, an idle wait while no station can take ingredients, the collection of one ingredient up to the bot's
// capacity times the recipe's amount (never more than its input has room for), and the feeding of one input,
// where what the input has no room for is thrown away. Each bot class runs these steps from its own states.
#include <cstdint>
#include <vector>

#include "actors/staff_base.h"
#include "floor/item_type.h"

namespace ps {

class WorkerConveyor;
struct RecipeRow;

class CookerFillerBot : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.05f;
  static constexpr float kTakeSeconds = 0.1f;     // one ingredient taken, or an empty source looked at again
  static constexpr float kDiscardSeconds = 0.1f;  // one surplus ingredient thrown away
  // Metres from the gathering point within which a cook waiting for work stays where it is. Less than the
  // gathering's jitter: the line spots may lie within a metre or two of the point, and a cook waiting on one of
  // them must still step off it.
  static constexpr float kAsideDistance = 0.5f;

  Ref<WorkerConveyor> currentCooker;  // the station worked for
  std::vector<ItemType> itemsTypes;   // ingredients still to collect, in recipe order
  int32_t sinkIndex = 0;              // the recipe row fed next

  void OnDisable() override;
  // Walks with the agent's own arrival: within twice its stopping distance, or stopped. No interrupt.
  Routine GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition) override;

 protected:
  void StartStep() override;

  Routine WalkToCheckPoint();
  // To the cooks' gathering point, unless the cook waits near it already.
  Routine StepAside();
  // Asks the board for a station to hold; none without a board or when nothing is left.
  void AskForCooker();
  // Idles while the station held cannot take ingredients, trading it for the board's next one at every look;
  // then lists the held station's ingredients in recipe order.
  Routine SettleOnUsableCooker();
  // Takes the first listed ingredient from the source until the bot has its share or its input is full.
  // With `stopWhenDry` an empty source ends the collection early and `cameShort` says so; otherwise the bot waits.
  Routine Collect(Ref<ItemSource> source, bool stopWhenDry, bool& cameShort);
  Routine WalkToFedSink();
  // Puts every carried item of the fed row's kind into its input, or away when the input is full.
  Routine FeedSink();
  // On to the next recipe row; after the last one the station is given back. Answers whether a row is left.
  bool NextRow();
  void ReleaseCooker();
  // The station held can take ingredients now.
  bool CookerUsable() const;

 private:
  const RecipeRow* RowOf(ItemType type) const;
  ItemSink* FedSink() const;
};

}  // namespace ps
