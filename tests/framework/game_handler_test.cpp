/*
 * Runs GameHandler in small scenes with real files and checks the rules for money, the moments of
 * a full save and the scene the loader picks. Open registers a scene builder, opens the scene and
 * runs one frame; a probe inside the scene copies announcements and save counts into the fixture,
 * where they can be read after the scene is gone. The order in which the builder creates objects
 * matters, because teardown follows it.
 */
#include "framework/game_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class GameHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir.path()); }
  // A storedMoney of 0 leaves the total from the initial data or the files alone. Any other value
  // is written while the scene is being built, so the first frame already works from it:
  // Open(-500) must announce 1,000,000 and never -500.
  void Open(int64_t storedMoney = 0) {
    world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world->RegisterScene("Restaurant", [this, storedMoney](World& w) {
      w.CreateObject("hub").AddComponent<Hub>();
      auto& data = w.CreateObject("data").AddComponent<DataHandler>();
      data.initialData = InitialData::Load(w);
      w.CreateObject("saver").AddComponent<GameSaver>();
      // The two hooks let a test place objects on either side of the game object in creation
      // order.
      if (beforeGame) beforeGame(w);
      auto& game = w.CreateObject("game").AddComponent<GameHandler>();
      // The fixture shares ownership of the stats, so a test can still ask them after the world
      // has shut down.
      stats->saveDataId = "levels";
      game.commonLevelStats = stats;
      w.CreateObject("probe").AddComponent<Probe>(this);
      if (afterGame) afterGame(w);
      if (storedMoney != 0) data.SetData(DataType::Money, storedMoney);
    });
    world->OpenSceneNow("Restaurant");
    world->Frame(0.02);
  }
  struct Probe : Component {
    explicit Probe(GameHandlerTest* t) : test(t) {}
    GameHandlerTest* test;
    // The tests expect the first frame's money announcement in moneySeen, so these listeners have
    // to be in place before it goes out.
    void Start() override {
      Hub::on(HubEvent::MoneyChange,
              HubListener(this, 1, [this](const HubPayload& p) { test->moneySeen.push_back(PayloadAs<int64_t>(p)); }));
      Hub::on(HubEvent::SaveData, HubListener(this, 2, [this](const HubPayload&) { ++test->saves; }));
    }
  };
  DataHandler& data() { return *DataHandler::Instance(); }

  TempDir dir;
  std::function<void(World&)> beforeGame, afterGame;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  std::unique_ptr<World> world;
  std::vector<int64_t> moneySeen;
  int saves = 0;
};

TEST_F(GameHandlerTest, TheMoneyRuleCountsRisesButNotTheFirstFromZero) {
  Open();
  EXPECT_EQ(moneySeen, std::vector<int64_t>{0});   // the first frame's announcement
  Hub::emit(HubEvent::MoneyChange, int64_t{100});  // from 0: not counted
  Hub::emit(HubEvent::MoneyChange, int64_t{150});
  Hub::emit(HubEvent::MoneyChange, int64_t{-1});  // refused
  Hub::emit(HubEvent::MoneyChange, int64_t{120});
  Hub::emit(HubEvent::MoneyChange, int64_t{0});
  Hub::emit(HubEvent::MoneyChange, int64_t{40});  // from 0 again: not counted
  Hub::emit(HubEvent::MoneyChange);               // no total at all: refused, not read as 0
  // Had the empty payload been read as 0, this would be 0 and not 40.
  EXPECT_EQ(data().GetLong(DataType::Money), 40);
  // Only 100 to 150 counts, a rise of 50. The steps to 100 and 40 start from 0, and 120 is a fall
  // from 150; had -1 been accepted, reaching 120 from it would have looked like a rise.
  EXPECT_EQ(data().GetLong(DataType::TotalMoneyCollected), 50);
}

TEST_F(GameHandlerTest, ANegativeStoredTotalBecomesAMillion) {
  Open(-500);
  EXPECT_EQ(moneySeen, std::vector<int64_t>{1'000'000});
  EXPECT_EQ(data().GetLong(DataType::Money), 1'000'000);
}

TEST_F(GameHandlerTest, PauseSavesOnceAndTeardownSavesWithEveryListenerStillThere) {
  Open();
  world->SetPaused(true);
  world->SetPaused(false);
  // Pausing saves and resuming does not, so the pair gives one.
  EXPECT_EQ(saves, 1);
  world->Shutdown();
  EXPECT_EQ(saves, 3);  // the quit, then the scene's closing
  EXPECT_FALSE(stats->IsFirstOpen());
}

TEST_F(GameHandlerTest, ASaveWithAFileThatCouldNotBeWrittenIsNotReportedAsSaved) {
  Open();
  Files& files = world->Get<Files>();
  int32_t step = 0;
  // One file belongs to DataHandler's long table, the other to GameSaver's record under the stats'
  // id "levels"; a failure in either must reach SaveData's result.
  for (const char* failing : {"dataLong1.dat", "gs-v3-levels.json"}) {
    SCOPED_TRACE(failing);
    // Empty when the file does not exist yet; the comparison below then checks that the failed
    // save did not create it.
    const std::optional<std::string> before = files.Read(failing);
    files.failWrite = [failing](std::string_view name) { return name == failing; };
    // A new step changes both the money and the tutorial index, so in each round both files have
    // something to write.
    ++step;
    Hub::emit(HubEvent::MoneyChange, int64_t{100 * step});
    stats->SetTutorialStepIndex(step);
    EXPECT_FALSE(GameHandler::Instance()->SaveData());
    EXPECT_EQ(files.Read(failing), before) << "the old file stays whole";
    files.failWrite = nullptr;
    // Nothing is changed between the two saves, so this passes only if the failed one kept its
    // values waiting to be written.
    EXPECT_TRUE(GameHandler::Instance()->SaveData());
    EXPECT_NE(files.Read(failing), before);
  }
}

