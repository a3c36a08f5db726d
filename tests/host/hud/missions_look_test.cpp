// The daily missions in a small kit buffet at a phone's 540 x 960: the view with one mission collected, one
// ready to collect and one under way, and then the HUD with the first open mission on its panel. Each frame is
// written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to
// look at; the checks make sure no text is clipped or off the panel, the buttons are big enough for a thumb,
// and money buttons are green and advert buttons blue, as on the HUD's other screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "progression/mission_manager.h"
#include "progression/mission_ui.h"
#include "scenes/missions_trial.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/ads_button.h"
#include "ui/progress_bar.h"

namespace ps::test {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr float kThumb = 44;
constexpr int64_t kTicksPerSecond = 10'000'000;
// 16:25:40 local time: the countdown reads 07:34:20.
constexpr int64_t kAfternoon = (739'000LL * 86'400 + 16 * 3600 + 25 * 60 + 40) * kTicksPerSecond;

class MissionsLookTest : public GlTest {
 protected:
  void Open() {
    world_ = OpenHeadlessScene({.seed = 5,
                                .clock = WallClock::Fixed(ticks_),
                                .dataDir = data.path(),
                                .width = kScreenWidth,
                                .height = kScreenHeight},
                               kMissionsTrialScene, BuildMissionsTrial);
    pilot_ = std::make_unique<FingerPilot>(*world_);
    pilot_->Wait(3);
    // The first level-up lets the missions show.
    ExperienceManager& experience = *ExperienceManager::Instance();
    experience.AddExperience(experience.GetExperienceNeededForLevel(1) - experience.GetExperience());
    ASSERT_TRUE(pilot_->RunUntil([] { return LevelUpShows(); }, 8));
    ASSERT_TRUE(TapThroughLevelUp(*pilot_));
    pilot_->Wait(2);
  }
  Rgba PixelOfElement(const UiElement& e, Vec2 at) {
    const Rect r = e.worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
  // Buttons a thumb can hit, green for money and blue for the advert.
  void ExpectCollectButtons(const MissionObject& o) {
    const UiElement* collect = o.collectButtonRoot->Q<Button>();
    const UiElement* ads = o.collectButtonAds.Get();
    ASSERT_TRUE(collect && ads);
    EXPECT_TRUE(ShownOnScreen(collect) && ShownOnScreen(ads));
    EXPECT_GE(collect->worldBound().height, kThumb);
    EXPECT_GE(ads->worldBound().height, kThumb);
    const Rgba money = PixelOfElement(*collect, {0.08f, 0.3f});
    EXPECT_GT(money.g, money.r + 40) << "the collect button is green";
    const Rgba advert = PixelOfElement(*ads, {0.08f, 0.3f});
    EXPECT_GT(advert.b, advert.r + 60) << "the advert button is blue";
  }
  MissionUI& Missions() { return *MissionUI::Instance(); }

  TempDir data;
  std::unique_ptr<FingerPilot> pilot_;
  std::shared_ptr<int64_t> ticks_ = std::make_shared<int64_t>(kAfternoon);
};

TEST_F(MissionsLookTest, TheMissionsViewAndTheHudPanelReadClearly) {
  Open();
  MissionManager& manager = *MissionManager::Instance();
  ASSERT_EQ(manager.missionTrackers.size(), 3u);
  // Tomatoes all collected and paid, the pizzas served; the money (the level-up's bonus so far) under way.
  for (int i = 0; i < 15; ++i) manager.AddSessionEvent(MissionType::Collect, ItemType::Tomato);
  for (int i = 0; i < 12; ++i) manager.AddSessionEvent(MissionType::Serve, ItemType::Pizza);
  pilot_->Tap(*Missions().openButton);
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Missions().missionRoot.Get()); }, 2));
  pilot_->Tap(*Missions().missionObjects[0].collectButtonRoot->Q<Button>());
  pilot_->Wait(1.5);
  ASSERT_TRUE(manager.missionTrackers[0].collected);

  DrawScreen("missions_540x960");
  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  EXPECT_GT(ExpectShownTextFits(*Missions().missionRoot, panel, /*wrapped=*/true), 8)
      << "the title, the countdown, the missions and their rewards";
  EXPECT_EQ(Missions().timerLabel->text(), "07:34:20");
  EXPECT_TRUE(ShownOnScreen(Missions().missionObjects[0].checkmark.Get())) << "collected";
  ExpectCollectButtons(Missions().missionObjects[1]);
  EXPECT_TRUE(ShownOnScreen(Missions().missionObjects[2].progressBar.Get())) << "under way";
  const Rect card = Missions().missionRoot->Q("MissionCard")->worldBound();
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.xMax(), panel.x);
  EXPECT_GE(card.y, 0);
  EXPECT_LE(card.yMax(), panel.y);
  EXPECT_GE(Missions().missionRoot->Q<Button>("Close")->worldBound().height, kThumb);

  Missions().HideMenu();
  pilot_->Wait(1);
  ASSERT_TRUE(ShownOnScreen(Missions().topMissionObject.root.Get()));
  DrawScreen("missions_hud_540x960");
  EXPECT_GT(ExpectShownTextFits(*Missions().topMissionObject.root, panel, /*wrapped=*/true), 1);
  ExpectCollectButtons(Missions().topMissionObject);
  EXPECT_TRUE(ShownOnScreen(Missions().notificationDot.Get()));
  EXPECT_GE(Missions().openButton->worldBound().height, kThumb);
}

}  // namespace
}  // namespace ps::test
