// The settings menu with its developer menu open over the juice bar, drawn at a phone's 540 x 960, a tall 9:21
// phone and a wide window. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the
// test's temporary folder) for people to look at; the checks make sure the whole card fits the screen, no text
// is clipped, the panel's buttons are big enough for a thumb and lie inside the card.
#include <gtest/gtest.h>

#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "juice_bar_screen_test.h"
#include "progression/debug_ui.h"
#include "progression/settings_ui.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/temp_dir.h"
#include "text_checks.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button

class DeveloperMenuLookTest : public JuiceBarScreenTest {
 protected:
  UiElement& El(const char* name) { return *world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q(name); }
};

TEST_F(DeveloperMenuLookTest, TheOpenPanelFitsTheSettingsCardOnEveryScreen) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"developer_menu_540x960", 540, 960}, Size{"developer_menu_9x21", 540, 1260},
                           Size{"developer_menu_wide", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    Open(size.name, size.width, size.height);
    pilot_->Tap(El(SettingsUI::kOpenName));
    for (int i = 0; i < DebugUI::kDeveloperModeTaps; ++i) pilot_->Tap(El(DebugUI::kDeveloperModeName));
    ASSERT_TRUE(ShownOnScreen(&El(DebugUI::kRootName)));
    pilot_->Frames(20);
    DrawScreen(size.name, size.width, size.height);

    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    UiElement& card = El("SettingsCard");
    int texts = 0;
    for (const char* part : {"Title", "SoundsRoot", "VibrationRoot", "Links", SettingsUI::kVersionName})
      texts += ExpectShownTextFits(El(part), panel);
    // The panel's buttons may take two lines.
    texts += ExpectShownTextFits(El(DebugUI::kRootName), panel, /*wrapped=*/true);
    EXPECT_GT(texts, 15) << "the card shows its texts";
    const Rect c = card.worldBound();
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.yMax(), panel.y) << "the whole card is on the screen";
    EXPECT_NEAR(c.x + c.width / 2, panel.x / 2, 1) << "centred across";
    const Rect debug = El(DebugUI::kRootName).worldBound();
    EXPECT_GE(debug.x, c.x);
    EXPECT_LE(debug.xMax(), c.xMax()) << "the panel lies inside the card";
    for (Button* button : El(DebugUI::kRootName).QueryAll<Button>()) {
      SCOPED_TRACE(button->name());
      EXPECT_GE(button->worldBound().height, kThumb);
      EXPECT_GE(button->worldBound().x, debug.x);
      EXPECT_LE(button->worldBound().xMax(), debug.xMax());
    }
    world_.reset();
  }
}

}  // namespace
}  // namespace ps::test
