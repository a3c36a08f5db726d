// The advert countdown and the lunch break over the juice bar, drawn at a phone's 540 x 960 and a tall 9:21
// phone, and the desktop's stand-in advert card with its banner strip. Each frame is written as a PNG (into
// PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the checks make sure the
// texts fit and stay on the panel, the countdown clears the HUD's top bar, its ring is drawn, and the advert button is
// big enough for a thumb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "ads/ads_handler.h"
#include "ads/ads_ui.h"
#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "host/ads/local_ads.h"
#include "juice_bar_screen_test.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button

class AdsLookTest : public JuiceBarScreenTest {
 protected:
  UiElement& HudRoot() { return world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }
  UiElement& El(const char* name) { return *HudRoot().Q(name); }
  Rgba PixelAt(Vec2 panelPoint) {
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen(panelPoint);
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
};

TEST_F(AdsLookTest, TheCountdownAndTheLunchBreakReadClearlyOverTheJuiceBar) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"ads_540x960", 540, 960}, Size{"ads_9x21", 540, 1260}}) {
    SCOPED_TRACE(size.name);
    Open(size.name, size.width, size.height);
    AdsUI::Instance()->disableBlockerScreen = false;  // the scene may switch the lunch break on
    AdsHandler::Instance()->ShowInterstitial({});
    pilot_->Wait(1.6);  // 3 seconds left, the ring a little over half full
    ASSERT_TRUE(ShownOnScreen(&El("InterstitialCountdown")));
    DrawScreen(std::string(size.name) + "_countdown");
    EXPECT_GE(ExpectShownTextFits(El("InterstitialCountdown"), world_->Get<UiPanel>().panelSize()), 3);
    const Rect card = El("CountdownCard").worldBound();
    EXPECT_GE(card.y, El("TopBar").worldBound().yMax()) << "below the money pill";
    for (const char* other : {"SettingsButton", "TutorialHint"})
      if (const UiElement* e = HudRoot().Q(other); e && ShownOnScreen(e)) {
        SCOPED_TRACE(other);
        const Rect b = e->worldBound();
        EXPECT_TRUE(card.y >= b.yMax() || card.yMax() <= b.y || card.x >= b.xMax() || card.xMax() <= b.x);
      }
    const Rect ring = El("RadialProgress").worldBound();
    // The ring's rim is green where time is left: on the right at 3 of 5 seconds, on the left not yet gone.
    const Rgba right = PixelAt({ring.x + ring.width * 0.93f, ring.y + ring.height * 0.5f});
    EXPECT_GT(right.g, right.r + 40) << "the ring's right half is filled";
    const Rgba leftBottom = PixelAt({ring.x + ring.width * 0.2f, ring.y + ring.height * 0.8f});
    EXPECT_GT(leftBottom.g, leftBottom.r + 40) << "the ring's lower left is still filled";
    const Rgba leftTop = PixelAt({ring.x + ring.width * 0.2f, ring.y + ring.height * 0.15f});
    EXPECT_LT(leftTop.g, leftTop.r + 40) << "the ring's upper left has run out";

    ASSERT_TRUE(pilot_->RunUntil([] { return AdsUI::Instance()->HintVisible(); }, 6));
    pilot_->Frames(5);
    EXPECT_EQ(world_->time().timeScale, 0) << "the game is frozen under the lunch break";
    EXPECT_TRUE(ShownOnScreen(&El("OverlayDark"))) << "the game is dimmed under the lunch break";
    DrawScreen(std::string(size.name) + "_lunch_break");
    EXPECT_GE(ExpectShownTextFits(El("InterstitialBlockerScreen"), world_->Get<UiPanel>().panelSize()), 5);
    EXPECT_GE(El("RewardButton").worldBound().height, kThumb);
    const Rect button = El("RewardButton").worldBound();
    const Rgba blue = PixelAt({button.x + button.width * 0.1f, button.y + button.height * 0.3f});
    EXPECT_GT(blue.b, blue.r + 40) << "the advert button is blue";
    world_.reset();
  }
}

// The stand-in's rewarded advert over the juice bar: the card's texts fit, its countdown shows, its close button
// is big enough for a thumb and sits on the card, and the banner strip lies along the bottom of the screen.
TEST_F(AdsLookTest, TheLocalAdvertCardAndItsBannerReadClearlyOverTheJuiceBar) {
  RXPBridge::ResetForTests();
  const std::string folder = data.path() + "/local_card";
  std::filesystem::create_directories(folder);
  // A still wall clock: the card's countdown reads the same on every run.
  auto ticks = std::make_shared<int64_t>(int64_t{63'900'000'000} * 10'000'000);
  world_ = MakeHeadlessWorld({.seed = 5, .clock = WallClock::Fixed(ticks), .dataDir = folder});
  LocalAds& ads = LocalAds::Install(*world_);
  world_->RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
  world_->OpenSceneNow(kJuiceBarScene);
  pilot_ = std::make_unique<FingerPilot>(*world_);
  pilot_->Wait(3);  // past the loading cover

  ASSERT_TRUE(RXPBanners::Show());
  ASSERT_TRUE(RXPRewardedAds::Show("hire", [](bool) {}));
  pilot_->Frames(2);
  UiElement& root = ads.document().root();
  ASSERT_TRUE(ShownOnScreen(root.Q("AdvertCard")));
  ASSERT_TRUE(ShownOnScreen(root.Q("Banner")));
  DrawScreen("local_advert_card");

  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  EXPECT_GE(ExpectShownTextFits(*root.Q("AdvertCard"), panel, /*wrapped=*/true), 4);
  EXPECT_EQ(root.Q<Label>("Countdown")->text(), "5");
  const Rect card = root.Q("AdvertCard")->worldBound();
  const Rect close = root.Q("AdvertClose")->worldBound();
  EXPECT_GE(close.height, kThumb);
  EXPECT_TRUE(close.x >= card.x && close.xMax() <= card.xMax() && close.y >= card.y && close.yMax() <= card.yMax())
      << "the close button lies on the card";
  // The game under the card is dimmed: a floor tile below the card, drawn with the card and without it.
  const Vec2 floor{panel.x * 0.5f, panel.y * 0.875f};
  const Rgba dimmed = PixelAt(floor);
  root.Q("AdvertScreen")->SetDisplayed(false);
  pilot_->Frames(1);
  DrawScreen("local_advert_card_under");
  const Rgba bare = PixelAt(floor);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.7f * (bare.r + bare.g + bare.b));
  root.Q("AdvertScreen")->SetDisplayed(true);

  const Rect banner = root.Q("Banner")->worldBound();
  EXPECT_NEAR(banner.yMax(), panel.y, 0.5f) << "the banner runs along the bottom";
  EXPECT_NEAR(banner.width, panel.x, 0.5f);
  EXPECT_GT(banner.height, 0);

  world_.reset();
  RXPBridge::ResetForTests();
}

}  // namespace
}  // namespace ps::test
