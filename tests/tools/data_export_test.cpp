// The balance export's text, section by section, from small tables; the files it writes; and the locked
// rooms and seats it finds in a scene.
#include "tools/data_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/experience_lock.h"
#include "floor/locked_room.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

UpgradeLevelData Row(int64_t price, int32_t level) { return {Price::Absolute(price), level}; }

TransformerUpgradeData Machine(int64_t price, float duration) {
  TransformerUpgradeData row;
  row.price2 = Price::Absolute(price);
  row.baseDuration = duration;
  return row;
}

template <class Stats, class RowT>
std::shared_ptr<Stats> Table(std::vector<RowT> rows) {
  auto stats = std::make_shared<Stats>();
  stats->upgradeData = std::move(rows);
  return stats;
}

// A file that cannot be opened reads as an empty string, so a missing export shows up as a text
// mismatch in the caller's check. Binary mode keeps line ends exactly as written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataExportTest : public ::testing::Test {
 protected:
  // The shared start is one speed row, two capacity rows and a third upgrade table left empty,
  // with no desks, machines or sources.
  void SetUp() override {
    exporter = &world.CreateObject("DataExport").AddComponent<DataExport>();
    exporter->fileName = "Diner";
    exporter->projectFolder = folder.path();
    auto upgrades = std::make_shared<PlayerUpgradeStats>();
    upgrades->speedUpgradesData = {Row(150, 0)};
    upgrades->stackSizeUpgradesData = {Row(350, 1), Row(1200, 3)};
    exporter->playerUpgradeStats = upgrades;
    auto levels = std::make_shared<CommonLevelStats>();
    // Prices and rewards built without Absolute are multiplied by these modifiers: a room priced
    // 10 comes out at 300, an income of 2 at 60.
    levels->statsData.priceModifier = 30;
    levels->statsData.rewardModifier = 30;
    levels->statsData.incomePerMinute2 = {Reward(2.0f), Reward(1000.0f / 300.0f)};
    exporter->commonLevelStats = levels;
  }

  // Declared before the world, which takes its path, so the folder is also removed last.
  TempDir folder;
  World world{WorldConfig{.dataDir = folder.path()}};
  DataExport* exporter = nullptr;
};

TEST_F(DataExportTest, PlayerUpgradesListLevelThenPriceUnderOneHeaderPerTable) {
  EXPECT_EQ(exporter->PlayerUpgradeText(),
            "PlayerUpgradeData\n"
            "Name;Level;Price;\nSpeed;0;150;\n\n"
            "Name;Level;Price;\nCapacity;1;350;\nCapacity;3;1.2K;\n\n"
            "Name;Level;Price;\n\n");
}

TEST_F(DataExportTest, HiringListsPriceThenLevelAndIsEmptyWithoutDesks) {
  // With no desks there is no title either, unlike the machine sections below, which print title
  // and header when empty.
  EXPECT_EQ(exporter->HiringText(), "");
  auto desk = std::make_shared<HiringStats>();
  desk->hiringData = {Row(150, 0), Row(350, 2)};
  desk->speedData = {Row(1200, 4)};
  exporter->hiringStats = {{"Waiters", desk}};
  EXPECT_EQ(exporter->HiringText(),
            "Waiters\n"
            "Hire\nName;Price;Level;\nWaiters;150;0;\nWaiters;350;2;\n\n"
            "Capacity\nName;Price;Level;\n\n"
            "Speed\nName;Price;Level;\nWaiters;1.2K;4;\n"
            "\n\n\n");  // three empty lines close a desk
}

