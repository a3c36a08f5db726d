#pragma once
// The sushi bar's conveyor belt. Staff drop clean plates into its plate sink and dishes into its food sink; the
// loader joins one plate and one dish at a time into a plated dish and eases it into the next free slot near the
// start of the closed path; every frame the belt carries its plated dishes along the path past the seats, where a
// seated customer takes the one passing its seat. Locked sections lengthen the belt (each carries two seats),
// and its upgrade pad makes it faster, its sinks larger and brings more plates into circulation.
//
// A place on the closed path is its phase: the share of the path's length travelled from its first point, in
// [0, 1]. The path's first two points are its first straight, the next two its second; both run along world z.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "floor/sushi_conveyor_stats.h"
#include "floor/upgradeable.h"

namespace ps {

class AddInitialItems;
class BotLocation;
class ConveyorBelt;
class GenericLock;
class Item;
class ItemSink;
class SushiConveyorPiece;

// One plated dish on the belt: the root that holds the plate and the dish, and its offset from its slot,
// eased to nothing after loading.
struct ItemInConvoyor {
  Vec3 offsetPosition{0, 0, 0};
  Ref<Transform> transform;
};

class SushiConveyor : public Component, public StatUpgradeable<SushiConveyorStats>, public IUnlockListener {
 public:
  static constexpr float toleranceInPosition = 0.02f;  // phase: how near a dish must be to a seat
  static constexpr float kLoadPoll = 0.2f;             // seconds between looks at the two sinks
  static constexpr float kJoinSeconds = 0.3f;          // plate and dish moving onto the dish root
  static constexpr float kSlotPoll = 0.05f;            // an occupied loading slot is looked at again after this
  static constexpr float kEndDelay = 0.7f;             // before the end of the belt moves out
  static constexpr float kEndSeconds = 0.7f;
  static constexpr float kObstacleSeconds = 0.1f;  // a new section's obstacles are off this long
  static constexpr int kIncomingFoodCeiling = 30;

  Ref<ItemSink> plateSink;
  Ref<ItemSink> foodSink;
  std::vector<Ref<GenericLock>> locks;  // the further sections' locks
  int32_t unlockedCount = 1;            // open sections, the first one included
  Ref<Transform> endingPiece;           // moves out as sections open
  Ref<Transform> beginningPiece;
  Ref<Transform> combineLocation;
  std::vector<Ref<ConveyorBelt>> conveyors;  // the scrolling surfaces of the enabled sections
  std::vector<Ref<Transform>> path;          // closed, in travel order; at least 4 points
  float itemSize = 0.5f;                     // slot length, world units; above 0
  float activateDelay = 1;                   // seconds before the loader starts
  float conveyorMoveDistanceRelative = 1;    // texture scroll per unit of belt speed
  float conveyorPieceLength = 2.72f;         // one section, world units
  // stats, pelwickEventId (inherited)
  Ref<AddInitialItems> addInitialItemsPlates;  // the plate sink's spawner; its count is the initial plates
  int32_t incomingFood = 0;                    // dishes announced by food fillers and not yet dropped
  float currentPosition = 0;                   // the belt's phase
  float itemPositionOffset = 0;                // slot spacing, in phase
  std::map<int, ItemInConvoyor> itemsOnPath;   // by slot number
  float extraPlateMultiplier = 0.5f;           // plates in circulation per unit of sink room
  std::vector<float> pathPointRelativePositions;
  float pathLength = 0;
  float conveyorPosition = 0;  // texture phase of the surfaces
  std::vector<Ref<GenericLock>> unlocked;
  int32_t addedExtraPlates = 0;
  TileInfoUpgradeData tileInfoData;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsItemInBelt(const BotLocation& seat);
  // The dish root at the seat, taken off the belt; the caller owns it. Nothing when none is there.
  Transform* GetItemFromBelt(const BotLocation& seat);
  float GetRelativePosition(const BotLocation& seat) const;
  Vec3 GetWorldPositionInBelt(float relativePosition) const;
  bool IsItemInPosition(float relativePosition) const;
  // The first entry within the tolerance of the phase: its key and the dish; false with key 0 when none.
  bool GetItemInPosition(float relativePosition, std::pair<int, ItemInConvoyor>& found) const;
  int GetCurrentBeltIndex() const;
  ItemInConvoyor& AddToBelt(int index, Transform& itemRoot);
  void RemoveFromBelt(int key) { itemsOnPath.erase(key); }
  int GetFoodInConveyor() const { return static_cast<int>(itemsOnPath.size()); }
  int GetUnlockedSeats() const { return 2 * unlockedCount; }
  // Need scores for the staff; lower is needier.
  float GetFoodValue();
  float GetPlateValue();
  void ChangeIncomingFood(int change);
  void ConveyorPieceEnabled(SushiConveyorPiece& piece);
  void OnUnlock(GenericLock& lockObj);
  // The phases of the path's points and its length, measured again while the belt grows.
  void RefreshRelativePositions();
  float BeltSpeed() const { return stats ? stats->GetBeltSpeed() : 0.0f; }

  void Upgrade(bool skipStatUpgrade) override;
  TileInfoUpgradeData GetTileInfo() override;
  void OnUnlock() override;
  virtual bool CheckIfCanStart();
  virtual void SetSinks();
  void HandleNewPlates();

 private:
  Routine HandleItems();
  Routine PutToConveyor(Ref<Item> plate, Ref<Item> food);
  void SetEndingPiecePosition();
  float PhaseOf(int key) const;

  RoutineHandle loader_;
  bool started_ = false;
};

// One section of a belt: its scrolling surface joins the belt's whenever the section is enabled.
class SushiConveyorPiece : public Component {
 public:
  Ref<ConveyorBelt> conveyorBelt;
  Ref<SushiConveyor> conveyor;  // found among the parents when the section wakes

  void Awake() override;
  void OnEnable() override;
};

}  // namespace ps
