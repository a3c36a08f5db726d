/*
 * Runs the settings menu: its switches for vibration and sound, its privacy and terms buttons, and
 * the button that opens it. Start finds the elements, attaches the click handlers and applies the
 * saved vibration setting. Opening goes through the focus queue: ShowMenu requests focus, and
 * OnMenuFocusStart shows the menu when its turn comes. HideMenu gives the focus back, whether the
 * close button or a level-up asked for it. The focus handler in turn tells OnFocusChange when the
 * open button may be seen.
 */
#include "progression/settings_ui.h"

#include <stdexcept>

#include "ads/pelwick_handler.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/haptics.h"
#include "engine/files/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/app_platform.h"
#include "framework/audio_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/menu_focus.h"
#include "framework/serializable_json.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

// Accepts an element that is a button itself or one that merely contains a button, so the layout
// may wrap its buttons. Null in gives null out.
Button* ButtonOf(UiElement* element) {
  if (!element) return nullptr;
  if (auto* button = dynamic_cast<Button*>(element)) return button;
  return element->Q<Button>();
}

}  // namespace

SettingsWebPages SettingsWebPages::Parse(const std::string& text, const std::string& fileName) {
  // Parsing without exceptions turns malformed text into a value that is not an object, so the
  // check below reports both cases with the file's name.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  SettingsWebPages pages;
  for (const auto& [key, value] : j.items()) {
    std::string* target = key == "privacyPolicy" ? &pages.privacyPolicy
                          : key == "termsOfUse"  ? &pages.termsOfUse
                                                 : nullptr;
    // Strict on purpose of the format: a misspelt key stops the load, while an absent key leaves
    // its address at the default.
    if (!target) throw std::runtime_error(fileName + ": unknown key \"" + key + "\"");
    if (!value.is_string()) throw std::runtime_error(fileName + ": \"" + key + "\" must be a web address");
    *target = value.get<std::string>();
  }
  return pages;
}

SettingsWebPages SettingsWebPages::Load(const World& world) { return Parse(RequireAssetText(world, kFile), kFile); }

UiElement* SettingsUI::Find(const char* name) const {
  UiElement* document = document_.Get();
  return document ? document->Q(name) : nullptr;
}

void SettingsUI::Start() {
  if (Ui* ui = Ui::Instance()) document_ = ui->rootElement();
  settingsRoot = Find(kRootName);
  if (!settingsRoot) LogError("SettingsUI: the HUD has no \"{}\" element", kRootName);
  if (UiElement* root = settingsRoot.Get()) {
    root->SetDisplayed(false);
    Ref<SettingsUI> self(this);
    if (Button* close = ButtonOf(root->Q(kCloseName)))
      close->clicked = [self] {
        // Only an open menu reacts, so a repeated tap neither releases the focus twice nor plays
        // the sound again.
        if (SettingsUI* s = self.Get(); s && s->IsOpen()) {
          s->HideMenu();
          if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
        }
      };
  }

  openButton = ButtonOf(Find(kOpenName));
  const bool hideForAds = Ui::Instance() && Ui::Instance()->hideForAds;
  if (Button* open = openButton.Get()) {
    Ref<SettingsUI> self(this);
    open->clicked = [self] {
      if (SettingsUI* s = self.Get(); s && !s->IsOpen()) {
        s->ShowMenu();
        if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
      }
    };
    if (hideForAds) open->SetDisplayed(false);
  }

  Hub::on(HubEvent::LevelUpStart, HubListener(this, &SettingsUI::OnLevelUpStart));
  // Lets OnDestroy skip the unsubscribing when Start never got this far.
  subscribed_ = true;
  SetButtons();

  // The menu offers either the privacy settings or the two web pages, never both.
  const bool privacySettings = ShowPrivacySettings();
  const std::pair<const char*, bool> entries[] = {{kPrivacySettingsName, privacySettings},
                                                  {kPrivacyPolicyName, !privacySettings},
                                                  {kTermsOfUseName, !privacySettings}};
  for (const auto& [name, shown] : entries)
    if (UiElement* e = Find(name)) e->SetDisplayed(shown);
  Ref<SettingsUI> self(this);
  if (Button* policy = ButtonOf(Find(kPrivacyPolicyName)))
    policy->clicked = [self] {
      if (SettingsUI* s = self.Get()) s->world().Get<AppPlatform>().OpenWebPage(s->webPages.privacyPolicy);
    };
  if (Button* terms = ButtonOf(Find(kTermsOfUseName)))
    terms->clicked = [self] {
      if (SettingsUI* s = self.Get()) s->world().Get<AppPlatform>().OpenWebPage(s->webPages.termsOfUse);
    };
  if (Button* privacy = ButtonOf(Find(kPrivacySettingsName)))
    privacy->clicked = [] {
      if (PelwickHandler* facade = PelwickHandler::Instance()) facade->ShowPrivacySettings();
    };

  const std::string version = "v " + world().Get<AppPlatform>().version;
  for (const char* name : {kVersionName, kVersionDebugName})
    if (auto* label = dynamic_cast<Label*>(Find(name))) label->SetText(version);

  const DataHandler* data = DataHandler::Instance();
  // Uses the same fallback as SetButtons, on when nothing is saved. The two must agree, or the
  // switch would show one state and the device follow another.
  ApplyHaptics(data && data->Has(DataType::Vibration, DataFormatType::Bool) ? data->GetBool(DataType::Vibration)
                                                                            : true);
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnEnterChanged.Add(this, [this](bool enterAble) { OnFocusChange(enterAble); });
}

