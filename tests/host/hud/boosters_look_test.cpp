// The booster screens over a small restaurant, drawn at a phone's 540 x 960: the money box's offer (free and
// for an advert), the speed-boost box's, the money rain's countdown and the speed-boost machine's menu. Each
// frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for
// people to look at; the checks make sure no text is clipped or off the panel, the cards sit in the middle of
// the screen and the buttons are big enough for a thumb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "progression/boost_spawn_manager.h"
#include "progression/money_box_manager.h"
#include "progression/money_rain.h"
#include "progression/speed_boost_machine.h"
#include "progression/speed_boost_manager.h"
#include "scenes/boosters_trial.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button
constexpr BoostSpawnManager::BoosterSettings kNever{.firstLevelToSpawn = 1000};

// Puts one box of the manager down and opens it.
class OpenBox : public Component {
 public:
  Routine Run(IBoostManager* manager, Ref<Transform> at) { co_await manager->HandleSpawnLifetime(at); }
};

class BoostersLookTest : public GlTest {
 protected:
  void Open(MoneyBoxType kind) {
    boostersTrialKind = kind;
    boostersTrial = {};
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kBoostersTrialScene, BuildBoostersTrial);
    boostersTrial.spawner->moneyRainSettings = kNever;
    boostersTrial.spawner->speedBoostSettings = kNever;
    pilot_ = std::make_unique<FingerPilot>(*world_);
    pilot_->Wait(3);                                   // past the loading cover
    ExperienceManager::Instance()->AddExperience(40);  // some income, so that the box holds a real amount
  }
  void TearDown() override {
    world_.reset();
    boostersTrialKind = MoneyBoxType::CashBurst;
  }
  BoostBox& PlaceBox(BoosterBoxManager& manager) {
    auto& opener = world_->CreateObject("Opener").AddComponent<OpenBox>();
    opener.StartRoutine(opener.Run(&manager, boostersTrial.spawner->spawnLocations[0].location));
    pilot_->Frames(2);
    return *manager.activeBox;
  }
  UiElement& Hud() { return *Ui::Instance()->rootElement(); }
  void ExpectCardReads(const char* menu, const char* card, std::initializer_list<const char*> buttons) {
    UiElement& root = *Hud().Q(menu);
    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    EXPECT_GE(ExpectShownTextFits(root, panel), 3) << "the card shows its texts";
    const Rect c = root.Q(card)->worldBound();
    EXPECT_NEAR(c.x + c.width / 2, panel.x / 2, 1) << "centred across";
    EXPECT_NEAR(c.y + c.height / 2, panel.y / 2, 1) << "centred down";
    for (const char* button : buttons) {
      SCOPED_TRACE(button);
      const UiElement& b = *root.Q(button);
      EXPECT_TRUE(ShownOnScreen(&b));
      EXPECT_GE(b.worldBound().height, kThumb);
      EXPECT_GE(b.worldBound().x, c.x) << "inside the card";
      EXPECT_LE(b.worldBound().xMax(), c.xMax()) << "inside the card";
    }
  }
  TempDir data;
  std::unique_ptr<FingerPilot> pilot_;
};

TEST_F(BoostersLookTest, TheMoneyBoxOffersReadClearly) {
  Open(MoneyBoxType::CashBurst);
  MoneyBoxManager& boxes = *boostersTrial.moneyBoxes;
  PlaceBox(boxes).OnEnter();  // the first box is free
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Hud().Q("MoneyBoxMenu")); }, 3));
  pilot_->Wait(1.5);  // the camera settles on the box or machine
  DrawScreen("money_box_free_540x960");
  ExpectCardReads("MoneyBoxMenu", "MoneyBoxCard", {"CollectButton"});

  boxes.ExitMenu();
  pilot_->Wait(2);
  PlaceBox(boxes).OnEnter();  // the second is for an advert
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Hud().Q("MoneyBoxMenu")); }, 3));
  pilot_->Wait(1.5);  // the camera settles on the box or machine
  DrawScreen("money_box_advert_540x960");
  ExpectCardReads("MoneyBoxMenu", "MoneyBoxCard", {"CollectAds", "LoseButton"});
}

TEST_F(BoostersLookTest, TheSpeedBoostOffersReadClearly) {
  Open(MoneyBoxType::CashBurst);
  SpeedBoostManager& speed = *boostersTrial.speedBoxes;
  speed.boxesOpened = 1;  // a paid box
  PlaceBox(speed).OnEnter();
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Hud().Q("SpeedBoostMenuDynamic")); }, 3));
  pilot_->Wait(1.5);  // the camera settles on the box or machine
  DrawScreen("speed_box_540x960");
  ExpectCardReads("SpeedBoostMenuDynamic", "SpeedBoxCard", {"CollectAds", "LoseButton"});
  speed.ExitMenu();
  pilot_->Wait(2);

  SpeedBoostMachine& machine = *boostersTrial.machine;
  machine.OnEnter();
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Hud().Q("SpeedBoostMenu")); }, 3));
  pilot_->Wait(1.5);  // the camera settles on the box or machine
  DrawScreen("speed_machine_free_540x960");
  ExpectCardReads("SpeedBoostMenu", "SpeedBoostCard", {"FreeUseButton"});

  machine.timer->ResetAndResume();  // the free drink was taken: wait, or watch an advert
  machine.Refresh();
  machine.RefreshFreeUseTimers(machine.timer->GetCountdownRemaining());
  pilot_->Frames(5);
  DrawScreen("speed_machine_wait_540x960");
  ExpectCardReads("SpeedBoostMenu", "SpeedBoostCard", {"FreeUseButton", "CollectAds"});
  machine.ExitMenu();
  pilot_->Wait(1.5);
  DrawScreen("speed_machine_hud_540x960");
  EXPECT_TRUE(ShownOnScreen(Hud().Q("SpeedBoostUIButton"))) << "found on foot, the machine has its HUD button";
}

TEST_F(BoostersLookTest, TheMoneyRainCountdownReadsOverTheGame) {
  Open(MoneyBoxType::MoneyRain);
  MoneyRain& rain = *boostersTrial.rain;
  rain.StartRoutine(rain.CountDown());
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Hud().Q("MoneyRainScreen")); }, 2));
  pilot_->Wait(2.2);
  DrawScreen("money_rain_countdown_540x960");
  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  EXPECT_GE(ExpectShownTextFits(*Hud().Q("MoneyRainScreen"), panel), 2);
  pilot_->Wait(3.9);  // the count is over: the rain starts
  DrawScreen("money_rain_start_540x960");
  EXPECT_TRUE(ShownOnScreen(Hud().Q("EndLabel")));
}

}  // namespace
}  // namespace ps::test
