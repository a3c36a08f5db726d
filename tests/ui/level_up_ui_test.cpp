// The level-up screen over the real HUD, driven by the experience manager and tapped with a finger: its
// timeline, the free upgrade, the bonus paid once (or doubled by an advert that was watched), the continue tap
// that ends the level-up and gives the focus back, and the rate-us request at level 3.
#include "ui/level_up_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/ads_handler.h"
#include "ads/pelwick_handler.h"
#include "ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/button.h"
#include "floor/player_clothes.h"
#include "floor/player_upgrade_manager.h"
#include "scenes/kit/level_up.h"
#include "support/finger_pilot.h"
#include "support/ui_shows.h"
#include "ui/hud_fixture.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

// Counts the rating requests on top of the scripted adverts, so a test can tell one request from
// none or several.
struct RatingBackend : ScriptedAdsBackend {
  int rateUsPopups = 0;
  void RateUsPopup() override { ++rateUsPopups; }
};

// The number of rows is the number of times an upgrade can be bought. Each costs 100, so an
// upgrade that was not free would show up in the money.
std::vector<UpgradeLevelData> Steps(int count) {
  std::vector<UpgradeLevelData> rows(static_cast<size_t>(count));
  for (UpgradeLevelData& row : rows) row.price2 = Price::Absolute(100);
  return rows;
}

// Drives the level-up screen by adding experience, and measures its timeline from the moment
// LevelUpStart is heard. Set-up prepares the data and listeners; a test must call Place before it
// uses the screen or the upgrades.
class LevelUpUITest : public HudTest {
 protected:
  static constexpr int64_t kStartMoney = 500;
  static constexpr int64_t kBonus = 1250;

  void SetUp() override {
    // Clears whatever an earlier test left in the bridge. TearDown does it again, because the
    // backend is a member and is destroyed with the fixture.
    RXPBridge::ResetForTests();
    RXPBridge::Install(&backend);
    Build(kStartMoney);
    // All levels pay the same bonus, so the expected money depends only on how many bonuses were
    // collected.
    for (ExperienceData& row : experience->experienceData) row.bonusCash2 = Reward::Absolute(kBonus);
    upgradeStats->saveDataId = "levelUpUpgrades";
    // These lengths are the limits that the tests rely on: speed can be bought three times, the
    // other two twice.
    upgradeStats->speedUpgradesData = Steps(3);
    upgradeStats->stackSizeUpgradesData = Steps(2);
    upgradeStats->stackingSpeedUpgradesData = Steps(2);
    Hub::on(HubEvent::LevelUpStart, HubListener(nullptr, 80, [this](const HubPayload& p) {
              starts.push_back(PayloadAs<int32_t>(p));
              // Game time is recorded when the event arrives, so At counts from the real start
              // even if the level-up had to wait.
              startedAt = world.time().time;
            }));
    Hub::on(HubEvent::LevelUpEnd, HubListener(nullptr, 81, [this](const HubPayload&) { ++ends; }));
  }
  void TearDown() override { RXPBridge::ResetForTests(); }

