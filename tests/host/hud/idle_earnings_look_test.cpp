// The offline-earnings offer over the juice bar, drawn at a phone's 540 x 960, a tall 9:21 phone and a wide
// window. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary
// folder) for people to look at; the checks make sure no text is clipped or off the panel, the card sits in
// the middle of the screen, the buttons are big enough for a thumb and collect is green.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "framework/util.h"
#include "juice_bar_screen_test.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/temp_dir.h"
#include "text_checks.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button

class IdleEarningsLookTest : public JuiceBarScreenTest {
 protected:
  // The player comes back to the bar after an hour and a half.
  void ComeBack() {
    ExperienceManager::Instance()->AddExperience(100);
    DataHandler::Instance()->SetData(DataType::LastPauseTime, std::to_string(Util::GetTimeInSeconds(*world_) - 5400));
    world_->SetFocused(true);
  }
  UiElement& Root() { return *world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("IdleEarnings"); }
  UiElement& El(const char* name) { return *Root().Q(name); }
};

TEST_F(IdleEarningsLookTest, TheOfferReadsClearlyInTheMiddleOfEveryScreen) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"idle_earnings_540x960", 540, 960}, Size{"idle_earnings_9x21", 540, 1260},
                           Size{"idle_earnings_wide", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    Open(size.name, size.width, size.height);
    ComeBack();
    ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(&Root()); }, 3));
    pilot_->Frames(20);
    DrawScreen(size.name);
    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    EXPECT_GT(ExpectShownTextFits(Root(), panel), 4) << "the card shows its texts";
    for (const char* button : {"CollectButton", "CollectAds", "DoneButton"}) {
      SCOPED_TRACE(button);
      EXPECT_GE(El(button).worldBound().height, kThumb);
    }
    const Rect card = El("IdleEarningsCard").worldBound();
    EXPECT_NEAR(card.x + card.width / 2, panel.x / 2, 1) << "centred across";
    EXPECT_NEAR(card.y + card.height / 2, panel.y / 2, 1) << "centred down";
    const Rect ribbon = El("Ribbon").worldBound();
    const Rect done = El("DoneButton").worldBound();
    EXPECT_LE(ribbon.xMax(), done.x) << "the close button clears the ribbon";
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
