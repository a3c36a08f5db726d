// The upgrade station's menu over the real HUD: buying with money and by advert, the rows' states, the dot over
// the station, and the held camera focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_handler.h"
#include "ads/pelwick_handler.h"
#include "ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/camera/virtual_camera.h"
#include "engine/feedback/feedback_player.h"
#include "engine/ui/button.h"
#include "floor/enter_zone.h"
#include "floor/player_upgrade_manager.h"
#include "floor/publisher_link.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/mission_manager.h"
#include "scenes/kit/upgrade_station.h"
#include "ui/ads_button.h"
#include "ui/hud_fixture.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

// The prices decide the number of rows; a row without an entry in levels needs level 0. Rows({100,
// 200}, {0, 2}) opens its first row from the start and its second at level 2.
std::vector<UpgradeLevelData> Rows(std::vector<int64_t> prices, std::vector<int32_t> levels = {}) {
  std::vector<UpgradeLevelData> rows(prices.size());
  for (size_t i = 0; i < prices.size(); ++i) {
    rows[i].price2 = Price::Absolute(prices[i]);
    rows[i].levelNeeded = i < levels.size() ? levels[i] : 0;
  }
  return rows;
}

// SetUp builds the HUD and the tables, and each test then makes its own station, so a test can
// still change the tables or plant a saved record first. Clicks and events are raised directly on
// the objects, and the frames run in between let the menu catch up.
class PlayerUpgradeMenuTest : public HudTest {
 protected:
  void SetUp() override {
    RXPBridge::ResetForTests();
    // The bridge is static and is handed the address of a fixture member, so TearDown resets it
    // before the backend goes away.
    RXPBridge::Install(&backend);
    // The money held lies between 1,900 and 1,999 on purpose: the first speed row can be bought at
    // its shown price but not at its exact one.
    Build(1950);
    Hub::on(HubEvent::BuyNotEnoughMoney, HubListener(nullptr, 90, [this](const HubPayload&) { ++refusals; }));
    // Entering and leaving push into the same list, so its order shows which came first and its
    // length shows that neither was raised twice.
    Hub::on(HubEvent::EnterFocusCamera, HubListener(nullptr, 91, [this](const HubPayload& p) {
              focusCameras.push_back(PayloadObject<VirtualCamera>(p));
            }));
    Hub::on(HubEvent::ExitFocusCamera, HubListener(nullptr, 92, [this](const HubPayload& p) {
              focusCameras.push_back(PayloadObject<VirtualCamera>(p));
            }));
    upgradeStats->saveDataId = "menuUpgrades";
    upgradeStats->speedUpgradesData = Rows({1999, 5000, 9000});
    upgradeStats->stackSizeUpgradesData = Rows({100, 200}, {0, 2});
    upgradeStats->stackingSpeedUpgradesData = Rows({300}, {1});
  }
  void TearDown() override { RXPBridge::ResetForTests(); }