void SettingsUI::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::LevelUpStart, HubListener(this, &SettingsUI::OnLevelUpStart));
  // A menu open when the scene ends must not leave its focus held for ever.
  if (IsOpen()) FocusHandler::ReleaseFocus(focusId);
}

bool SettingsUI::ShowPrivacySettings() const {
  const PelwickHandler* facade = PelwickHandler::Instance();
  return facade && facade->ShouldShowPrivacySettings();
}

void SettingsUI::OnLevelUpStart() {
  // A menu that still waits for its turn is withdrawn here too; OnMenuFocusStart then finds it
  // closed and shows nothing.
  if (IsOpen()) HideMenu();
}

void SettingsUI::SetButtons() {
  const DataHandler* data = DataHandler::Instance();
  // Connects one switch to its elements, its starting state and its click method. A missing root
  // is logged and leaves empty Refs, which RefreshButton and the click methods tolerate.
  const auto bind = [this](ButtonObject& toggle, const char* rootName, bool enabled, void (SettingsUI::*click)()) {
    toggle.root = Find(rootName);
    UiElement* root = toggle.root.Get();
    toggle.button = root ? root->Q<Button>() : nullptr;
    toggle.stateLabel = root ? root->Q<Label>("StateLabel") : nullptr;
    toggle.enabled = enabled;
    if (!root) LogError("SettingsUI: the menu has no \"{}\" toggle", rootName);
    RefreshButton(toggle);
    Ref<SettingsUI> self(this);
    if (Button* button = toggle.button.Get())
      button->clicked = [self, click] {
        if (SettingsUI* s = self.Get()) (s->*click)();
      };
  };
  bind(vibration, kVibrationName,
       data && data->Has(DataType::Vibration, DataFormatType::Bool) ? data->GetBool(DataType::Vibration) : true,
       &SettingsUI::ClickVibration);
  const AudioHandler* audio = AudioHandler::Instance();
  bind(sounds, kSoundsName, audio ? audio->GetSoundState() : true, &SettingsUI::ClickSounds);
}

void SettingsUI::ClickVibration() {
  vibration.enabled = !vibration.enabled;
  // Saved as well as applied: the stored value is what Start reads the next time.
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::Vibration, vibration.enabled);
  ApplyHaptics(vibration.enabled);
  RefreshButton(vibration);
  if (FeedbackPlayer* click = toggleClickFeedback.Get()) click->Play();
}

void SettingsUI::ClickSounds() {
  sounds.enabled = !sounds.enabled;
  AudioHandler* audio = AudioHandler::Instance();
  // Set before the click feedback plays, so that feedback already meets the new sound state. The
  // music follows the same switch afterwards.
  if (audio) audio->SetSoundState(sounds.enabled);
  RefreshButton(sounds);
  if (FeedbackPlayer* click = toggleClickFeedback.Get()) click->Play();
  if (audio) audio->SetMusicState(sounds.enabled);
}

void SettingsUI::ApplyHaptics(bool on) { world().Get<Haptics>().enabled = on; }

// Brings icons, text and style class in line with toggle.enabled. It changes no setting, so
// callers update the flag first.
void SettingsUI::RefreshButton(ButtonObject& toggle) {
  if (UiElement* button = toggle.button.Get()) {
    if (UiElement* on = button->Q("OnIcon")) on->SetDisplayed(toggle.enabled);
    if (UiElement* off = button->Q("OffIcon")) off->SetDisplayed(!toggle.enabled);
  }
  if (Label* state = toggle.stateLabel.Get()) state->SetText(toggle.enabled ? "ON" : "OFF");
  if (UiElement* root = toggle.root.Get()) root->ToggleClass(kDisabledClass, !toggle.enabled);
}

// Only requests the focus; the menu may appear later, if something else holds it. The focusId
// filled in here is what HideMenu and OnDestroy need to release it.
void SettingsUI::ShowMenu() {
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void SettingsUI::OnMenuFocusStart() {
  if (!IsOpen()) return;  // closed before its turn came, by a level-up: nothing could close it again
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Dark, false);
  if (UiElement* root = settingsRoot.Get()) root->SetDisplayed(true);
}

void SettingsUI::HideMenu() {
  // Released before the reset below, which discards the id.
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
  if (UiElement* root = settingsRoot.Get()) root->SetDisplayed(false);
}

void SettingsUI::OnFocusChange(bool enterAble) {
  const bool hideForAds = Ui::Instance() && Ui::Instance()->hideForAds;
  // Under hideForAds the button is never brought back, but a call to hide it still goes through.
  if (enterAble && hideForAds) return;
  if (UiElement* open = openButton.Get()) open->SetDisplayed(enterAble);
}

}  // namespace ps
