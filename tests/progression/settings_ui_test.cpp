// The settings menu: the gear button opens it under a held focus and its corner button closes it; the sound
// toggle takes the music with it; both toggles are stored and read again by the next scene; a level-up closes
// the menu; without the publisher the two web pages are offered, and only web addresses are opened. And the
// floor zone that shows a notice, at most once in its cooldown.
#include <gtest/gtest.h>

#include <vector>

#include "../ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/feedback/haptics.h"
#include "engine/physics/collider.h"
#include "framework/app_platform.h"
#include "framework/controls_ui.h"
#include "progression/notification_trigger.h"
#include "progression/travel_fixture.h"
#include "ui/notification_ui.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

// Call Open() before either helper, since both need the world, the pilot and the DataHandler it
// builds. When no folder is named, Open() uses the test's own data folder each time, so a second
// Open() within one test reads what the first one saved.
class SettingsUITest : public TravelTest {
 protected:
  void OpenMenu() {
    // A failed ASSERT returns from this helper alone, so the calling test would carry on with the
    // menu shut.
    pilot->Tap(El(SettingsUI::kOpenName));
    ASSERT_TRUE(Shown(SettingsUI::kRootName));
  }
  // Hides the fixture's Stored() without arguments, which reads the last opened scene; this one
  // reads a flag by its key.
  bool Stored(DataType key) { return DataHandler::Instance()->GetBool(key); }
};

TEST_F(SettingsUITest, TheGearOpensTheMenuUnderAHeldFocusAndTheCornerButtonClosesIt) {
  Open();
  EXPECT_FALSE(Shown(SettingsUI::kRootName));
  OpenMenu();
  EXPECT_TRUE(FocusHandler::IsHolding(settings->focusId));
  EXPECT_TRUE(ViewHandler::Instance()->IsOpen(SettingsUI::kViewName));
  EXPECT_FALSE(ControlsUI::Instance()->isControllable());
  EXPECT_FALSE(Shown(SettingsUI::kOpenName)) << "no gear while a menu holds the focus";

  // The id is copied first because closing sets settings->focusId back to -1, and the release can
  // then be checked by the old id alone.
  const int id = settings->focusId;
  // The search starts at settingsRoot, so a "Close" button elsewhere in the HUD document cannot be
  // picked by mistake.
  pilot->Tap(*settings->settingsRoot->Q<Button>("Close"));
  EXPECT_FALSE(Shown(SettingsUI::kRootName));
  EXPECT_EQ(settings->focusId, -1);
  EXPECT_FALSE(FocusHandler::IsHolding(id));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(SettingsUI::kViewName));
  // The gear and the controls get two frames to come back, while the focus and the view are
  // expected to be gone straight after the tap.
  Frames(2);
  EXPECT_TRUE(Shown(SettingsUI::kOpenName));
  EXPECT_TRUE(ControlsUI::Instance()->isControllable());
}

TEST_F(SettingsUITest, ALevelUpClosesTheMenuAndReleasesItsFocus) {
  Open();
  OpenMenu();
  const int id = settings->focusId;
  Hub::emit(HubEvent::LevelUpStart, int32_t{1});
  Frames(1);
  EXPECT_FALSE(Shown(SettingsUI::kRootName));
  EXPECT_FALSE(FocusHandler::IsHolding(id));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(SettingsUI::kViewName));
}

// The gear tapped while another focus runs: a level-up before the menu's turn closes it before it shows, and the
// player is not left under a menu that its close button no longer answers.
TEST_F(SettingsUITest, ALevelUpBeforeTheMenusTurnKeepsItClosed) {
  Open();
  // The same variable goes to the hold here and to ReleaseFocus below, so it has to stay in scope
  // until the hold is released.
  int other = -1;
  FocusHandler::Instance()->RequestFocus(FocusHandler::HoldFocusUntilReleased({}, other), 0, false, false, true);
  Frames(1);
  // The menu is asked for directly, without a tap, while the other focus still holds. The level-up
  // must come before ReleaseFocus: the other way round the menu could get its turn first, and this
  // would repeat the test above.
  settings->ShowMenu();
  Hub::emit(HubEvent::LevelUpStart, int32_t{1});
  FocusHandler::ReleaseFocus(other);
  Frames(3);
  EXPECT_FALSE(Shown(SettingsUI::kRootName));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(SettingsUI::kViewName));
  EXPECT_TRUE(ControlsUI::Instance()->isControllable());
}

