// The way out of the juice bar and its settings, drawn at a phone's 540 x 960: the hall with the portal in its
// corner and the gear button on the HUD, the travel menu open over the portal, and the settings menu. Each
// frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for
// people to look at; the checks make sure no text of the menus is clipped and that their buttons can be hit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/enter_zone.h"
#include "floor/player_resources.h"
#include "framework/app_platform.h"
#include "progression/settings_ui.h"
#include "progression/world_portal.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"

namespace ps::test {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;

class TravelLookTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    world_ = MakeHeadlessWorld({.seed = 5, .dataDir = data.path(), .width = kScreenWidth, .height = kScreenHeight});
    world_->Get<AppPlatform>().version = "0.1.0";
    world_->RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
    world_->OpenSceneNow(kJuiceBarScene);
    camera_ = Camera::Main(*world_);
    Frames(200);  // past the loading cover and the swipe hint's first sweep
  }
  // Every shown label under the element holds its text within its box, and its box lies on the panel; every
  // shown button is at least 44 units high.
  void ExpectFits(UiElement& root) {
    EXPECT_GT(ExpectShownTextFits(root, world_->Get<UiPanel>().panelSize(), /*wrapped=*/true), 2);
    for (Button* button : root.QueryAll<Button>())
      if (ShownOnScreen(button)) EXPECT_GE(button->worldBound().height, 44) << button->name();
  }
  UiElement& Hud() { return world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }
  Rgba PixelOfElement(const UiElement& e, Vec2 at) {
    const Rect r = e.worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
  TempDir data;
};

TEST_F(TravelLookTest, ThePortalsMenuReadsClearlyUnderTheArch) {
  WorldPortal& portal = *world_->FindObjectOfType<WorldPortal>();
  Transform& player = PlayerResources::Instance()->transform();
  player.SetPosition(portal.GetEnterZone()->transform().position() + Vec3{-1.5f, 0, 1.5f});
  Frames(90);
  DrawScreen("juice_bar_portal");
  // The swirl shows its violet where the arch stands.
  const Rgba swirl = PixelAt(portal.transform().position() + Vec3{0, 1.2f, 0});
  EXPECT_GT(swirl.b, swirl.g + 20) << "the portal's swirl is violet";
  ASSERT_TRUE(ShownOnScreen(Hud().Q(SettingsUI::kOpenName))) << "the gear button is on the HUD";

  player.SetPosition(portal.GetEnterZone()->transform().position());
  portal.OnEnter();
  Frames(90);  // the camera's blend
  ASSERT_TRUE(portal.inUse);
  DrawScreen("travel_menu_with_done_540x960");
  ExpectFits(*portal.worldMenu);
  portal.HideCloseButton();
  Frames(2);
  DrawScreen("travel_menu_540x960");
  ExpectFits(*portal.worldMenu);
  EXPECT_FALSE(ShownOnScreen(Hud().Q(SettingsUI::kOpenName))) << "no settings while a menu is open";
  const UiElement& travel = *portal.worldMenu->Q(WorldPortal::kTravelName);
  const Rgba green = PixelOfElement(travel, {0.1f, 0.3f});
  EXPECT_GT(green.g, green.r + 40) << "the travel button is green";
  const Rect card = portal.worldMenu->Q("PortalCard")->worldBound();
  EXPECT_GT(card.y, world_->Get<UiPanel>().panelSize().y * 0.5f) << "the upper part of the screen shows the arch";
}

TEST_F(TravelLookTest, TheSettingsMenuReadsClearly) {
  SettingsUI& settings = *SettingsUI::Instance();
  settings.ShowMenu();
  Frames(20);
  ASSERT_TRUE(ShownOnScreen(settings.settingsRoot.Get()));
  DrawScreen("settings_540x960");
  ExpectFits(*settings.settingsRoot);

  // Sound off: its row greys out.
  settings.sounds.button->clicked();
  Frames(5);
  DrawScreen("settings_sound_off_540x960");
  const Rgba off = PixelOfElement(*settings.sounds.button, {0.85f, 0.5f});
  EXPECT_LT(std::abs(off.r - off.g), 30) << "an off switch is grey";
  const Rgba on = PixelOfElement(*settings.vibration.button, {0.1f, 0.5f});
  EXPECT_GT(on.g, on.r + 40) << "an on switch is green";
  ExpectFits(*settings.settingsRoot);
  EXPECT_EQ(dynamic_cast<Label*>(settings.settingsRoot->Q(SettingsUI::kVersionName))->text(), "v 0.1.0");
}

}  // namespace
}  // namespace ps::test