// Keeps a value that only a full save writes, and stops hearing the save as it is destroyed, as the game's
// keepers of records do.
struct Keeper : Component {
  Keeper(std::string id, int* heard) : id(std::move(id)), heard(heard) {}
  std::string id;
  int* heard;
  int value = 0;
  void Start() override { Hub::on(HubEvent::SaveData, HubListener(this, &Keeper::OnSaveData)); }
  // Once this has run the keeper hears no save, so one sent during teardown would miss keepers
  // already destroyed and lose their values.
  void OnDestroy() override { Hub::off(HubEvent::SaveData, HubListener(this, &Keeper::OnSaveData)); }
  void OnSaveData() {
    ++*heard;
    GameSaver::Instance()->SetData(id, std::to_string(value));
  }
};

// The teardown goes deepest first, and in creation order among the scene's top objects: a keeper inside a room,
// or one built before the game object, is gone before the game object is. The last save comes before all that.
TEST_F(GameHandlerTest, ASceneChangeSavesOnceWhileEveryKeeperStillListensWhereverItStands) {
  // The keepers hold pointers to the counts in this map; std::map does not move its elements when
  // others are inserted, so the pointers stay valid.
  std::map<std::string, int> heard;
  // Valid only until the scene changes, which destroys the keepers; after that the test reads the
  // map and the files.
  std::vector<Keeper*> keepers;
  beforeGame = [&](World& w) {
    GameObject& room = w.CreateObject("room");
    GameObject& counter = w.CreateObject("counter", &room.transform());
    // Sits two levels down, room then counter, so a deepest-first teardown reaches it before the
    // top objects.
    keepers.push_back(&w.CreateObject("inRoom", &counter.transform()).AddComponent<Keeper>("inRoom", &heard["inRoom"]));
    keepers.push_back(&w.CreateObject("early").AddComponent<Keeper>("early", &heard["early"]));
  };
  afterGame = [&](World& w) {
    keepers.push_back(&w.CreateObject("late").AddComponent<Keeper>("late", &heard["late"]));
  };
  Open();
  // Values 10, 11 and 12 are set in memory after the scene has started and nothing saves them
  // here, so they can reach the files only through the save at the scene change.
  for (size_t i = 0; i < keepers.size(); ++i) keepers[i]->value = 10 + static_cast<int>(i);
  // The new scene has its own DataHandler and GameSaver, which must load from disk, and no probe,
  // so saves counts the old scene alone.
  world->RegisterScene("Stores", [](World& w) {
    w.CreateObject("hub").AddComponent<Hub>();
    w.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(w);
    w.CreateObject("saver").AddComponent<GameSaver>();
  });
  world->LoadScene("Stores");
  world->Frame(0.02);
  ASSERT_EQ(world->activeScene(), "Stores");

  EXPECT_EQ(saves, 1) << "one save for the scene change";
  // Counts up in the order the keepers were added: inRoom 10, early 11, late 12.
  int expected = 10;
  for (const char* id : {"inRoom", "early", "late"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(heard[id], 1);
    const std::string* stored = GameSaver::Instance()->GetData(id);  // read back from the files
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, std::to_string(expected++));
  }
}

TEST_F(GameHandlerTest, TheLoadingSceneOpensTheStoredSceneOrTheFirstRestaurant) {
  Open();
  // Kept as a reference and not asked for again through Instance(), since w creates a DataHandler
  // of its own in each round.
  DataHandler& outer = data();
  // NoSuchPlace is not a registered scene. MainLoadingScene is one, but opening it would only lead
  // back to the loader, so it falls back to JuiceBar too.
  for (const auto& [stored, expected] : {std::pair<std::string, std::string>{"Restaurant", "Restaurant"},
                                         {"NoSuchPlace", "JuiceBar"},
                                         {"MainLoadingScene", "JuiceBar"}}) {
    outer.SetData(DataType::LastOpenedScene, stored);
    // The inner world shares nothing with the outer one but the directory, so the stored name has
    // to be on disk before w opens.
    outer.SaveAllData();
    World w({.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    std::string opened;
    w.RegisterScene("Restaurant", [&](World&) { opened = "Restaurant"; });
    w.RegisterScene("JuiceBar", [&](World&) { opened = "JuiceBar"; });
    w.RegisterScene("MainLoadingScene", [](World& lw) {
      lw.CreateObject("hub").AddComponent<Hub>();
      lw.CreateObject("data").AddComponent<DataHandler>();
      lw.CreateObject("loader").AddComponent<LoadingScreenHandler>();
    });
    w.OpenSceneNow("MainLoadingScene");
    for (int i = 0; i < 5; ++i) w.Frame(0.02);
    EXPECT_EQ(opened, expected) << stored;
  }
}

}  // namespace
}  // namespace ps
