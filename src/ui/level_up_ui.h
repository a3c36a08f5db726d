#pragma once
// The level-up celebration. When the experience manager raises LevelUpStart (inside the focus it holds until
// LevelUpEnd) the screen comes up over the game with the new level's banner and title, the player character
// jumps in a view of its own, the player picks one of three free player upgrades, collects the level's bonus
// cash (doubled for a rewarded advert) and taps to continue, which raises LevelUpEnd and ends the level-up.
//
// The screen's elements live in the HUD's document under "LevelUp" and "LevelUpOverlayScreen".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class AdsButton;
class Button;
class FeedbackPlayer;
class GameObject;
class Label;
class ParticleSystem;
class PlayerClothes;
class UiElement;

class LevelUpUI : public SingletonBehavior<LevelUpUI> {
 public:
  static constexpr const char* kViewName = "LevelUp";
  static constexpr const char* kRewardedLocation = "levelupBonusCash";
  static constexpr int kBonusPieces = 20;
  static constexpr float kHideViewSeconds = 1.5f;     // after the start, the character's view goes dark
  static constexpr float kBannerDelay = 0.5f;         // from the screen's start to the banner
  static constexpr float kScaleInSeconds = 0.3f;      // banner, label and title
  static constexpr float kShowSeconds = 0.3f;         // the upgrade choice and the bonus grow in
  static constexpr float kShowFromScale = 1.3f;       // ... from this scale
  static constexpr float kUpgradePoseSeconds = 0.3f;  // the character turns back after a pick
  static constexpr float kUpgradeToBonusSeconds = 2;  // the upgrade animation before the bonus
  static constexpr float kCollectToContinue = 1.5f;   // the bonus flies before the tap may come
  static constexpr float kRateUsExtraSeconds = 1;     // more when the rate-us prompt was asked for
  static constexpr int32_t kRateUsLevel = 3;
  static constexpr float kScaleInFrom = 0.01f;

  // Scene data.
  Ref<GameObject> renderingRoot;  // the character's own view; active only while the screen is up
  Ref<PlayerClothes> playerClothes;
  Ref<FeedbackPlayer> upgradeFeedback, levelUpStartFeedback, levelUpEndFeedback;
  std::string firstLevelUpLabelText;  // "LevelUpLabel" at the first level-up; empty: the designed text
  std::vector<Ref<ParticleSystem>> particles1;
  float delayToJump = 0.7f;          // seconds from the start to the jump
  float delayToShowUpgrades = 3.5f;  // seconds from the jump to the upgrade choice
  bool skipUpgrades = false;

  // Elements, found at the start.
  Ref<UiElement> levelUpOverlayRoot, levelUpRoot, upgradeRoot, bonusCashRoot, banner, levelUpLabelRoot;
  Ref<Label> titleLable, touchToContinueLabel, levelUpLabel, bonusCashLabel;
  Ref<Button> continueButton, collectButton;
  Ref<AdsButton> collectButtonAds;
  Ref<Button> upgradeButtonSpeed, upgradeButtonStackSize, upgradeButtonStackingSpeed;

  // Run time.
  int64_t bonusCashValue = 0;
  std::string originalLevelUpLabelText;
  bool canContinue = false;
  bool collectedBonus = false;
  Vec3 startCharacterPosition{0};
  Quat startCharacterRotation{1, 0, 0, 0};

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  void OnLevelUpStart(const HubPayload& payload);
  Routine HandleLevelUpBegin(int32_t newLevel);
  Routine HandleUpgradeClicked();
  void ShowUpgrades();
  void ShowBonusCash();
  void ShowButtons();
  void HideButtons();
  void HandleCollectMoneyClicked(float multiplier);
  bool HandleRateUsPopUp();
  // The button's "Level" label reads the next level; the button hides once every step is bought.
  static void SetButtonDynamic(Button* button, int32_t level, int32_t maxLevel);
  void ResetCharacterPose(float duration);
  Tween& ScaleIn(UiElement& element, float duration);
  // Shows the title and dresses the character for the new level; the character's jump calls it.
  void SetClothes();
  // The continue tap: ends the level-up once the bonus has been paid.
  void Continue();

  // Whether an upgrade row can still be offered (0 speed, 1 stack size, 2 stacking speed).
  static bool CanOffer(int row);
  bool IsOpen() const { return open_; }

 private:
  void FindElements();
  void WireButtons();
  void PickUpgrade(int row);
  void CollectWithAdvert();
  Routine ShowContinueAfter(float seconds);
  void HideScreen();
  Transform* Character() const;

  bool open_ = false;
  bool subscribed_ = false;
  bool adsPending_ = false;
};

}  // namespace ps