  // The station, after the HUD, as a restaurant's floor plan places it.
  PlayerUpgradeManager& Station(bool adverts = false) {
    world.BeginBatch();
    if (adverts) {
      world.CreateObject("ads").AddComponent<AdsHandler>();
      world.CreateObject("publisher").AddComponent<PelwickHandler>().useAlways = true;
    }
    missions = &world.CreateObject("missions").AddComponent<MissionManager>();
    // Tracker 0 is speed and tracker 1 stack size; stacking speed has none in this fixture.
    for (MissionType type : {MissionType::UpgradeSpeed, MissionType::UpgradeStackSize}) {
      MissionTracker tracker;
      tracker.missionItem.missionType = type;
      missions->persistingTrackers.push_back(tracker);
    }
    camera = &world.CreateObject("camera").AddComponent<VirtualCamera>();
    GameObject& dot = world.CreateObject("dot");
    station = &world.CreateObject("station").AddComponent<PlayerUpgradeManager>();
    station->stats = upgradeStats;
    station->focusCamera = *camera;
    station->notificationDot = dot;
    station->OnEnterEvent.Add(nullptr, [this] { ++entered; });
    station->OnExitEvent.Add(nullptr, [this] { ++exited; });
    world.EndBatch();
    // The station gets its frames before it is returned, so tests can read labels, the dot and the
    // missions without opening the menu.
    Frames(2);
    return *station;
  }
  // Enters the station directly; the test of the built station goes through its pad instead.
  void Open() {
    station->OnEnter();
    Frames(2);
  }
  // Rows are in a fixed order: 0 speed, 1 stack size, 2 stacking speed.
  ButtonStateData& Row(int i) { return station->GetButtonDatas()[static_cast<size_t>(i)]; }
  // An element counts as shown when it and all its ancestors are displayed, so a visible button
  // inside a closed menu is not shown. An empty reference skips the loop and gives false.
  static bool Shown(const Ref<UiElement>& e) {
    for (const UiElement* p = e.Get(); p; p = p->parent())
      if (!p->displayed()) return false;
    return e.Get() != nullptr;
  }
  void Refresh() { Frames(1); }  // styles are resolved in the frame
  // What a row shows, as one word.
  std::string State(int i) {
    // Without this frame the checks below would read the styles from before the last click or
    // event.
    Refresh();
    ButtonStateData& r = Row(i);
    std::string s;
    if (Shown(r.checkMark)) s += "max ";
    if (Shown(r.spinner)) s += "spin ";
    if (Shown(r.moreExperienceNeeded)) s += "locked ";
    // The disabled look of the money button is left out of the word, so a row that is too dear
    // still reads "money ads".
    if (Shown(r.moneyButton)) s += "money ";
    if (Shown(r.adsButton)) s += "ads ";
    // Each word brings a trailing space, and the last one is cut off: "money ads " becomes "money
    // ads".
    return s.empty() ? s : s.substr(0, s.size() - 1);
  }
  bool DotLit() { return station->notificationDot->activeSelf(); }
  // Sets the level in the player's stats, then raises the event by hand, since the station looks
  // at its rows and dot again on LevelUpEnd. The level comes first here but second in
  // SetExperience.
  void ReachLevel(int32_t level, int32_t experience) {
    stats->SetExperience(experience, level, "Cook");
    Hub::emit(HubEvent::LevelUpEnd);
  }

  ScriptedAdsBackend backend;
  std::shared_ptr<PlayerUpgradeStats> upgradeStats = std::make_shared<PlayerUpgradeStats>();
  PlayerUpgradeManager* station = nullptr;
  MissionManager* missions = nullptr;
  VirtualCamera* camera = nullptr;
  std::vector<VirtualCamera*> focusCameras;
  int refusals = 0, entered = 0, exited = 0;
};

TEST_F(PlayerUpgradeMenuTest, MoneyPaysThePriceAsShownAndIsRefusedWhenShort) {
  Station();
  Open();
  EXPECT_EQ(Row(0).priceLabel->text(), "1.9K");
  EXPECT_TRUE(Shown(Row(0).moneyButtonDisabled)) << "1,999 is above the 1,950 held";
  EXPECT_EQ(Row(0).levelLabel->text(), "Level 1");

  // 1.9K stands for 1,900, and 1,950 - 1,900 leaves 50. Charging the exact 1,999 would have been
  // refused.
  Row(0).moneyButton->clicked();
  EXPECT_EQ(Money(), 50) << "the shown 1.9K is what is paid";
  EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(State(0), "spin");
  EXPECT_EQ(Row(0).levelLabel->text(), "Level 2");
  Seconds(0.8);
  EXPECT_EQ(State(0), "money ads") << "the row comes back after its spin";
  EXPECT_EQ(Row(0).priceLabel->text(), "5K");

  // The second row costs 5,000 against the 50 left: the refusal is announced once, and neither
  // money nor level moves.
  Row(0).moneyButton->clicked();
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(State(0), "money ads");
}

// A row has three ways to stand: open, locked until the player's level reaches levelNeeded, or
// maxed when its level equals its row count. Stack size passes from open to locked after one
// purchase, while stacking speed goes from locked to open to maxed.
TEST_F(PlayerUpgradeMenuTest, EachRowIsMaxedOnItsOwnAndALockedRowWaitsForItsLevel) {
  Station();
  Open();
  EXPECT_EQ(State(1), "money ads");
  EXPECT_EQ(State(2), "locked") << "stacking speed opens at level 1";

  Row(1).moneyButton->clicked();  // 100
  Seconds(0.8);
  EXPECT_EQ(State(1), "locked") << "its second row needs level 2";
  ReachLevel(2, 30);
  EXPECT_EQ(State(1), "money ads");
  EXPECT_EQ(State(2), "money ads");

  Row(2).moneyButton->clicked();  // 300, its only row
  EXPECT_EQ(State(2), "max") << "the last row shows its check mark at once, with no spin";
  EXPECT_EQ(Row(2).levelLabel->text(), "Level 2 - MAX");
  EXPECT_EQ(State(1), "money ads") << "the other rows go on";
  EXPECT_EQ(State(0), "money ads");
  EXPECT_EQ(Money(), 1950 - 100 - 300);
}

