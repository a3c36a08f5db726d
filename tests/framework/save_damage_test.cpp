// Every save file in turn is deleted, truncated or garbled, and every write in turn fails: the game always
// starts again, and loses nothing beyond the one file that was damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/files/files.h"
#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/timer.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// What a player's save holds, one value from each file.
struct Snapshot {
  // The defaults differ from the values that Played stores, so a field that was never filled in
  // does not pass for a kept one.
  int64_t money = 0;         // dataLong1.dat
  int32_t adsTickets = 0;    // dataInt1.dat
  std::string scene;         // dataString1.dat
  bool music = true;         // dataBool1.dat
  int32_t experience = 0;    // gs-v3-juiceBarLevels.json
  int64_t timerElapsed = 0;  // gs-timer-missions.json
};

class SaveDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir.path()); }

  // Opens the game's stores as a restaurant scene does, runs `play`, and quits in order.
  Snapshot Session(const std::function<void(World&)>& play = {}, std::function<bool(std::string_view)> fail = {}) {
    // The clock counts ten million ticks a second. The product is about 6.39e18, which still fits
    // a signed 64-bit number. clockSeconds stays 0 in these tests, so every session opens at the
    // same moment.
    auto ticks = std::make_shared<int64_t>(639000000000LL * 10'000'000LL + clockSeconds * 10'000'000LL);
    World world({.clock = WallClock::Fixed(ticks), .dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    // Set before any object exists, so writes made during startup pass through the hook as well.
    // The default, an empty function, fails nothing.
    world.Get<Files>().failWrite = std::move(fail);
    auto stats = std::make_shared<CommonLevelStats>();
    // This id is what names the file gs-v3-juiceBarLevels.json, which Holds lists for the
    // experience field.
    stats->saveDataId = "juiceBarLevels";
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    world.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
    world.EndBatch();
    for (int i = 0; i < 3; ++i) world.Frame(0.05);
    Timer timer(world, "missions", true);
    if (play) play(world);
    // The timer hands its state over explicitly, ahead of the last frame and the shutdown. It has
    // to happen while the GameSaver is still alive.
    timer.Save();
    world.Frame(0.05);
    // The values are read from the live stores before Shutdown, so a snapshot tells what this
    // session had in memory. Whether a value reached the disk shows only in the snapshot of the
    // next session, which is why the tests open another one after each change or damage.
    Snapshot s;
    DataHandler& d = *DataHandler::Instance();
    s.money = d.GetLong(DataType::Money);
    s.adsTickets = d.GetInt(DataType::AdsTickets);
    s.scene = d.GetString(DataType::LastOpenedScene);
    s.music = d.GetBool(DataType::Music);
    s.experience = stats->GetExperience();
    s.timerElapsed = timer.GetElapsedSeconds();
    world.Shutdown();
    return s;
  }

  // A game with a value of its own in every file.
  Snapshot Played() {
    // Money goes in through the hub and the event carries the new total, not a difference: a later
    // 9000 is expected to read back as 9000, not 13200. The tables and the level stats are set
    // directly.
    return Session([](World&) {
      Hub::emit(HubEvent::MoneyChange, int64_t{4200});
      DataHandler::Instance()->SetData(DataType::AdsTickets, 7);
      DataHandler::Instance()->SetData(DataType::LastOpenedScene, "Buffet");
      DataHandler::Instance()->SetData(DataType::Music, false);
      GameHandler::Instance()->commonLevelStats->SetExperience(321, 2, "Cook");
    });
  }

  std::vector<std::string> SaveFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (DataHandler::IsGameFile(e.path().filename().string())) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. Sorting gives the damage cases the same order on
    // every run.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Which snapshot fields a damaged file may take with it.
  static bool Holds(const std::string& file, const char* field) {
    // A file without an entry here, such as the key list, owns no field, so damage to it must
    // leave every field as it was.
    static const std::map<std::string, std::vector<std::string>> owners = {
        {"dataLong1.dat", {"money"}},
        {"dataInt1.dat", {"adsTickets"}},
        {"dataString1.dat", {"scene"}},
        {"dataBool1.dat", {"music"}},
        {"gs-v3-juiceBarLevels.json", {"experience"}},
        {"gs-timer-missions.json", {"timer"}},
    };
    auto it = owners.find(file);
    return it != owners.end() && std::find(it->second.begin(), it->second.end(), field) != it->second.end();
  }

  void ExpectKeptExcept(const Snapshot& was, const Snapshot& now, const std::string& damaged) {
    if (!Holds(damaged, "money")) EXPECT_EQ(now.money, was.money) << damaged;
    if (!Holds(damaged, "adsTickets")) EXPECT_EQ(now.adsTickets, was.adsTickets) << damaged;
    if (!Holds(damaged, "scene")) EXPECT_EQ(now.scene, was.scene) << damaged;
    if (!Holds(damaged, "music")) EXPECT_EQ(now.music, was.music) << damaged;
    if (!Holds(damaged, "experience")) EXPECT_EQ(now.experience, was.experience) << damaged;
    // Elapsed time may have moved on between sessions but must not fall back, so this field alone
    // is compared with "at least".
    if (!Holds(damaged, "timer")) EXPECT_GE(now.timerElapsed, was.timerElapsed) << damaged;
  }

  TempDir dir;
  int64_t clockSeconds = 0;
};

TEST_F(SaveDamageTest, EachFileDeletedTruncatedOrGarbledCostsOnlyItself) {
  const Snapshot played = Played();
  // The names are taken once, from a complete save. The folder is emptied for each case below, and
  // Played then makes the same files again.
  const std::vector<std::string> files = SaveFiles();
  ASSERT_GE(files.size(), 9u);  // six tables, the key list, the level stats and the timer
  // Truncation keeps the first half, rounded down, so a file of 9 bytes keeps 4. Garbling keeps
  // the length and replaces every byte, so a size check alone would not notice it.
  const std::pair<const char*, std::function<void(const std::string&)>> damages[] = {
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
      {"truncated",
       [](const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
      {"garbled",
       [](const std::string& path) {
         std::string text(std::filesystem::file_size(path), '#');
         std::FILE* f = std::fopen(path.c_str(), "wb");
         std::fwrite(text.data(), 1, text.size(), f);
         std::fclose(f);
       }},
  };
  for (const std::string& file : files) {
    for (const auto& [how, damage] : damages) {
      SCOPED_TRACE(file + " " + how);
      // Starting over for each pair of file and damage keeps one case from adding to the next.
      // With nine files and three kinds of damage that is 27 cases.
      std::filesystem::remove_all(dir.path());
      std::filesystem::create_directories(dir.path());
      Played();
      damage(dir.path() + "/" + file);
      // Opens the damaged folder without playing, so each value in the snapshot comes from the
      // files or from a default.
      const Snapshot after = Session();
      ExpectKeptExcept(played, after, file);
      // The game goes on: a further session saves and loads as usual.
      const Snapshot again = Session();
      EXPECT_EQ(again.money, after.money);
    }
  }
}

TEST_F(SaveDamageTest, EveryWriteFailingInTurnKeepsTheOldSaveOrTheNewOne) {
  const Snapshot before = Played();
  // Count the writes a session with changes makes, then fail each of them in turn.
  int writes = 0;
  Session([](World&) { Hub::emit(HubEvent::MoneyChange, int64_t{9000}); },
          [&writes](std::string_view) {
            // The hook sees every write before it happens. Returning false lets it through, so
            // this session only counts.
            ++writes;
            return false;
          });
  // Guards against a loop that checks next to nothing because the count came out too small.
  ASSERT_GT(writes, 5);
  for (int failing = 0; failing < writes; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing));
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    Played();
    int n = 0;
    Session(
        [](World&) {
          Hub::emit(HubEvent::MoneyChange, int64_t{9000});
          GameHandler::Instance()->commonLevelStats->SetExperience(400, 3, "Chef");
        },
        [&n, failing](std::string_view) { return n++ == failing; });
    const Snapshot after = Session();
    // Either total is acceptable, because the failed write may or may not be the one that held the
    // money. A default or a mixture is not.
    EXPECT_TRUE(after.money == 9000 || after.money == before.money) << after.money;
    EXPECT_TRUE(after.experience == 400 || after.experience == before.experience) << after.experience;
    // The failing session never changed these two, so they must survive whichever write was lost.
    EXPECT_EQ(after.adsTickets, before.adsTickets);
    EXPECT_EQ(after.scene, before.scene);
  }
}

}  // namespace
}  // namespace ps
