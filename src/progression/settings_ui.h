#pragma once
// The settings menu of a restaurant, opened from the HUD's settings button: the sound and vibration toggles
// (the music follows the sound), the game's version and the privacy entries, either the links to the privacy
// policy and the terms of use or, where the player's consent calls for it, the publisher's privacy settings.
// It closes itself when a level-up starts.
#include <string>

#include "engine/core/ref.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class Button;
class FeedbackPlayer;
class Label;
class UiElement;
class World;

// One toggle of the menu.
struct ButtonObject {
  Ref<UiElement> root;  // "VibrationRoot" or "SoundsRoot"
  Ref<Label> stateLabel;
  Ref<Button> button;  // the first button of the root, holding "OnIcon" and "OffIcon"
  bool enabled = false;
};

// The two web pages the menu links to.
struct SettingsWebPages {
  std::string privacyPolicy;
  std::string termsOfUse;
  static constexpr const char* kFile = "data/settings_pages.json";
  // {"privacyPolicy": "https://...", "termsOfUse": "https://..."}; errors name the file and the key.
  static SettingsWebPages Parse(const std::string& text, const std::string& fileName);
  static SettingsWebPages Load(const World& world);
};

class SettingsUI : public SingletonBehavior<SettingsUI> {
 public:
  static constexpr const char* kViewName = "SettingsUI";
  static constexpr const char* kRootName = "Settings";
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr const char* kOpenName = "SettingsButton";
  static constexpr const char* kVibrationName = "VibrationRoot";
  static constexpr const char* kSoundsName = "SoundsRoot";
  static constexpr const char* kPrivacyPolicyName = "PrivacyPolicyButton";
  static constexpr const char* kTermsOfUseName = "TermsOfUseButton";
  static constexpr const char* kPrivacySettingsName = "PrivacySettingsButton";
  static constexpr const char* kVersionName = "VersionLabel";
  static constexpr const char* kVersionDebugName = "VersionLabelDebug";
  static constexpr const char* kDisabledClass = "disabled";

  // Scene data.
  Ref<FeedbackPlayer> toggleClickFeedback;
  SettingsWebPages webPages;

  // Run time.
  ButtonObject vibration;
  ButtonObject sounds;
  Ref<Button> openButton;
  Ref<UiElement> settingsRoot;
  int focusId = -1;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  // Queues the held focus; the menu shows when it starts.
  void ShowMenu();
  void HideMenu();
  void Close() { HideMenu(); }
  void SetButtons();
  void RefreshButton(ButtonObject& toggle);
  // Pads may be entered again, or not: the settings button shows exactly then.
  void OnFocusChange(bool enterAble);
  bool IsOpen() const { return focusId >= 0; }

 private:
  void OnMenuFocusStart();
  void OnLevelUpStart();
  void ClickVibration();
  void ClickSounds();
  void ApplyHaptics(bool on);
  bool ShowPrivacySettings() const;
  UiElement* Find(const char* name) const;

  Ref<UiElement> document_;
  bool subscribed_ = false;
};

}  // namespace ps
