// The developer menu in the settings: hidden until seven quick taps on the version line store developer mode,
// which then holds for later scenes; the build switch removes panel and gesture; the reset needs two taps
// within a second and restarts on an emptied game, which the next scene saves again; the money, experience and
// ticket buttons; and the buttons whose managers the scene lacks do nothing.
#include "progression/debug_ui.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/label.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/travel_fixture.h"

namespace ps::test {
namespace {

class DebugUITest : public TravelTest {
 protected:
  void OpenMenu() {
    pilot->Tap(El(SettingsUI::kOpenName));
    ASSERT_TRUE(Shown(SettingsUI::kRootName));
  }
  void TapVersion(int taps) {
    for (int i = 0; i < taps; ++i) pilot->Tap(El(DebugUI::kDeveloperModeName));
  }
  void DeveloperModeOn() {
    OpenMenu();
    TapVersion(DebugUI::kDeveloperModeTaps);
    ASSERT_TRUE(Shown(DebugUI::kRootName));
  }
  void Press(const char* button) { pilot->Tap(El(button)); }
  DataHandler& Data() { return *DataHandler::Instance(); }
  int64_t Money() { return Data().GetLong(DataType::Money); }
  bool Stored(DataType key) { return Data().GetBool(key); }
  // Experience as if earned before: the player stands at it when the menu opens.
  void StartAt(int32_t experience) {
    const ExperienceManager& xp = *ExperienceManager::Instance();
    GameHandler::Instance()->commonLevelStats->SetExperience(experience, xp.GetLevel(experience), "");
  }
};

TEST_F(DebugUITest, SevenQuickTapsOnTheVersionTurnDeveloperModeOnForGood) {
  Open();
  OpenMenu();
  EXPECT_FALSE(Shown(DebugUI::kRootName));
  TapVersion(DebugUI::kDeveloperModeTaps - 1);
  EXPECT_FALSE(Shown(DebugUI::kRootName));
  pilot->Wait(DebugUI::kDeveloperModeWindow + 0.1);
  TapVersion(1);
  EXPECT_FALSE(Shown(DebugUI::kRootName)) << "the earlier taps have run out of time";
  EXPECT_FALSE(Stored(DataType::DeveloperMode));
  TapVersion(DebugUI::kDeveloperModeTaps - 1);
  EXPECT_TRUE(Shown(DebugUI::kRootName));
  EXPECT_TRUE(Stored(DataType::DeveloperMode));
  TapVersion(3);
  EXPECT_TRUE(Shown(DebugUI::kRootName)) << "more taps change nothing";

  world->Shutdown();
  Open();
  OpenMenu();
  EXPECT_TRUE(Shown(DebugUI::kRootName)) << "the next scene shows the panel at once";
  const int64_t before = Money();
  Press(DebugUI::kAddMoneyName);
  EXPECT_EQ(Money(), before + DebugUI::kAddMoneyFallback) << "and its buttons work";
}

TEST_F(DebugUITest, TheBuildSwitchRemovesPanelAndGesture) {
  const TravelSetup hidden{.buildSettings = {.forceHideDebugMenu = true}};
  Open(hidden);
  OpenMenu();
  TapVersion(DebugUI::kDeveloperModeTaps * 2);
  EXPECT_FALSE(Shown(DebugUI::kRootName));
  EXPECT_FALSE(Stored(DataType::DeveloperMode)) << "the gesture is not armed";

  Data().SetData(DataType::DeveloperMode, true);
  world->Shutdown();
  Open(hidden);
  OpenMenu();
  EXPECT_FALSE(Shown(DebugUI::kRootName)) << "hidden also with developer mode stored";
  EXPECT_FALSE(El<Button>(DebugUI::kAddMoneyName).clicked) << "and no button is wired";
}

TEST_F(DebugUITest, TheResetNeedsTwoTapsWithinASecondAndRestartsOnAnEmptiedGame) {
  Open();
  DeveloperModeOn();
  Hub::emit(HubEvent::MoneyChange, int64_t{500});
  ExperienceManager::Instance()->AddExperience(5);  // kept by the level stats, which save at every teardown
  GameSaver::Instance()->SetData("testRecord", "1");
  GameHandler::Instance()->SaveData();
  const std::string record = dir.path() + "/" + GameSaver::KeytoPath("testRecord");
  ASSERT_TRUE(std::filesystem::exists(record));

  Press(DebugUI::kResetName);
  pilot->Wait(DebugUI::kResetArmedSeconds + 0.2);
  Press(DebugUI::kResetName);  // arms it again: the first tap has run out
  pilot->Wait(0.5);
  EXPECT_EQ(world->activeScene(), kTravelScene);
  EXPECT_EQ(Money(), 500);
  EXPECT_TRUE(Stored(DataType::DeveloperMode));
  EXPECT_TRUE(std::filesystem::exists(record));

  Press(DebugUI::kResetName);
  ASSERT_TRUE(pilot->RunUntil([&] { return world->activeScene() == kMainLoadingScene; }, 1));
  EXPECT_FALSE(std::filesystem::exists(record));

  // What the next scene reads: the initial values, none of the old scene's teardown.
  world->OpenSceneNow(kTravelScene);
  Frames(3);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(ExperienceManager::Instance()->GetExperience(), 0);
  EXPECT_FALSE(Stored(DataType::DeveloperMode));
  EXPECT_EQ(GameSaver::Instance()->GetData("testRecord"), nullptr);
  // And it saves again.
  Hub::emit(HubEvent::MoneyChange, int64_t{77});
  world->OpenSceneNow(kTravelScene);
  Frames(3);
  EXPECT_EQ(Money(), 77);
}

TEST_F(DebugUITest, TheMoneyAndTicketButtonsWithoutAnyIncome) {
  Open();
  DeveloperModeOn();
  Hub::emit(HubEvent::MoneyChange, int64_t{100});
  Press(DebugUI::kAddMoneyName);
  EXPECT_EQ(Money(), 140) << "no income: 40";
  Press(DebugUI::kRemoveMoneyName);
  EXPECT_EQ(Money(), 0);
  Press(DebugUI::kAddMoneyName);
  EXPECT_EQ(Money(), 40);
  const int32_t tickets = Data().GetInt(DataType::AdsTickets);
  Press(DebugUI::kAddAdsTicketsName);
  EXPECT_EQ(Data().GetInt(DataType::AdsTickets), tickets + 10);
}

TEST_F(DebugUITest, MoneyAndXPGivesAQuarterOfTheLevelPlusOneAndClosesTheMenuOnlyForALevelUp) {
  struct Case {
    int32_t experience;  // before the tap, in levels 100 apart
    int32_t gained;
    bool closes;
  };
  for (const Case c :
       {Case{0, 26, false}, Case{174, 26, false}, Case{175, 26, true}, Case{199, 26, true}, Case{300, 0, false}}) {
    SCOPED_TRACE(c.experience);
    Open({.folder = std::to_string(c.experience)});
    for (int i = 0; i < 4; ++i)
      ExperienceManager::Instance()->experienceData[static_cast<size_t>(i)].experienceNeeded = 100 * i;
    StartAt(c.experience);
    Hub::emit(HubEvent::MoneyChange, int64_t{1000});
    DeveloperModeOn();
    Press(DebugUI::kAddMoneyAndXPName);
    EXPECT_EQ(ExperienceManager::Instance()->GetExperience(), c.experience + c.gained);
    EXPECT_EQ(Money(), 1000 + 3 * c.gained);
    EXPECT_EQ(settings->IsOpen(), !c.closes);
    EXPECT_EQ(Data().GetLong(DataType::TotalMoneyCollectedWithExp), 0) << "only the finishing routine counts it";
  }
}

TEST_F(DebugUITest, ButtonsWhoseManagersTheSceneLacksOnlyRefreshTheirLabels) {
  Open();
  DeveloperModeOn();
  auto& forcedAds = El<Button>(DebugUI::kSwitchForcedAdsName);
  auto& booster = El<Button>(DebugUI::kPlayerBoosterName);
  EXPECT_EQ(forcedAds.text(), "Forced Ads: On");
  Data().SetData(DataType::ForcedAds, false);
  Press(DebugUI::kSwitchForcedAdsName);
  EXPECT_FALSE(Stored(DataType::ForcedAds)) << "no advert handler to switch";
  EXPECT_EQ(forcedAds.text(), "Forced Ads: Off");
  const std::string boosterText = booster.text();
  for (const char* button : {DebugUI::kPlayerBoosterName, DebugUI::kNewDailyQuestsName, DebugUI::kCompleteTutorialName})
    Press(button);
  EXPECT_EQ(booster.text(), boosterText);
  EXPECT_EQ(world->activeScene(), kTravelScene);
}

}  // namespace
}  // namespace ps::test
