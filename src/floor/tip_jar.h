#pragma once
// The restaurant's tip jar. Leaving customers throw tips in; it holds at most a maximum that grows with the
// player's level, grows and shows more money as it fills, and shows a sign when full. Standing on its collect pad
// (or walking into it, in builds without the rewarded offer) bursts it: a shower of money flies to the player and
// a second later the content reaches the wallet. From level 2 a rewarded pad offers to double a filled jar.
//
// The content is saved at every change. A shower still waiting to pay when the game saves pays at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/enter_able.h"
#include "floor/price.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class Collider;
class EnterZone;
class FeedbackPlayer;
class ObjectPooler;
class PieceExploder;
class WorldText;

class TipJar : public Component, public IEnterAble, public ITutorialEventSource {
 public:
  Template pieceExploderTemplate;  // breakable jar, copied at start and after every burst
  Ref<PieceExploder> currenJarPieces;
  float collectCooldown = 3;  // seconds between two collections; also until the jar grows back
  Ref<ObjectPooler> pooler;
  Ref<Transform> jarModel;  // the whole jar, hidden during the burst
  Ref<WorldText> amountText;
  int64_t moneyInJar = 0;
  int64_t initialMoneyInJar = 0;  // content of a jar never saved
  Reward maxMoneyInJar;
  Reward maxMoneyInJarPerLevel;
  Ref<FeedbackPlayer> moneyPickupFeedBackV1, moneyPickupFeedBackV2;
  Ref<Transform> jarModelsRoot;  // scaled with the content
  Ref<GameObject> rvZone;        // the rewarded pad
  int showRVFromLevel = 2;
  Reward minValueForRV;
  Ref<EnterZone> collectEnterZone;  // the collect pad; it stays in view, switched off while there is nothing to take
  Ref<Transform> moneyModelsRoot;   // money models shown inside the jar
  Ref<GameObject> maxedSign;
  std::string saveDataID = "TipJar";
  double lastCollected = 0;  // game time of the last collection
  Ref<Collider> fastCollectCollider;
  bool exploding = false;
  std::function<void()> tutorialEventCallback;

  static constexpr float kShowerDelaySeconds = 1;  // from the burst to the money reaching the wallet
  static constexpr int kMaxShowerPieces = 40;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnSceneClosing() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  void AddValue(int64_t amount, bool overLoad);
  void ThrowMoney(const Vec3& fromPosition, int64_t amount);
  Vec3 GetCustomerPosition();
  int64_t GetMaxValue() const;
  void OnEnter() override;
  void OnRVEnter();
  void AddTutorialEventListener(std::function<void()> listener) override {
    tutorialEventCallback = std::move(listener);
  }
  void RefreshDynamic();

  // Money of a burst not yet added to the wallet.
  int64_t PendingShower() const { return pendingShower_; }
  // A saved content: a whole decimal number, or nothing.
  static std::optional<int64_t> ParseContent(const std::string& text);

 private:
  void Collect();
  void Explode(Transform& target);
  void Burst(Ref<Transform> target);
  Routine Regrow();
  Routine GiveMoneyToPlayer(Ref<Transform> target, int64_t value);
  Routine DoubleValue();
  void PayPendingShower();
  void RefreshText();
  void RefreshMoneyModels();
  void RefreshModelSize();
  void RefreshRvVisibility();
  void SetCollectPad(bool on);
  void Save() const;
  int PlayerLevel() const;
  bool NoRewardedOffer() const;
  Vec3 JarPosition() const;

  int64_t pendingShower_ = 0;
};

// The rewarded pad's target: entering it offers the jar's doubling.
class TipJarRVProxy : public Component, public IEnterAble {
 public:
  Ref<TipJar> tipJar;
  void OnEnter() override {
    if (TipJar* jar = tipJar.Get()) jar->OnRVEnter();
  }
};

}  // namespace ps
