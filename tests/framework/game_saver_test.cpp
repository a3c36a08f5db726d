/*
 * Builds a small world over a temporary folder and checks what GameSaver leaves on disk and reads
 * back. Open makes a World with a Hub, a DataHandler and a GameSaver, so a second Open on the same
 * folder acts as a restart: a text can only come back through the files. SetData changes the text
 * in memory, and the periodic pass, SaveState or the immediate mode carries it to a gs- file of
 * its own. Tests that need a failed write set the failWrite hook of Files.
 */
#include "framework/game_saver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/files.h"
#include "framework/data_handler.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class GameSaverTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir.path()); }
  // Each call replaces the world, so a GameSaver reference from an earlier Open dangles
  // afterwards. The flag is set before EndBatch, while the batch is still open.
  GameSaver& Open(bool automatedSavingDisabled = false) {
    world = std::make_unique<World>(WorldConfig{.dataDir = dir.path()});
    world->BeginBatch();
    world->CreateObject("hub").AddComponent<Hub>();
    world->CreateObject("data").AddComponent<DataHandler>();
    auto& s = world->CreateObject("saver").AddComponent<GameSaver>();
    s.automatedSavingDisabled = automatedSavingDisabled;
    world->EndBatch();
    return s;
  }
  Files& files() { return world->Get<Files>(); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) world->Frame(0.05);
  }
  TempDir dir;
  std::unique_ptr<World> world;
};

TEST_F(GameSaverTest, TextsRoundTripThroughTheirOwnFilesAndTheKeyList) {
  GameSaver& s = Open();
  EXPECT_EQ(s.GetData("TipJar"), nullptr);
  s.SetData("TipJar", "{\"amount\":5}");
  s.SetData("TipJar", "{\"amount\":6}");
  s.SetData("MoneyPile", "12");
  EXPECT_EQ(s.keyNames().size(), 2u);
  Run(5.3);  // one periodic pass: one file a frame, then the key list
  EXPECT_EQ(files().Read("gs-TipJar.json"), "{\"amount\":6}");
  EXPECT_EQ(files().Read("gameStateKeys.dat"), R"({"values":["TipJar","MoneyPile"]})");

  GameSaver& again = Open();
  ASSERT_NE(again.GetData("MoneyPile"), nullptr);
  EXPECT_EQ(*again.GetData("MoneyPile"), "12");
}

TEST_F(GameSaverTest, ALegacyFileMovesIntoPerIdFilesAndUnsafeIdsAreSkipped) {
  World w({.dataDir = dir.path()});
  // Keys and values pair up by position, so A gets a and B gets b. The third id holds path
  // separators and must be dropped without stopping the move of the other two.
  w.Get<Files>().WriteAtomic("gameStateData.dat", R"({"keys":["A","B","../../evil"],"values":["a","b","x"]})");
  Open();
  EXPECT_EQ(files().Read("gs-A.json"), "a");
  EXPECT_EQ(files().Read("gs-B.json"), "b");
  EXPECT_FALSE(files().Exists("gameStateData.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../evil.json"));

  GameSaver& again = Open();
  EXPECT_EQ(*again.GetData("A"), "a");
  EXPECT_EQ(again.GetData("../../evil"), nullptr);
}

TEST_F(GameSaverTest, AnIdLeadingOutOfTheFolderIsNeverWrittenNorReportedSaved) {
  GameSaver& s = Open();
  s.SetData("../outside", "x");
  s.SetData("inside", "y");
  // One refused id makes the whole result false, yet the pass goes on to write the other id. The
  // refused text stays readable in memory.
  EXPECT_FALSE(s.SaveState());
  EXPECT_EQ(files().Read("gs-inside.json"), "y");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../outside.json"));
  ASSERT_NE(s.GetData("../outside"), nullptr);
  EXPECT_EQ(*s.GetData("../outside"), "x");
}