TEST_F(DataExportTest, MachineSectionsPrintEveryRowOfEveryItemAndTheirHeaderWhenEmpty) {
  struct Case {
    const char* title;
    std::function<std::string()> text;
    std::function<void()> fill;
  };
  const auto machines = [](std::vector<ExportDataItemMachine>& items) {
    items = {{"Tap", Table<ConveyorTransformerStats>(std::vector{Machine(150, 2), Machine(350, 0.5f)})},
             {"Second", Table<ConveyorTransformerStats>(std::vector{Machine(10, 1.25f)})}};
  };
  const std::vector<Case> cases = {
      {"Cooker", [&] { return exporter->CookerText(); },
       [&] {
         exporter->cookerStats = {{"Tap", Table<WorkerConveyorStats>(std::vector{Machine(150, 2), Machine(350, 0.5f)})},
                                  {"Second", Table<WorkerConveyorStats>(std::vector{Machine(10, 1.25f)})}};
       }},
      {"Dishwasher", [&] { return exporter->DishwasherText(); }, [&] { machines(exporter->dishwasherStats); }},
      {"Drinks", [&] { return exporter->DrinkText(); }, [&] { machines(exporter->drinkStats); }},
      {"Drinks", [&] { return exporter->DrinkText2(); }, [&] { machines(exporter->drinkStats2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string header = std::string(c.title) + "\nName;Price;Duration;\n";
    // Checked before filling. Both drinks sections carry the same title, and the first list is
    // already full when the second is found empty here, which shows that DrinkText2 reads its own
    // list.
    EXPECT_EQ(c.text(), header);
    c.fill();
    EXPECT_EQ(c.text(), header + "Tap;150;2;\nTap;350;0.5;\nSecond;10;1.25;\n");
  }
}

TEST_F(DataExportTest, SourcesPrintTheSameLevelOnEveryRow) {
  ConveyorSourceUpgradeData slow, fast;
  slow.price2 = Price::Absolute(0);
  slow.itemSpawnDelay = 1.5f;
  fast.price2 = Price::Absolute(2500);
  fast.itemSpawnDelay = 0.75f;
  exporter->foodSourceStats = {{"Tomato", Table<ConveyorSourceStats>(std::vector{slow, fast})}};
  // The level comes from this one exporter field rather than from the rows, so both lines show 7.
  exporter->sourceLevel = 7;
  EXPECT_EQ(exporter->SourceText(), "Sources\nName;Level;Price;Interval;\nTomato;7;0;1.5;\nTomato;7;2.5K;0.75;\n");
}

TEST_F(DataExportTest, IdleIncomeIsResolvedWithTheRewardModifierAndTheAssetKeepsItsRows) {
  // 1000 a minute is 3.3333333 units, 99.99999 at 30, rounded down to 99.
  EXPECT_EQ(exporter->IdleIncomeText(), "IdleIncome\nLevel;Income;\n0;60;\n1;99;\n");
  // Resolving must not write back to the asset, which is shared: its row still holds the
  // unresolved -1 after the text was made.
  EXPECT_EQ(exporter->commonLevelStats->statsData.incomePerMinute2[0].resolvedValue, -1);
}

TEST_F(DataExportTest, AllJoinsTheEightSectionsAndLeavesTheIdleIncomeAloneInItsFolder) {
  const std::string all = exporter->ExportAll();
  const std::string gap = "\n\n\n";
  // The hiring section is empty here but keeps its place, so the gaps on its two sides meet as six
  // line breaks.
  EXPECT_EQ(all, exporter->PlayerUpgradeText() + gap + exporter->HiringText() + gap + exporter->CookerText() + gap +
                     exporter->DishwasherText() + gap + exporter->SourceText() + gap + exporter->DrinkText() + gap +
                     exporter->DrinkText2() + gap + exporter->IdleIncomeText());
  EXPECT_EQ(ReadFile(fs::path(folder.path()) / "Assets" / "Diner.csv"), all);
  EXPECT_EQ(ReadFile(fs::path(folder.path()) / "DataExport" / "Diner.csv"), exporter->IdleIncomeText());
  // One section alone replaces the whole file.
  exporter->ExportCookerData();
  EXPECT_EQ(ReadFile(fs::path(folder.path()) / "Assets" / "Diner.csv"), "Cooker\nName;Price;Duration;\n");
}

TEST_F(DataExportTest, AFileThatCannotBeWrittenStopsTheExportAndLeavesWhatWasWritten) {
  // A plain file takes the folder's path, so the folder cannot be created. The temporary stream
  // closes at the end of the statement, before the export runs.
  std::ofstream(fs::path(folder.path()) / "DataExport") << "a file where the folder should be";
  EXPECT_THROW(exporter->ExportAll(), std::runtime_error);
  // The first seven sections wrote the assets file before the idle income failed.
  EXPECT_EQ(ReadFile(fs::path(folder.path()) / "Assets" / "Diner.csv"), exporter->DrinkText2());
}

TEST_F(DataExportTest, MissingStatAssetsStopTheirSection) {
  exporter->commonLevelStats.reset();
  exporter->playerUpgradeStats.reset();
  exporter->cookerStats = {{"Empty", nullptr}};
  EXPECT_THROW(exporter->IdleIncomeText(), std::runtime_error);
  EXPECT_THROW(exporter->PlayerUpgradeText(), std::runtime_error);
  EXPECT_THROW(exporter->CookerText(), std::runtime_error);
  // The scene has no locked room, yet the missing stats must still throw rather than give a bare
  // header.
  EXPECT_THROW(exporter->LockedRoomsText(), std::runtime_error);
}

// Pads stand inside the group a level lock reveals, and seats inside the room a pad buys, as the scenes build
// them.
class DataExportSceneTest : public DataExportTest {
 protected:
  // The pad and the contents are separate objects: a lock on `offer` reveals the pad, and the
  // pad's purchase reveals the contents.
  LockedRoom& Room(const std::string& id, float relativePrice, Transform* offer = nullptr) {
    world.BeginBatch();
    GameObject& contents = world.CreateObject(id + "Room");
    GameObject& pad = world.CreateObject(id + "Pad", offer);
    auto& room = pad.AddComponent<LockedRoom>();
    room.saveDataID = id;
    room.originalPrice2 = Price(relativePrice);
    room.toEnableWithScaleUp = {contents};
    world.EndBatch();
    return room;
  }
  void LevelLock(GameObject& reveals, int32_t level) {
    world.BeginBatch();
    auto& lock = world.CreateObject("LevelLock").AddComponent<ExperienceLock>();
    lock.levelToUnlock = level;
    lock.toEnableWithScaleUp = {reveals};
    world.EndBatch();
  }
  // The location sits on a child of the table, so its room is two parents up; a null room leaves
  // the table at the top of the scene.
  void Seat(Vec3 at, BotLocationType type, Transform* room = nullptr) {
    GameObject& table = world.CreateObject("Table", room);
    GameObject& top = world.CreateObject("Top", &table.transform());
    top.transform().SetPosition(at);
    top.AddComponent<BotLocation>().type = type;
  }
};

TEST_F(DataExportSceneTest, LockedRoomsAreSortedByIdWithTheLevelTheirPadShowsUpAt) {
  GameObject& offer = world.CreateObject("Offer");
  Room("pizza", 12.34f, &offer.transform());  // 370.2 rounds down to 350
  Room("Bar", 40);
  Room("bakery", 1);
  // A lock at 3 prints as level 4; rooms under no lock print 1.
  LevelLock(offer, 3);
  // The order ignores case: bakery comes before Bar, which a plain byte comparison would turn
  // round, since capitals sort first.
  EXPECT_EQ(exporter->LockedRoomsText(), "LockedRooms\nName;Level;Price;\nbakery;1;30;\nBar;1;1.2K;\npizza;4;350;\n");
}

TEST_F(DataExportSceneTest, SeatsGoByXThenYWithTheRoomTheyComeWith) {
  LockedRoom& room = Room("Hall", 10);
  // Seats go under the contents object, not the pad, because buying the pad is what brings them.
  Transform& hall = room.toEnableWithScaleUp[0]->transform();
  Seat({4, 0, 1}, BotLocationType::Table, &hall);
  Seat({-2, 0, 5}, BotLocationType::BarTable);
  Seat({4, -1, 9}, BotLocationType::Table);
  // Seats outside a room take the first level and price 0; one in a room takes the second level
  // and the room's price, 10 x 30 = 300. At equal x the lower y goes first, so y -1 precedes y 0
  // although its z is larger.
  exporter->tablesLevel1 = 1;
  exporter->tablesLevel2 = 6;
  EXPECT_EQ(exporter->TablesText(),
            "Tables\nPosition;Type;Level;Price;\n"
            "-2,0,5;BarTable;1;0;\n"
            "4,-1,9;Table;1;0;\n"
            "4,0,1;Table;6;300;\n");
}

TEST(DataExportContains, ComparesEveryElement) {
  // 5 is the last element, so a search that stopped at the first would fail here.
  EXPECT_TRUE(DataExport::Contains(std::vector<int>{3, 5}, 5));
  EXPECT_FALSE(DataExport::Contains(std::vector<int>{3, 5}, 4));
  EXPECT_FALSE(DataExport::Contains(std::vector<int>{}, 0));
}

}  // namespace
}  // namespace ps