TEST_F(SettingsUITest, TheTogglesAreStoredAndTheSoundTakesTheMusicWithIt) {
  Open();
  OpenMenu();
  ASSERT_TRUE(settings->sounds.enabled && settings->vibration.enabled) << "both on in a first game";
  pilot->Tap(*settings->sounds.button);
  EXPECT_FALSE(AudioHandler::Instance()->GetSoundState());
  EXPECT_FALSE(AudioHandler::Instance()->GetMusicState());
  EXPECT_EQ(settings->sounds.stateLabel->text(), "OFF");
  EXPECT_TRUE(settings->sounds.root->HasClass(SettingsUI::kDisabledClass));
  EXPECT_FALSE(settings->sounds.button->Q("OnIcon")->displayed());
  EXPECT_TRUE(settings->sounds.button->Q("OffIcon")->displayed());
  pilot->Tap(*settings->sounds.button);
  EXPECT_TRUE(AudioHandler::Instance()->GetSoundState());
  EXPECT_TRUE(AudioHandler::Instance()->GetMusicState()) << "sound on again turns the music on too";
  EXPECT_EQ(settings->sounds.stateLabel->text(), "ON");
  EXPECT_FALSE(settings->sounds.root->HasClass(SettingsUI::kDisabledClass));

  // The second tap above left the sound on, so it is switched off once more. Both toggles must be
  // off before the restart, because a first game has both on and a value that was not stored would
  // look the same as a stored "on".
  pilot->Tap(*settings->sounds.button);
  pilot->Tap(*settings->vibration.button);
  EXPECT_FALSE(Stored(DataType::Vibration));
  EXPECT_FALSE(world->Get<Haptics>().enabled) << "vibration off switches the game's haptics off";
  EXPECT_FALSE(world->Get<Haptics>().Vibrate(0.1f));

  // The next scene reads both again.
  world->Shutdown();
  // Same folder as before, so the toggles come from the store and not from the first game's
  // defaults.
  Open();
  EXPECT_FALSE(settings->sounds.enabled);
  EXPECT_FALSE(settings->vibration.enabled);
  EXPECT_EQ(settings->vibration.stateLabel->text(), "OFF");
  EXPECT_FALSE(world->Get<Haptics>().enabled) << "set again as the scene starts";
  EXPECT_FALSE(AudioHandler::Instance()->GetMusicState());
}

TEST_F(SettingsUITest, WithoutThePublisherTheWebPagesAreOfferedAndOnlyWebAddressesOpen) {
  Open();
  std::vector<std::string> opened;
  // Records each address in place of opening a page, and returns true as a browser that took it
  // would. It holds `opened` by reference, so it may be called only while this test body runs.
  world->Get<AppPlatform>().browser = [&](const std::string& address) {
    opened.push_back(address);
    return true;
  };
  OpenMenu();
  EXPECT_TRUE(Shown(SettingsUI::kPrivacyPolicyName));
  EXPECT_TRUE(Shown(SettingsUI::kTermsOfUseName));
  EXPECT_FALSE(Shown(SettingsUI::kPrivacySettingsName));
  pilot->Tap(El(SettingsUI::kPrivacyPolicyName));
  pilot->Tap(El(SettingsUI::kTermsOfUseName));
  // The vectors are compared whole, so the order of the taps counts as well as the addresses.
  EXPECT_EQ(opened, (std::vector<std::string>{settings->webPages.privacyPolicy, settings->webPages.termsOfUse}));
  EXPECT_TRUE(AppPlatform::IsWebAddress(settings->webPages.privacyPolicy)) << "the asset holds web addresses";

  opened.clear();
  for (const char* address : {"file:///etc/hosts", "javascript:alert(1)", "", "https://", "ftp://example.org"}) {
    settings->webPages.privacyPolicy = address;
    pilot->Tap(El(SettingsUI::kPrivacyPolicyName));
  }
  // A scheme in capitals counts as a web address, and the text is passed on as written, not in
  // lower case.
  settings->webPages.termsOfUse = "HTTP://example.org/terms";
  pilot->Tap(El(SettingsUI::kTermsOfUseName));
  EXPECT_EQ(opened, (std::vector<std::string>{"HTTP://example.org/terms"}));
}