  // The advert entry, the facade, the upgrades and the screen, as a restaurant's frame places them.
  void Place() {
    // The batch lets useAlways and the upgrade stats be set before the components wake.
    world.BeginBatch();
    world.CreateObject("ads").AddComponent<AdsHandler>();
    world.CreateObject("publisher").AddComponent<PelwickHandler>().useAlways = true;
    upgrades = &world.CreateObject("upgrades").AddComponent<PlayerUpgradeManager>();
    upgrades->stats = upgradeStats;
    screen = &kit::LevelUpScreen(world, *hud.hud);
    world.EndBatch();
    Frames(2);
  }
  // Crosses into the next level and steps until the screen has heard it (a level-up waits out the pause that
  // follows the last one).
  void LevelUp(int32_t experienceNeeded) {
    const size_t before = starts.size();
    // The argument is a total, so only the missing part is added: with 10 held, a target of 30
    // adds 20.
    experience->AddExperience(experienceNeeded - experience->GetExperience());
    ASSERT_TRUE(pilot.RunUntil([&] { return starts.size() > before; }, 8)) << "LevelUpStart was raised";
  }
  // Steps until `seconds` after the level-up started.
  void At(double seconds) {
    while (world.time().time < startedAt + seconds - 1e-9) world.Frame(kFrame);
  }
  // An element of the screen (the HUD's other screens use some of the same names).
  template <class T = UiElement>
  T& On(const char* name) {
    // The search starts from the level-up screen. Its root is matched by name here, as the query
    // is used only for the elements below it.
    UiElement& screenRoot = El("LevelUp");
    UiElement* found = name == std::string_view("LevelUp") ? &screenRoot : screenRoot.Q(name);
    // The cast gives null both for a missing element and for one of another type, so the one check
    // covers both.
    T* typed = dynamic_cast<T*>(found);
    if (!typed) throw std::runtime_error(std::string("no element ") + name);
    return *typed;
  }
  // Each call steps one frame and so moves game time on by a sixtieth of a second, which counts
  // when a check sits close to a deadline.
  bool Shown(const char* name) {
    Frames(1);  // styles resolve in the frame
    return ShowsOnScreen(&On(name));
  }
  bool TitleVisible() { return On<Label>("Title").resolvedStyle().visible; }
  std::string_view CharacterState() { return screen->playerClothes->GetCurrentanimator()->CurrentStateName(); }
  // True only if all the systems play; an empty list counts as not playing, so the test cannot
  // pass without particles.
  bool ParticlesPlaying() {
    for (const Ref<ParticleSystem>& p : screen->particles1)
      if (!p->isPlaying()) return false;
    return !screen->particles1.empty();
  }
  void Tap(const char* name) { pilot.Tap(On(name)); }
  // Steps until the element shows; answers the game time it took.
  double WaitFor(const char* name, double seconds) {
    const double from = world.time().time;
    // The condition steps frames of its own, so the answer is a frame or so coarse; callers allow
    // 0.1 seconds for that.
    EXPECT_TRUE(pilot.RunUntil([&] { return Shown(name); }, seconds)) << name << " showed";
    return world.time().time - from;
  }

  RatingBackend backend;
  FingerPilot pilot{world};
  std::shared_ptr<PlayerUpgradeStats> upgradeStats = std::make_shared<PlayerUpgradeStats>();
  PlayerUpgradeManager* upgrades = nullptr;
  LevelUpUI* screen = nullptr;
  std::vector<int32_t> starts;
  double startedAt = 0;
  int ends = 0;
};

