// The level-up screen over the juice bar, drawn at a phone's 540 x 960, a tall 9:21 phone and a wide window,
// first with the choice of free upgrades and then with the bonus. Each frame is written as a PNG (into
// PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the checks make
// sure no text of the screen is clipped or off the panel, the buttons are big enough for a thumb, and the
// jumping player shows between the ribbon and the card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "juice_bar_screen_test.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/temp_dir.h"
#include "text_checks.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button

class LevelUpLookTest : public JuiceBarScreenTest {
 protected:
  UiElement& LevelUpRoot() { return *world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("LevelUp"); }
  UiElement& El(const char* name) { return *LevelUpRoot().Q(name); }
  static bool Shown(const UiElement& element) { return ShownOnScreen(&element); }
  // Every shown label of the screen holds its text in one line within its box, and its box lies on the panel.
  void ExpectTextFits() {
    EXPECT_GT(ExpectShownTextFits(LevelUpRoot(), world_->Get<UiPanel>().panelSize()), 3)
        << "the screen shows its texts";
  }
  void ExpectThumbSized(const char* name) {
    SCOPED_TRACE(name);
    EXPECT_GE(El(name).worldBound().height, kThumb);
  }
  // Pixels of the player's shirt and cap (saturated yellow or red) in the band between the ribbon and the title.
  int FigurePixels() {
    const UiPanel& panel = world_->Get<UiPanel>();
    const float top = panel.PanelToScreen({0, El("Header").worldBound().yMax()}).y;
    const float bottom = panel.PanelToScreen({0, El("Title").worldBound().y}).y;
    int n = 0;
    for (int y = height_ - static_cast<int>(top); y < height_ - static_cast<int>(bottom); y += 2)
      for (int x = 0; x < width_; x += 2)
        if (const Rgba p = Pixel(x, y); p.r > 200 && p.b < 90 && (p.g > 160 || p.g < 110)) ++n;
    return n;
  }
};

TEST_F(LevelUpLookTest, TheScreenReadsClearlyAndFramesTheJumpingPlayerOnEveryScreen) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size :
       {Size{"level_up_540x960", 540, 960}, Size{"level_up_9x21", 540, 1260}, Size{"level_up_wide", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    Open(size.name, size.width, size.height);
    TutorialEventManager::Instance()->ForceCompleteTutorial();  // the tutorial holds the first level back
    ExperienceManager::Instance()->AddExperience(ExperienceManager::Instance()->GetExperienceToNextLevel());
    ASSERT_TRUE(pilot_->RunUntil([&] { return Shown(El("UpgradeRoot")); }, 6));
    pilot_->Frames(20);  // the card has grown to its size
    DrawScreen(std::string(size.name) + "_choice");
    ExpectTextFits();
    for (const char* button : {"SpeedButton", "StackSizeButton", "StackingSpeedButton"}) ExpectThumbSized(button);
    EXPECT_GT(FigurePixels(), 150) << "the player shows between the ribbon and the title";
    EXPECT_LE(El("Title").worldBound().yMax(), El("UpgradeRoot").worldBound().y) << "the title clears the card";
    EXPECT_LE(El("Header").worldBound().yMax(), El("Title").worldBound().y);
    const Rect hudBar = world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("TopBar")->worldBound();
    EXPECT_GE(El("Banner").worldBound().y, hudBar.yMax()) << "the ribbon sits below the money pill";

    pilot_->Tap(El("SpeedButton"));
    ASSERT_TRUE(pilot_->RunUntil([&] { return Shown(El("BonusCashRoot")); }, 3));
    pilot_->Frames(20);
    DrawScreen(std::string(size.name) + "_bonus");
    ExpectTextFits();
    ExpectThumbSized("CollectButton");
    ExpectThumbSized("CollectAds");
    const Rgba collect = [&] {
      const Rect r = El("CollectButton").worldBound();
      const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * 0.15f, r.y + r.height * 0.3f});
      return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
    }();
    EXPECT_GT(collect.g, collect.r + 40) << "the collect button is green";
    world_.reset();
  }
}

}  // namespace
}  // namespace ps::test