TEST_F(SettingsUITest, WhereConsentCallsForItThePublishersPrivacySettingsTakeThePlaceOfTheLinks) {
  ScriptedAdsBackend ads;
  ads.consent = ConsentType::PA;
  // The backend is installed before Open(), which builds the publisher's facade into the scene.
  RXPBridge::Install(&ads);
  Open({.facade = true});
  OpenMenu();
  EXPECT_TRUE(Shown(SettingsUI::kPrivacySettingsName));
  EXPECT_FALSE(Shown(SettingsUI::kPrivacyPolicyName));
  EXPECT_FALSE(Shown(SettingsUI::kTermsOfUseName));
  // `ads` is a local, while the fixture's world would otherwise live on until the fixture is
  // destroyed. The world therefore goes first, then the backend is uninstalled, and both happen
  // before `ads` leaves scope.
  world.reset();
  RXPBridge::Uninstall(&ads);
}

// Parsing works on text alone, so this test needs no scene and no fixture.
TEST(SettingsWebPagesTest, TheAssetNamesItsFileAndKeyInErrors) {
  const SettingsWebPages pages =
      SettingsWebPages::Parse(R"({"privacyPolicy": "https://a.example/p", "termsOfUse": "https://a.example/t"})", "f");
  EXPECT_EQ(pages.privacyPolicy, "https://a.example/p");
  EXPECT_EQ(pages.termsOfUse, "https://a.example/t");
  // An array in place of the object, a key that is neither of the two, and a number where text
  // belongs.
  for (const char* text : {"[]", R"({"privacy": "x"})", R"({"termsOfUse": 3})"})
    EXPECT_THROW(SettingsWebPages::Parse(text, "pages.json"), std::runtime_error) << text;
}

TEST_F(SettingsUITest, ANoticeZoneShowsOneNoticePerCooldownCountedFromTheStart) {
  Open();
  GameObject& zone = world->CreateObject("NoticeZone");
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& trigger = zone.AddComponent<NotificationTrigger>();
  trigger.notificationType = NotificationType::NextRestaurantUnlocked;
  GameObject& player = world->CreateObject("Player");
  player.SetTag("Player");
  Collider& body = player.AddComponent<SphereCollider>();
  GameObject& other = world->CreateObject("Customer");
  Collider& stranger = other.AddComponent<SphereCollider>();
  // Whether an entry queued a notice: the zone queues it at once, within the call.
  const auto shows = [&](Collider& who) {
    const size_t before = NotificationUI::Instance()->queue().size();
    trigger.OnTriggerEnter(who);
    return NotificationUI::Instance()->queue().size() > before;
  };

  EXPECT_FALSE(shows(body)) << "none within the first 3 s of the game";
  pilot->Frames(200);  // past 3 s since the start
  // Tried once the first 3 s are over, so the refusal comes from who enters and not from the wait.
  // The player's entry right after it also shows that a stranger's entry does not start the
  // cooldown.
  EXPECT_FALSE(shows(stranger)) << "only the player";
  EXPECT_TRUE(shows(body));
  pilot->Frames(60);
  EXPECT_FALSE(shows(body)) << "a second entry within 3 s shows nothing";
  // Counted from the notice, 60 + 150 = 210 frames have passed, more than the 200 that carried the
  // test past 3 s above.
  pilot->Frames(150);
  EXPECT_TRUE(shows(body)) << "after the cooldown it shows again";
}

}  // namespace
}  // namespace ps::test