TEST_F(LevelUpUITest, OneLevelUpRunsFromTheJumpThroughTheFreeUpgradeAndTheBonusToTheContinueTap) {
  Place();
  EXPECT_TRUE(screen->renderingRoot->activeSelf());
  Seconds(1.6);
  EXPECT_FALSE(screen->renderingRoot->activeSelf()) << "the character's view goes dark 1.5 s after the start";
  LevelUp(10);
  EXPECT_EQ(starts, std::vector<int32_t>{1});
  EXPECT_TRUE(Shown("LevelUp"));
  EXPECT_TRUE(screen->renderingRoot->activeSelf());
  EXPECT_FALSE(ViewHandler::Instance()->canMove()) << "the player cannot move under the screen";
  EXPECT_FALSE(TitleVisible());
  EXPECT_EQ(On<Label>("LevelUpLabel").text(), "Your first promotion!");
  // The label shortens 1250 to "1.2K"; the amount paid later is still the full 1250.
  EXPECT_EQ(On<Label>("BonusCashValue").text(), "1.2K");
  EXPECT_EQ(On<Label>("Title").text(), "Cook 2");

  // The checks at 0.65 and 0.75 seconds close in on the jump at 0.7.
  At(0.65);
  EXPECT_FALSE(ParticlesPlaying());
  EXPECT_NE(CharacterState(), "Jump");
  At(0.75);
  EXPECT_TRUE(ParticlesPlaying()) << "the jump after 0.7 s";
  EXPECT_EQ(CharacterState(), "Jump");
  EXPECT_TRUE(pilot.RunUntil([&] { return TitleVisible(); }, 2))
      << "the landing dresses the figure and shows the title";
  // The choice is due at 0.7 + 3.5 = 4.2 seconds. The frame that Shown steps still ends before
  // that, at about 4.17.
  At(4.15);
  EXPECT_FALSE(Shown("UpgradeRoot"));
  At(4.25);
  EXPECT_TRUE(Shown("UpgradeRoot")) << "the choice 3.5 s after the jump";
  EXPECT_EQ(On("SpeedUpgrade").Q<Label>("Level")->text(), "Level 1");

  Tap("Banner");
  EXPECT_EQ(ends, 0) << "a tap before the bonus is paid does not end the level-up";
  Tap("SpeedButton");
  EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(Money(), kStartMoney) << "the upgrade is free";
  EXPECT_FALSE(Shown("UpgradeRoot"));
  EXPECT_EQ(CharacterState(), "Upgrade");
  EXPECT_NEAR(WaitFor("BonusCashRoot", 3), 2, 0.1) << "the bonus 2 s after the pick";
  Tap("Banner");
  EXPECT_EQ(ends, 0);

  Tap("CollectButton");
  EXPECT_FALSE(Shown("BonusCashRoot"));
  EXPECT_NEAR(WaitFor("TouchToContinue", 3), 1.5, 0.1);
  EXPECT_EQ(Money(), kStartMoney + kBonus) << "the bonus arrived once";
  EXPECT_EQ(backend.rateUsPopups, 0) << "no rating asked for below level 3";

  Tap("Banner");  // anywhere on the screen
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Shown("LevelUp"));
  EXPECT_FALSE(screen->renderingRoot->activeSelf());
  Frames(2);
  EXPECT_TRUE(ViewHandler::Instance()->canMove());
  EXPECT_EQ(experience->heldFocusId(), -1) << "the level-up's focus was released";
  EXPECT_TRUE(focus->IsDefaultFocus());
  // This taps the middle of the 540 by 960 screen, where the closed level-up screen must no longer
  // react.
  pilot.Tap({270, 480});
  EXPECT_EQ(ends, 1) << "the screen is gone: no second LevelUpEnd";
  EXPECT_EQ(Money(), kStartMoney + kBonus);
}

TEST_F(LevelUpUITest, TheAdvertDoublesTheBonusOnlyWhenItWasWatched) {
  Place();
  LevelUp(10);
  At(4.3);
  Tap("StackSizeButton");
  EXPECT_EQ(upgradeStats->GetStackSizeUpgrades(), 1);
  WaitFor("BonusCashRoot", 3);

  Tap("CollectAds");
  ASSERT_EQ(backend.placements.back(), "levelupBonusCash");
  // Closing without a reward must pay nothing and keep the offer open, so the same button can be
  // tapped again below.
  backend.CloseRewarded(false);
  Frames(2);
  EXPECT_TRUE(Shown("CollectButton")) << "a failed advert leaves both buttons";
  EXPECT_TRUE(Shown("CollectAds"));
  EXPECT_EQ(Money(), kStartMoney);

  Tap("CollectAds");
  backend.CloseRewarded(true);
  Frames(2);
  EXPECT_FALSE(Shown("CollectButton"));
  EXPECT_FALSE(Shown("CollectAds"));
  // The label doubles its own rounded figure, 1.2K to 2.4K, while the money paid is 2 x 1250 =
  // 2500.
  EXPECT_TRUE(pilot.RunUntil([&] { return On<Label>("BonusCashValue").text() == "2.4K"; }, 2))
      << "the label counts up to twice what it showed";
  WaitFor("TouchToContinue", 4);
  EXPECT_EQ(Money(), kStartMoney + 2 * kBonus) << "twice the bonus itself";
  EXPECT_EQ(ends, 0);
  Tap("Banner");
  EXPECT_EQ(ends, 1);
}

