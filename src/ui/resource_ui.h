#pragma once
// The HUD's resource bar: money, ads tickets, and the level's experience bar with its icon and title. It only
// shows values; the wallet has one channel, MoneyChange with the new total, and the game object stores it.
// Its static operations are the game's money text and buying with money from a menu.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "framework/hub.h"
#include "ui/progress_bar.h"

namespace ps {

class ResourceUI : public Component {
 public:
  Color experienceBarFlashColor{1, 1, 0.75f, 1};

  static constexpr float kPopSeconds = 0.3f;    // money pop, refusal flash, bar flash and fill
  static constexpr float kPopBase = 1.2f;       // scale of the smallest gain's pop
  static constexpr float kPopExtra = 0.3f;      // added at gains of kPopFullGain and more
  static constexpr float kPopFullGain = 100;    // money
  static constexpr float kShakeSeconds = 0.5f;  // the refusal shake
  static constexpr float kShakeStrength = 5;    // panel units
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90;  // degrees
  static constexpr float kBarSliver = 0.05f;     // the fill a level just begun shows

  static std::string MoneyToString(int64_t amount);
  static int64_t MoneyStringToLong(std::string_view text);
  // Pays price from the stored money through MoneyChange; false (and BuyNotEnoughMoney) when short.
  static bool TryBuyWithMoney(int64_t price);

  void Start() override;

  void RefreshMoney(int64_t amount);
  void RefreshAdsTickets(int32_t count);
  void RefreshExperience();
  void NotEnoughMoney();
  void MoneyReceived(int64_t change);

  Label* moneyLabel() const { return moneyLabel_.Get(); }
  UiElement* moneyLabelRoot() const { return moneyLabelRoot_.Get(); }
  UiElement* adsTicketsRoot() const { return adsTicketsRoot_.Get(); }
  UiElement* adsTicketsExtraSpace() const { return adsTicketsExtraSpace_.Get(); }
  ProgressBar* experienceBar() const { return experienceBar_.Get(); }
  Label* experienceLabel() const { return experienceLabel_.Get(); }
  float lastProgress() const { return lastProgress_; }
  Tween* shakeTween() const { return shakeTween_.Get(); }

 private:
  void OnMoneyChange(const HubPayload& payload);
  void OnAdsTicketsChange(const HubPayload& payload);
  void OnExperienceChange(const HubPayload& payload);
  void SetBar(float shown);
  static bool HideForAds();

  Ref<UiElement> moneyLabelRoot_;
  Ref<Label> moneyLabel_;
  Ref<UiElement> adsTicketsRoot_;
  Ref<UiElement> adsTicketsExtraSpace_;
  Ref<Label> adsTicketsLabel_;
  Ref<ProgressBar> experienceBar_;
  Ref<Label> experienceLabel_;
  Ref<UiElement> experienceIcon_;
  Color moneyLabelColor_{1, 1, 1, 1};
  Color experienceBarOriginalColor_{1, 1, 1, 1};
  int64_t lastMoney_ = 0;
  float lastProgress_ = -1;  // below any progress, so the first refresh always draws
  TweenRef shakeTween_;
  Vec3 shakeOffset_{0};  // panel units, of the money display
};

}  // namespace ps