TEST_F(PlayerUpgradeMenuTest, AnAdvertGrantsOnlyWhenItWasWatched) {
  Station(true);
  Open();
  Row(0).adsButton->clicked();
  ASSERT_TRUE(backend.pendingRewarded);
  EXPECT_EQ(backend.placements.back(), "upgrade");
  // Closed without the reward: the level stays at 0 and the row can be used again at once, which
  // the second click relies on.
  backend.CloseRewarded(false);
  EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), 0);
  EXPECT_EQ(State(0), "money ads");

  Row(0).adsButton->clicked();
  Frames(3);  // the advert's answer comes frames later
  backend.CloseRewarded(true);
  EXPECT_EQ(upgradeStats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(Money(), 1950) << "nothing is charged";
  EXPECT_EQ(State(0), "spin");
}

TEST_F(PlayerUpgradeMenuTest, AnAdvertThatEndsAfterTheLastRowWasBoughtGrantsNothingMore) {
  Station(true);
  // The single stacking speed row needs level 1, so it would be locked without this.
  ReachLevel(1, 10);
  Open();
  Row(2).adsButton->clicked();
  Row(2).moneyButton->clicked();  // bought while the advert plays
  EXPECT_EQ(upgradeStats->GetStackingSpeedUpgrades(), 1);
  // The level is already 1 of 1 when the reward arrives, so the grant has to check the table again
  // at that moment and not just when the advert was started.
  backend.CloseRewarded(true);
  EXPECT_EQ(upgradeStats->GetStackingSpeedUpgrades(), 1) << "never beyond the table";
  EXPECT_EQ(State(2), "max");
}

// The dot lights when a row's next purchase needs more than the level of the last visit but no
// more than the current level. At level 1 stacking speed needs 1, above the visit at 0; at level 2
// stack size needs 2, above the visit at 1; at level 3 no row needs 3.
TEST_F(PlayerUpgradeMenuTest, TheDotLightsForAPurchaseALevelUnlockedSinceTheLastVisit) {
  Station();
  EXPECT_FALSE(DotLit()) << "level 0: every open row was there at the last visit";
  ReachLevel(1, 10);
  EXPECT_TRUE(DotLit()) << "stacking speed opened at level 1";
  Open();
  EXPECT_FALSE(DotLit()) << "seen";
  EXPECT_EQ(upgradeStats->GetLastVisitedInLevel(), 1);
  station->ExitMenu();
  // The signal is raised directly, so the purchase goes through although the menu is closed. It is
  // what brings up the row that needs level 2.
  Row(1).moneyButton->clicked();  // the next stack size row needs level 2
  ReachLevel(2, 30);
  EXPECT_TRUE(DotLit());
  Open();
  station->ExitMenu();
  ReachLevel(3, 60);
  EXPECT_FALSE(DotLit()) << "level 3 unlocks nothing new";
}

