#pragma once
// Delivery orders. Once the player is far enough along in a restaurant, a van now and then drives up to the
// delivery spot and orders a few kinds of the restaurant's goods. The goods are dropped into the spot's sink
// within six minutes (a fast delivery within the first two earns more); the van then loads them, the order is
// paid through the delivery screen and the van drives off. When the time runs out the van leaves empty.
//
// Orders come only at the advert pacing's marks, after a cooldown, and never while a van is present or on its
// way: a mark that arrives while an order's start still waits for its camera focus is dropped too.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "floor/item_type.h"
#include "floor/price.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class DeliveryDriver;
class FeedbackPlayer;
class GenericLock;
class Item;
class SelectiveItemSink;
class UiElement;
class UiTemplate;
class VirtualCamera;

// One kind of goods a restaurant can order.
struct DeliveryOption {
  ItemType itemType = ItemType::Any;
  Texture icon;                 // shown on the order sign and on the delivery screen
  Ref<GameObject> needEnabled;  // orderable only while this object is active (the station that makes it)
};

// One line of the running order.
struct DeliveryItemData {
  ItemType itemType = ItemType::Any;
  int amount = 0;         // ordered
  int currentAmount = 0;  // dropped so far
};

class DeliveryManager : public SingletonBehavior<DeliveryManager> {
 public:
  static constexpr double kSecondsPerMinute = 60;
  static constexpr float kRevealSeconds = 0.5f;           // the spot's model grows in
  static constexpr float kSpawnHoldSeconds = 3;           // after the order's start, before the next focus
  static constexpr float kSpotShotSeconds = 1.2f;         // first order: the spot's shot before it appears
  static constexpr float kFollowDriverSeconds = 1.3f;     // first order: the van sets off before its shot
  static constexpr float kDriverShotSeconds = 3;          // first order: the van's shot
  static constexpr float kDriverCameraLifeSeconds = 5;    // then that camera is removed
  static constexpr float kOpenScreenDelaySeconds = 1.5f;  // later orders open the screen after this
  static constexpr float kPayScreenDelaySeconds = 0.2f;
  static constexpr float kClockTickSeconds = 1;
  static constexpr float kDestroyDelaySeconds = 0.1f;  // goods left in the sink when the van goes
  static constexpr int kFewOptions = 3;                // from this many kinds an order asks for at least two

  struct SavedData {
    int32_t timesDelivered = 0;
    int32_t timesShowed = 0;
  };

  // Scene data.
  Ref<Transform> driverSpawnLocation, driverLoadLocation, driverExitLocation;
  Template driverTemplate;
  Ref<GameObject> deliverySpotModel;
  Ref<SelectiveItemSink> deliverySink;
  Reward baseReward;
  float rewardIncomeMinutes = 120;
  float rewardIncomeMultiplierForFast = 1.3f;
  float itemRewardMultiplier = 5;
  int firstLevelToUse = 4;
  float cooldownAfterAppLaunchMinutes = 3;
  float cooldownMinutes = 1;
  float durationToCompleteMinutes = 6;
  float fastDurationToCompleteMinutes = 2;
  std::vector<DeliveryOption> options;
  std::vector<Ref<GenericLock>> locksToUnlock;
  Ref<VirtualCamera> focusCameraSpot, focusCameraDriver;
  Ref<FeedbackPlayer> rewardingFeedback;
  // The order sign: a floating card over the spot built from this template; its "ItemsRoot" holds the icons.
  std::shared_ptr<const UiTemplate> signTemplate;
  Ref<Transform> signAnchor;
  std::string saveDataId = "-DeliveryManager";

  // Run time.
  std::vector<DeliveryItemData> neededItems;
  Ref<DeliveryDriver> currentDriver;
  Ref<UiElement> itemsRoot;
  std::map<ItemType, Ref<UiElement>> itemElements;
  double lastDeliveryEnd = -9999;
  int32_t timesDelivered = 0;
  int32_t timesShowed = 0;
  double deliveryStarted = 0;
  bool fastDelivery = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnMark(const HubPayload& mark);
  void SpawnDriver();
  Routine HandleSpawning();
  // Draws the kinds and amounts of a new order into neededItems; false when no option is active.
  bool ChooseItemTypes();
  void SetSink();
  std::vector<DeliveryOption> GetNeededDeliveryOptions() const;
  Routine HandleTimer();
  void ItemIncomingToDeliverySink(Item* item);
  bool AllItemsDelivered();

  // Called by the van.
  void DriverArrived();
  void Pay();
  void DriverLeaving();

  int64_t GetRewardAmount() const;
  const std::vector<DeliveryItemData>& GetDeliveryData() const { return neededItems; }
  bool IsFastDelivery() const { return fastDelivery; }
  // An order's start is queued or running: no further mark is taken.
  bool IsSpawning() const { return spawning_; }
  bool IsClockRunning() const { return clockRunning_; }

  std::string SaveId() const;
  static std::string WriteSavedData(const SavedData& data);
  // A missing or unreadable record reads as no orders.
  static SavedData ReadSavedData(const std::string* text);

 private:
  double Now() const;
  void ShowSpotModel();
  void UnlockLocks();
  void OnSaveData();
  void BuildSign();
  void ShowSign(bool visible);
  std::vector<const DeliveryOption*> ActiveOptions() const;
  Routine EmptySink();
  Routine PayFeedback();

  bool spawning_ = false;
  bool clockRunning_ = false;
  bool subscribed_ = false;
};

}  // namespace ps
