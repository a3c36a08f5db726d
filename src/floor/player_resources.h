#pragma once
// The player's wallet, and the usual handle on the player (its position is the player's). It picks up the money
// pieces the player touches and credits them with at most one MoneyChange a frame, turns collected money into
// experience, and pays into a receiver while the player stands still on it, piece by piece. It never stores the
// money: it mirrors the total from MoneyChange and raises MoneyChange with every new total.
//
// Money that has left the wallet and not yet reached its receiver, or has been collected and not yet credited,
// is settled on the hub's SaveData, so that a save never loses it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/collision_notifier.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class Collider;
class FeedbackPlayer;
class IMoneyReceiver;
class Money;
class ObjectPooler;

class PlayerResources : public SingletonBehavior<PlayerResources>, public ICollisionListener {
 public:
  Ref<FeedbackPlayer> moneyPickupFeedBack, moneyPickupFeedBackSound;  // played for every collected piece
  Ref<FeedbackPlayer> paymentFeedBack;                                // played for every paid piece
  Template experienceTemplate;                                        // floating experience marker
  int64_t currentMoneyValue = 0;                                      // mirror of the money total
  float cooldownAfterUnlocking = 1;             // seconds after a receiver was paid off before paying again
  float unlockingSpeedUp = 1;                   // time factor of paying; above 1 is slower
  float unlockingCostToDurationMultiplier = 1;  // weight of the price in the payment pace
  Ref<ObjectPooler> pooler;                     // bills that fly to a receiver
  Ref<Collider> collectCollider;                // the pick-up volume
  bool tilesDisabled = false;                   // payments may not start
  Vec3 lastPosition{0};                         // at the last stillness test
  double lastUnlockTime = 0;                    // game time a receiver was last found paid off
  std::vector<Ref<Money>> moneysBeingCollected;
  std::vector<double> moneysBeingCollectedStartTime;
  std::vector<Vec3> moneysBeingCollectedStartPosition;
  int64_t collectedInFrame = 0;
  int32_t removeCount = 0;
  int32_t pickUpSoundsPlaying = 0;
  int64_t overflow = 0;  // carried between experience conversions

  // The pace of paying a price: one piece every `interval` seconds for about `duration` seconds.
  struct PaymentPlan {
    float duration = 0;
    float interval = 0;
    int64_t piece = 0;
  };
  static PaymentPlan PlanPayment(int64_t price, double rewardModifier, float costToDurationMultiplier, float speedUp);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnSceneClosing() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The pick-up volume's contacts.
  void OnNotifierTriggerEnter(Collider& other) override;
  void CollectMoney(Money& piece);
  // Starts paying into the receiver component (which implements IMoneyReceiver) until interrupted.
  void StartPayment(Component& receiver);
  void Interrupt();
  void ReceiveExperience(int64_t moneyValue);
  void AddToTotalCounter(int64_t amount);
  void EmitExperience();
  // Credits what was collected, delivers what is on its way to a receiver, and grants the experience of the
  // pieces still flying in, now.
  void SettleInFlight();
  // Money sent and not yet counted by the receiver.
  int64_t InFlightTo(const Component& receiver) const;
  bool IsPaying() const;

 private:
  struct Delivery {
    Ref<Component> receiver;
    int64_t left = 0;
    int64_t portion = 0;
    int64_t portionsLeft = 0;  // then the rest in one
  };
  Routine Payment(Ref<Component> receiver);
  Routine WaitForStillness();
  Routine PayToTarget(std::shared_ptr<Delivery> delivery);
  void SpendMoneyPiece(const Vec3& target);
  void Deliver(Delivery& delivery);
  void CreditCollected();
  void PlayFeedbacks();
  bool StandsStill() const;
  double Now() const;
  void OnMoneyChange(const HubPayload& payload);
  void OnDisableControls();
  void OnEnableControls();

  std::vector<RoutineHandle> payments_;
  std::vector<std::shared_ptr<Delivery>> deliveries_;
};

// The receiver interface of a component, or nullptr.
IMoneyReceiver* AsMoneyReceiver(Component* component);
Component* FindMoneyReceiver(const GameObject& object);

}  // namespace ps