TEST_F(GameSaverTest, TheLegacyFileStaysWhenItsContentCouldNotBeWritten) {
  World w({.dataDir = dir.path()});
  w.Get<Files>().WriteAtomic("gameStateData.dat", R"({"keys":["A"],"values":["a"]})");
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path()});
  // The hook has to be in place before EndBatch, because the old file is moved while the world
  // opens. Open leaves no gap for that, so the world is built by hand here.
  world->Get<Files>().failWrite = [](std::string_view name) { return name == "gs-A.json"; };
  world->BeginBatch();
  world->CreateObject("hub").AddComponent<Hub>();
  world->CreateObject("data").AddComponent<DataHandler>();
  world->CreateObject("saver").AddComponent<GameSaver>();
  world->EndBatch();
  EXPECT_TRUE(files().Exists("gameStateData.dat"));

  // A build that writes nothing reads the old file but never deletes it: its content is on no other file.
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path()});
  world->BeginBatch();
  world->CreateObject("hub").AddComponent<Hub>();
  world->CreateObject("data").AddComponent<DataHandler>().buildSettings->noSavingData = true;
  auto& saver = world->CreateObject("saver").AddComponent<GameSaver>();
  world->EndBatch();
  EXPECT_EQ(*saver.GetData("A"), "a");
  EXPECT_TRUE(files().Exists("gameStateData.dat"));
  EXPECT_FALSE(files().Exists("gs-A.json"));
}

TEST_F(GameSaverTest, AGarbledOrDeletedKeyListIsRebuiltFromThePerIdFiles) {
  GameSaver& s = Open();
  s.SetData("one", "1");
  s.SetData("two", "2");
  ASSERT_TRUE(s.SaveState());
  // The text lacks its closing brackets and names only "one". Reading "two" afterwards shows that
  // the ids came from the gs- files and not from what is left of the list.
  files().WriteAtomic("gameStateKeys.dat", "{\"values\":[\"one\"");
  GameSaver& garbled = Open();
  EXPECT_EQ(*garbled.GetData("two"), "2");
  files().Remove("gameStateKeys.dat");
  GameSaver& deleted = Open();
  EXPECT_EQ(*deleted.GetData("one"), "1");
}

TEST_F(GameSaverTest, WithAutomatedSavingDisabledEveryStoreIsWrittenAtOnce) {
  GameSaver& s = Open(/*automatedSavingDisabled=*/true);
  s.SetData("x", "42");
  // No frame has run since SetData, so the store itself must have written the file.
  EXPECT_EQ(files().Read("gs-x.json"), "42");
}

TEST_F(GameSaverTest, AFailedWriteStaysMarkedAndAPassTakesAtMostItsCapacity) {
  GameSaver& s = Open();
  world->Frame(0.05);
  files().failWrite = [](std::string_view) { return true; };
  s.SetData("x", "1");
  EXPECT_FALSE(s.SaveState());
  EXPECT_TRUE(s.IsDirty("x"));
  files().failWrite = nullptr;
  for (int i = 0; i < 250; ++i) s.SetData("id" + std::to_string(i), std::to_string(i));
  // With x still marked from the failed write, 251 ids wait. A pass takes 200 at one file a frame,
  // which is 10 seconds of 0.05 s frames after the wait of about 5, and leaves 51 for the second
  // pass.
  Run(5.1 + 202 * 0.05);  // first pass: 200 ids
  EXPECT_TRUE(s.IsDirty("id249"));
  Run(5.1 + 60 * 0.05);  // second pass: the rest
  // These ids are the two ends of the range and the pair around the capacity of 200.
  for (int i : {0, 199, 200, 249}) EXPECT_EQ(files().Read("gs-id" + std::to_string(i) + ".json"), std::to_string(i));
  EXPECT_EQ(files().Read("gs-x.json"), "1");
}

TEST(GameSaverIdTest, IdsFromPositions) {
  // Only x and z enter the id, each with two decimals: 12.5 becomes 12.50, and the hyphen before
  // 3.25 is the sign of z.
  EXPECT_EQ(GameSaver::GetId("lr", Vec3{12.5f, 0, -3.25f}), "lr12.50-3.25");
  EXPECT_FALSE(GameSaver::IsSafeId("a/b"));
  EXPECT_TRUE(GameSaver::IsSafeId("v3-juiceStats"));
}

}  // namespace
}  // namespace ps
