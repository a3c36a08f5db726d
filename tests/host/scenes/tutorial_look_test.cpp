// The juice bar's tutorial as a player sees it on a phone: the first step's arrow over the press with the
// guide line from the player and the hint in its card under the HUD's top bar, the counter's step while the player
// carries juice, and the gift of money that follows. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR
// when set, else the test's temporary folder); the checks look for the arrow's yellow where its head is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "../hud/text_checks.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_panel.h"
#include "floor/player_free_base.h"
#include "progression/tutorial_arrow.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

class TutorialLookTest : public GlTest {
 protected:
  void Open() { world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kJuiceBarScene, BuildJuiceBarScene); }
  // Where a world point lands in the read-back pixels (y from the top).
  Vec2 OnScreen(const Vec3& point) {
    const Vec3 s = Camera::Main(*world_)->WorldToScreenPoint(point);
    return {s.x, static_cast<float>(height_ - 1) - s.y};
  }
  // Pixels of the arrow's sunflower yellow within `radius` of a screen point.
  int ArrowPixels(Vec2 at, int radius) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(at.y) - radius); y < std::min(height_, static_cast<int>(at.y) + radius);
         ++y)
      for (int x = std::max(0, static_cast<int>(at.x) - radius); x < std::min(width_, static_cast<int>(at.x) + radius);
           ++x)
        if (const Rgba p = Pixel(x, y); p.r > 220 && p.g > 150 && p.g < 225 && p.b < 90) ++n;
    return n;
  }
  TutorialArrow* ShownArrow() {
    for (TutorialArrow* arrow : world_->FindObjectsOfType<TutorialArrow>(true))
      if (arrow->IsShown()) return arrow;
    return nullptr;
  }
  // The step's words in the HUD's card: shown, whole, on the panel, and clear of the top bar.
  void ExpectHint(const std::string& words) {
    UiElement* card = Ui::Instance()->rootElement()->Q(TutorialEventManager::kHintCardName);
    auto* text = Ui::Instance()->rootElement()->Q<Label>(TutorialEventManager::kHintTextName);
    ASSERT_TRUE(card && text);
    EXPECT_TRUE(ShownOnScreen(card));
    EXPECT_EQ(text->text(), words);
    EXPECT_EQ(ExpectShownTextFits(*card, world_->Get<UiPanel>().panelSize()), 2);  // the arrow and the words
    const UiElement* bar = Ui::Instance()->rootElement()->Q("TopBar");
    EXPECT_GE(card->worldBound().y, bar->worldBound().yMax()) << "the hint covers the top bar";
  }
  TempDir data;
};

TEST_F(TutorialLookTest, TheFirstStepsArrowLineAndHint) {
  Open();
  FingerPilot pilot(*world_);
  pilot.Wait(3);
  TutorialArrow* arrow = ShownArrow();
  ASSERT_NE(arrow, nullptr);
  DrawScreen("tutorial_first_step");
  ExpectHint("Take juice from the press");
  const Vec3 head = arrow->model->position();
  EXPECT_GT(ArrowPixels(OnScreen(head), 40), 150) << "the arrow shows over the press";

  // Juice picked up: the next arrow points at the counter.
  Transform& player = world_->FindObjectOfType<PlayerFreeBase>()->transform();
  pilot.WalkTo(player, arrow->transform().position() + Vec3{0, 0, -0.95f}, 0.25f, 10);
  pilot.Drag({0, 1}, 0.3);
  pilot.RunUntil([&] { return TutorialEventManager::Instance()->currentStepIndex >= 1 && ShownArrow(); }, 5);
  pilot.Wait(2);
  pilot.Drag({-1, 0}, 0.5);
  pilot.Wait(0.6);
  ASSERT_NE(ShownArrow(), nullptr);
  DrawScreen("tutorial_counter_step");
  EXPECT_GT(ArrowPixels(OnScreen(ShownArrow()->model->position()), 40), 150) << "the arrow shows over the counter";

  // Juice on the counter: the gift of money pops up in the hall.
  pilot.WalkTo(player, ShownArrow()->transform().position(), 0.5f, 10);
  pilot.RunUntil([&] { return TutorialEventManager::Instance()->currentStepIndex >= 2 && ShownArrow(); }, 8);
  pilot.Wait(3);
  ASSERT_NE(ShownArrow(), nullptr);
  DrawScreen("tutorial_money_step");
  ExpectHint("Pick up the money");
  EXPECT_GT(ArrowPixels(OnScreen(ShownArrow()->model->position()), 40), 150) << "the arrow shows over the money";
}

}  // namespace
}  // namespace ps::test