TEST_F(PlayerUpgradeMenuTest, TheMenuHoldsTheFocusUntilDoneAndAnEndedSpinWaitsForTheNextOpening) {
  Station();
  EXPECT_FALSE(El("UpgradeMenu").displayed());
  Open();
  EXPECT_TRUE(station->inUse);
  EXPECT_TRUE(El("UpgradeMenu").displayed());
  EXPECT_TRUE(FocusHandler::IsHolding(station->focusId));
  EXPECT_TRUE(ViewHandler::Instance()->IsOpen(PlayerUpgradeManager::kViewName));
  EXPECT_EQ(entered, 1);

  // Starts a spin and closes the menu before it ends, to set up the checks after the wait.
  Row(0).moneyButton->clicked();
  El<UiElement>("UpgradeMenu").Q<Button>("DoneButton")->clicked();
  Frames(2);
  EXPECT_FALSE(station->inUse);
  EXPECT_FALSE(El("UpgradeMenu").displayed());
  EXPECT_FALSE(FocusHandler::IsHolding(station->focusId));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(PlayerUpgradeManager::kViewName));
  EXPECT_EQ(exited, 1);
  EXPECT_EQ(focusCameras, (std::vector<VirtualCamera*>{camera, camera})) << "entered, then left";

  Seconds(1);
  EXPECT_FALSE(Row(0).spinning);
  // Asks the button itself, because Shown would be false for any element of a closed menu and
  // prove nothing.
  EXPECT_FALSE(Row(0).moneyButton->displayed()) << "not redrawn while closed";
  Open();
  EXPECT_EQ(State(0), "money ads");
  EXPECT_TRUE(FocusHandler::IsHolding(station->focusId));
}

TEST_F(PlayerUpgradeMenuTest, TheStartReportsTheSavedLevelsToTheMissions) {
  upgradeStats->speedUpgradesData = Rows({10, 20, 30});
  // Has to be stored before Station(), which loads the record as the station starts. Speed level 2
  // is then reported as 2 and labelled "Level 3", one above the stored level.
  GameSaver::Instance()->SetData(
      "v3-menuUpgrades",
      R"({"speedUpgrades":2,"stackSizeUpgrades":1,"stackingSpeedUpgrades":0,"lastVisitedInLevel":0})");
  Station();
  EXPECT_EQ(missions->persistingTrackers[0].currentValue, 2);
  EXPECT_EQ(missions->persistingTrackers[1].currentValue, 1);
  EXPECT_EQ(Row(0).levelLabel->text(), "Level 3");
}

TEST_F(PlayerUpgradeMenuTest, TheBuiltStationsPadOpensTheMenuAndEveryUpgradePlaysItsFeedback) {
  world.BeginBatch();
  // This station is not the fixture's, whose pointer stays null here, so Open, Row and State
  // cannot be used and the test works on the returned reference.
  PlayerUpgradeManager& built = kit::UpgradeStation(world, {.position = {4, 0, 2}, .yaw = 180}, nullptr);
  world.EndBatch();
  Frames(2);
  ASSERT_NE(built.stats, nullptr);
  EXPECT_EQ(built.stats->GetSaveDataId(), "TutorialPlayerUpgrades");
  EXPECT_EQ(built.GetButtonDatas()[0].levels.size(), 5u) << "the default table";
  EXPECT_GT(built.GetButtonDatas()[0].levels[0].price2.resolvedValue, 0) << "prices resolved";
  ASSERT_NE(built.notificationDot.Get(), nullptr);
  EXPECT_FALSE(built.notificationDot->activeSelf());

  EnterZone* pad = kit::UpgradeStationPad(built);
  ASSERT_NE(pad, nullptr);
  pad->Enter();
  Frames(2);
  EXPECT_TRUE(built.inUse);
  EXPECT_TRUE(El("UpgradeMenu").displayed());
  built.GetButtonDatas()[0].moneyButton->clicked();
  EXPECT_EQ(built.stats->GetSpeedUpgrades(), 1);
  EXPECT_TRUE(built.upgradeFeedback->IsPlaying());
}

TEST_F(PlayerUpgradeMenuTest, EachRestaurantsBuiltStationKeepsItsOwnUpgrades) {
  ASSERT_NE(GameHandler::Instance(), nullptr);
  // Set before the station is built, because the save id is made from the restaurant type.
  GameHandler::Instance()->restaurantType = RestaurantType::Sushi;
  world.BeginBatch();
  PlayerUpgradeManager& built = kit::UpgradeStation(world, {.position = {4, 0, 2}}, nullptr);
  world.EndBatch();
  Frames(2);
  EXPECT_EQ(built.stats->GetSaveDataId(), "SushiPlayerUpgrades");
  built.UpgradeSpeedAction(false);
  EXPECT_NE(GameSaver::Instance()->GetData("v3-SushiPlayerUpgrades"), nullptr);
  EXPECT_EQ(GameSaver::Instance()->GetData("v3-PlayerUpgrades"), nullptr) << "no record shared by all restaurants";
}

}  // namespace
}  // namespace ps::test
