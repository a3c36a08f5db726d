#pragma once
// The upgrade pad in front of one or more stations. The player pays into it; once the remaining price reaches 0
// the pad waits a second, levels its stations up, shows the next price and sends a buy event. The remaining
// price of a half-paid pad is kept across restarts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "floor/drop_area.h"
#include "floor/money_receiver.h"
#include "floor/price_label.h"
#include "floor/upgradeable.h"
#include "framework/hub.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class FeedbackPlayer;
class ParticleSystem;
class TileInfo;
struct PricedUpgradeSavedData;

class Upgrader : public Component, public IMoneyReceiver, public ITutorialEventSource {
 public:
  static constexpr int64_t kDefaultPrice = 25;
  static constexpr float kUpgradeDelay = 1.0f;  // seconds from paid off to the new level
  static constexpr float kCooldown = 1.2f;      // seconds without payments after enabling or upgrading
  static constexpr float kPulseScale = 1.2f;    // the pulse parts' peak, times their scale
  static constexpr float kPulseUpSeconds = 0.2f;
  static constexpr float kPulseDownSeconds = 0.3f;
  static constexpr const char* kSaveSuffix = "-upgr";

  Ref<GameObject> targetObject;  // the first station
  std::vector<Ref<GameObject>> targetObjects;
  std::vector<Ref<Transform>> upgradeAnimationTargets;
  std::vector<Ref<ParticleSystem>> upgradeParticles;
  Ref<Transform> paymentTarget;
  Ref<WorldLabel> text;
  Ref<MeshRenderer> dropAreaRenderer;
  Ref<FeedbackPlayer> upgradeFeedback;
  Ref<TileInfo> tileInfo;  // the pad's information tile; optional

  int64_t originalPrice = kDefaultPrice;  // the next level's full price; 0 when maxed
  int64_t price = kDefaultPrice;          // what is still to pay for the next level
  bool onCooldown = false;

  // The older saves' {"Item1": level, "Item2": price} record under the bare id.
  static std::optional<PricedUpgradeSavedData> LoadLegacy(const std::string& saveId);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  int64_t GetOriginalPrice() override { return originalPrice; }
  int64_t GetCurrentPrice() override { return originalPrice == 0 ? 0 : price; }
  Transform& GetPaymentTarget() override;
  void Pay(int64_t amount) override;
  bool CanPay() override { return !onCooldown; }
  void AddTutorialEventListener(std::function<void()> callback) override;

  void Cooldown();
  void RefreshText();
  void RefreshDropAreaValue();
  // Hands the first station's figures to the pad's tile.
  void RefreshTileInfo();
  bool IsMaxed() const { return originalPrice == 0; }
  // Between the payment that paid it off and the new level.
  bool IsUpgradePending() const { return upgradePending_; }
  // The stations in upgrade order; an entry is null where a listed object has no IUpgradeable.
  std::vector<IUpgradeable*> targets() const;
  std::string SaveId();

 private:
  IUpgradeable* First() const;
  void BuildTargets();
  void ReadSavedPrice();
  void OnSaveData();
  void ReportLevel();
  Routine Upgrade();
  // Applies a paid upgrade now: the end of the wait, or a save that comes before it.
  void Settle();
  void Celebrate();
  std::string PriceText() const;

  std::vector<Ref<Component>> targets_;
  std::vector<Vec3> upgradeAnimationTargetScales_;
  DropArea dropArea_;
  PriceLabel label_;
  std::function<void()> tutorialEventCallback_;
  RoutineHandle upgradeRoutine_;
  bool upgradePending_ = false;
  bool subscribed_ = false;
};

}  // namespace ps
