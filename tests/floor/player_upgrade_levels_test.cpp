/*
 * Runs a real PlayerUpgradeManager over a real GameSaver and DataHandler in a temporary directory,
 * to pin how the three upgrade levels are saved, loaded, clamped and reported. SetUp brings up the
 * hub and both stores; a test may then plant saved text or change the tables before it calls
 * Manager(), because the manager takes its levels from the store as it starts. The shared stats
 * object carries both the tables and the record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "floor/player_upgrade_manager.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/mission_manager.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// Row i costs 100 * (i + 1), so Rows(3) is priced 100, 200, 300. The count is also the highest
// level the table allows.
std::vector<UpgradeLevelData> Rows(int count) {
  std::vector<UpgradeLevelData> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)].price2 = Price::Absolute(100 * (i + 1));
  return rows;
}

class PlayerUpgradeLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    data = &world.CreateObject("data").AddComponent<DataHandler>();
    saver = &world.CreateObject("saver").AddComponent<GameSaver>();
    world.EndBatch();
    // The sender is static and captures this fixture, so TearDown has to clear it; left in place,
    // it would point at a destroyed test.
    PublisherLink::SetBuyEventSender([this](const std::string& text) { buys.push_back(text); });
    Hub::on(HubEvent::PlayerUpgraded, HubListener(nullptr, 1, [this](const HubPayload&) { ++upgradedEvents; }));
    stats->saveDataId = "player";
    stats->speedUpgradesData = Rows(2);
    stats->stackSizeUpgradesData = Rows(4);
    stats->stackingSpeedUpgradesData = Rows(3);
  }
  void TearDown() override { PublisherLink::SetBuyEventSender({}); }

  // Callers read levels straight after the return without running a frame, so stats is assigned
  // before the batch ends.
  PlayerUpgradeManager& Manager(bool withMissions = false) {
    world.BeginBatch();
    if (withMissions) {
      missions = &world.CreateObject("missions").AddComponent<MissionManager>();
      // The order here fixes the indexes the tests use: 0 is speed, 1 stack size, 2 stacking
      // speed.
      for (MissionType type :
           {MissionType::UpgradeSpeed, MissionType::UpgradeStackSize, MissionType::UpgradeStackingSpeed}) {
        MissionTracker tracker;
        tracker.missionItem.missionType = type;
        missions->persistingTrackers.push_back(tracker);
      }
    }
    auto& manager = world.CreateObject("upgrades").AddComponent<PlayerUpgradeManager>();
    manager.stats = stats;
    world.EndBatch();
    return manager;
  }
  // Null until something is saved. The key is "v3-" plus the id set in SetUp, so it does not
  // follow a test that changes saveDataId.
  const std::string* Saved() const { return saver->GetData("v3-player"); }

  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path()}};
  DataHandler* data = nullptr;
  GameSaver* saver = nullptr;
  MissionManager* missions = nullptr;
  std::shared_ptr<PlayerUpgradeStats> stats = std::make_shared<PlayerUpgradeStats>();
  std::vector<std::string> buys;
  int upgradedEvents = 0;
};

TEST_F(PlayerUpgradeLevelsTest, EveryUpgradeSavesTheRecordAtOnceInItsJsonForm) {
  PlayerUpgradeManager& manager = Manager();
  EXPECT_EQ(Saved(), nullptr) << "nothing is written before the first change";
  manager.UpgradeSpeedAction(false);
  manager.UpgradeSpeedAction(false);
  manager.UpgradeStackingSpeedAction(false);
  stats->SetLastVisitedInLevel(3);
  ASSERT_NE(Saved(), nullptr);
  EXPECT_EQ(*Saved(), R"({"speedUpgrades":2,"stackSizeUpgrades":0,"stackingSpeedUpgrades":1,"lastVisitedInLevel":3})");

  // The next scene's manager reads it back into its rows.
  auto again = std::make_shared<PlayerUpgradeStats>(*stats);
  // The copy keeps the tables but loses the levels, so the values below have to come from the
  // saver.
  again->savedData = {};
  stats = again;
  PlayerUpgradeManager& next = Manager();
  EXPECT_EQ(next.GetButtonDatas()[0].levelIndex, 2);
  EXPECT_EQ(next.GetButtonDatas()[1].levelIndex, 0);
  EXPECT_EQ(next.GetButtonDatas()[2].levelIndex, 1);
  EXPECT_EQ(next.GetButtonDatas()[2].levels.size(), 3u);
  EXPECT_EQ(stats->GetLastVisitedInLevel(), 3);
}

// The typed levels count only beside an older record that parses and has its lastVisitedInLevel
// key: they then give 2, 1, 3 with visit 4. With damaged text, a missing key or no record, the
// same typed levels are ignored.
TEST_F(PlayerUpgradeLevelsTest, AnOlderSaveLoadsItsVisitAndTheTypedStoreLevelsOrStartsFromZeros) {
  const struct {
    const char* name;
    const char* legacy;  // under the bare id; nullptr: none
    bool typedLevels;    // the typed store holds the three levels 2, 1, 3
    PlayerUpgradesSavedData expected;
  } cases[] = {
      {"legacy with levels", R"({"lastVisitedInLevel":4})", true, {2, 1, 3, 4}},
      {"legacy without levels", R"({"lastVisitedInLevel":4})", false, {0, 0, 0, 0}},
      {"damaged legacy", R"({"lastVisitedIn)", true, {0, 0, 0, 0}},
      {"legacy without its key", R"({"visited":4})", true, {0, 0, 0, 0}},
      {"nothing saved", nullptr, true, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stats->saveDataId = std::string("old-") + c.name;
    stats->savedData = {};
    if (c.legacy) saver->SetData(stats->saveDataId, c.legacy);
    if (c.typedLevels) {
      data->SetData(DataType::PlayerSpeedLevel, 2);
      data->SetData(DataType::PlayerStackSizeLevel, 1);
      data->SetData(DataType::PlayerStackingSpeedLevel, 3);
    } else {
      // Clears the 2, 1, 3 left by the case before, which would otherwise be loaded here.
      data->ResetData();
    }
    stats->Initialize();
    EXPECT_EQ(stats->GetSpeedUpgrades(), c.expected.speedUpgrades);
    EXPECT_EQ(stats->GetStackSizeUpgrades(), c.expected.stackSizeUpgrades);
    EXPECT_EQ(stats->GetStackingSpeedUpgrades(), c.expected.stackingSpeedUpgrades);
    EXPECT_EQ(stats->GetLastVisitedInLevel(), c.expected.lastVisitedInLevel);
  }

  // A versioned record wins over the older one.
  saver->SetData("both", R"({"lastVisitedInLevel":9})");
  // Speed must read 1 from this record although the last case wrote 2 to the typed store, and the
  // visit 2 rather than the older 9.
  saver->SetData("v3-both",
                 R"({"speedUpgrades":1,"stackSizeUpgrades":0,"stackingSpeedUpgrades":0,"lastVisitedInLevel":2})");
  stats->saveDataId = "both";
  stats->Initialize();
  EXPECT_EQ(stats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(stats->GetLastVisitedInLevel(), 2);
}

// A level counts the rows bought, so the range is 0 to the row count inclusive: 9 against 2 rows
// becomes 2, -3 becomes 0, and 3 against 3 rows stays 3, meaning fully upgraded.
TEST_F(PlayerUpgradeLevelsTest, SavedLevelsOutsideTheTablesAreBroughtBackInside) {
  // The tables have 2, 4 and 3 rows.
  saver->SetData("v3-edited",
                 R"({"speedUpgrades":9,"stackSizeUpgrades":-3,"stackingSpeedUpgrades":3,"lastVisitedInLevel":1})");
  stats->saveDataId = "edited";
  PlayerUpgradeManager& manager = Manager();
  EXPECT_EQ(manager.GetButtonDatas()[0].levelIndex, 2);
  EXPECT_EQ(manager.GetButtonDatas()[1].levelIndex, 0);
  EXPECT_EQ(manager.GetButtonDatas()[2].levelIndex, 3);
}

TEST_F(PlayerUpgradeLevelsTest, AnUpgradeReportsItsMissionSendsItsBuyEventAndRaisesTheHubEvent) {
  stats->savedData.stackSizeUpgrades = 3;
  saver->SetData("v3-player",
                 R"({"speedUpgrades":0,"stackSizeUpgrades":3,"stackingSpeedUpgrades":0,"lastVisitedInLevel":0})");
  PlayerUpgradeManager& manager = Manager(true);
  manager.UpgradeSpeedAction(false);
  manager.UpgradeStackSizeAction(true);
  manager.UpgradeStackingSpeedAction(false);
  // The number sent is the level reached plus one: speed goes from 0 to 1 and sends 2, stack size
  // from 3 to 4 and sends 5. Passing true adds the Promotion part.
  EXPECT_EQ(buys,
            (std::vector<std::string>{"Player-Speed-2", "Player-StackSize-Promotion-5", "Player-StackingSpeed-2"}));
  EXPECT_EQ(upgradedEvents, 3);
  EXPECT_EQ(missions->persistingTrackers[0].currentValue, 1) << "speed reached level 1";
  EXPECT_EQ(missions->persistingTrackers[1].currentValue, 4) << "stack size reached level 4";
  EXPECT_EQ(missions->persistingTrackers[2].currentValue, 1);
}

// The fraction is level over row count, so one upgrade gives 1 / 2 for speed and 1 / 4 for stack
// size. A table with no rows reads 1, as nothing is left to buy.
TEST_F(PlayerUpgradeLevelsTest, EachKindsFractionReachesOneAtItsOwnLastRowAndAnEmptyTableIsWhole) {
  stats->stackingSpeedUpgradesData.clear();
  PlayerUpgradeManager& manager = Manager();  // no mission manager, no publisher: upgrades still happen
  PublisherLink::SetBuyEventSender({});
  EXPECT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::Speed), 0);
  EXPECT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::StackingSpeed), 1);
  manager.UpgradeSpeedAction(false);
  manager.UpgradeStackSizeAction(false);
  EXPECT_FLOAT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::Speed), 0.5f);
  EXPECT_FLOAT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::StackSize), 0.25f);
  manager.UpgradeSpeedAction(true);  // a level-up gift, with the menu never opened
  EXPECT_EQ(upgradedEvents, 3);
  EXPECT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::Speed), 1) << "two rows of two";
  EXPECT_FLOAT_EQ(manager.UpgradeFraction(PlayerUpgradeKind::StackSize), 0.25f) << "one of four";
  EXPECT_EQ(stats->GetSpeedUpgrades(), 2);
}

}  // namespace
}  // namespace ps