TEST_F(LevelUpUITest, TheChoiceOffersOnlyWhatCanStillBeBoughtOrIsSkipped) {
  Place();
  struct Case {
    const char* name;
    int32_t experience;  // of the level reached
    bool skip;
    int32_t speed, stackSize, stacking;  // bought before the level-up; the tables have 3, 2 and 2 steps
  };
  // The cases share one world and run in order, so the experience has to rise from 10 to 30 to 60.
  // Each must finish with the continue tap before the next level-up starts.
  for (const Case& c : {Case{"speed maxed", 10, false, 3, 1, 0}, Case{"skipped", 30, true, 0, 0, 0},
                        Case{"all maxed", 60, false, 3, 2, 2}}) {
    SCOPED_TRACE(c.name);
    upgradeStats->SetSpeedUpgrades(c.speed);
    upgradeStats->SetStackSizeUpgrades(c.stackSize);
    upgradeStats->SetStackingSpeedUpgrades(c.stacking);
    // The counts were written straight into the stats, so the manager has to load its levels again
    // before the screen offers them.
    upgrades->LoadLevelData();
    screen->skipUpgrades = c.skip;
    LevelUp(c.experience);
    At(4.3);
    // An upgrade is offered while fewer were bought than its table has steps. With speed maxed
    // that gives 3 < 3 false, 1 < 2 true and 0 < 2 true, so two choices remain.
    const bool offered[] = {!c.skip && c.speed < 3, !c.skip && c.stackSize < 2, !c.skip && c.stacking < 2};
    const bool choice = offered[0] || offered[1] || offered[2];
    EXPECT_EQ(Shown("UpgradeRoot"), choice);
    EXPECT_EQ(Shown("BonusCashRoot"), !choice) << "straight to the bonus when there is nothing to choose";
    if (choice) {
      EXPECT_EQ(Shown("SpeedUpgrade"), offered[0]);
      EXPECT_EQ(Shown("StackSizeUpgrade"), offered[1]);
      EXPECT_EQ(Shown("StackingSpeedUpgrade"), offered[2]);
      // The label shows the bought count plus one: with one stack upgrade it reads "Level 2".
      EXPECT_EQ(On("StackSizeUpgrade").Q<Label>("Level")->text(), "Level " + std::to_string(c.stackSize + 1));
      Tap("SpeedButton");  // hidden: the tap falls through to the screen and buys nothing
      EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), c.speed);
      Tap("StackSizeButton");
      EXPECT_EQ(upgradeStats->GetStackSizeUpgrades(), c.stackSize + 1);
      WaitFor("BonusCashRoot", 3);
    }
    Tap("CollectButton");
    WaitFor("TouchToContinue", 4);
    Tap("Banner");
  }
  EXPECT_EQ(ends, 3);
}

TEST_F(LevelUpUITest, LevelThreeAsksForARatingOnceAndWaitsASecondLonger) {
  Place();
  struct Step {
    int32_t experience;
    int32_t level;
    double toContinue;
  };
  // The wait before the continue prompt is 1.5 seconds, and one second more at level 3, where the
  // rating is requested.
  for (const Step& step : {Step{10, 1, 1.5}, Step{30, 2, 1.5}, Step{60, 3, 2.5}}) {
    SCOPED_TRACE(step.level);
    LevelUp(step.experience);
    EXPECT_EQ(starts.back(), step.level);
    // Only the first level-up has its own wording; the later ones must go back to the text the
    // screen has kept.
    EXPECT_EQ(On<Label>("LevelUpLabel").text(),
              step.level == 1 ? "Your first promotion!" : screen->originalLevelUpLabelText);
    At(4.3);
    // Speed can be picked at all three level-ups because its table has three steps.
    Tap("SpeedButton");
    WaitFor("BonusCashRoot", 3);
    Tap("CollectButton");
    EXPECT_NEAR(WaitFor("TouchToContinue", 4), step.toContinue, 0.1);
    // The counter must stay at zero through levels 1 and 2 and read exactly one at level 3.
    EXPECT_EQ(backend.rateUsPopups, step.level == 3 ? 1 : 0);
    Tap("Banner");
  }
  EXPECT_EQ(ends, 3);
  // Three bonuses on top of the start make 500 + 3 x 1250 = 4250; the free upgrades took nothing.
  EXPECT_EQ(Money(), kStartMoney + 3 * kBonus);
}

}  // namespace
}  // namespace ps::test
