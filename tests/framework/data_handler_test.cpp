/*
 * Exercises a store of typed values kept in one file per value type, using real reads and writes
 * in a temporary directory. Open builds a fresh world over that same directory, so calling it
 * twice in a test acts as a restart that reads what the first run left on disk. The tests save by
 * an explicit call or by letting enough frames pass for the periodic write, then compare the file
 * text or the values after a reopening.
 */
#include "framework/data_handler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/files.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// The type numbers return as keys in the saved files: 0 is Money, 8 GlobalLevel and 9 AdsTickets.
// No item is a float or a vector, yet files for those tables are expected as well.
InitialData TestInitialData() {
  return InitialData::Parse(R"({"items":[
      {"type":0,"formatType":5,"valueLong":0},
      {"type":7,"formatType":0,"valueString":"JuiceBar"},
      {"type":8,"formatType":1,"valueInt":0},
      {"type":9,"formatType":1,"valueInt":3},
      {"type":3,"formatType":4,"valueBool":true}]})",
                            "test");
}

class DataHandlerTest : public ::testing::Test {
 protected:
  // The assignment destroys the previous world before the new hub and DataHandler are created, so
  // references from an earlier Open are dead afterwards. No frame runs here, yet tests find the
  // files and values ready on return; initialData and noSavingData therefore have to be set before
  // the batch ends.
  DataHandler& Open(bool noSaving = false) {
    world = std::make_unique<World>(WorldConfig{.dataDir = dir.path()});
    world->BeginBatch();
    world->CreateObject("hub").AddComponent<Hub>();
    auto& d = world->CreateObject("data").AddComponent<DataHandler>();
    d.initialData = std::make_shared<InitialData>(TestInitialData());
    d.buildSettings->noSavingData = noSaving;
    world->EndBatch();
    return d;
  }
  Files& files() { return world->Get<Files>(); }
  std::string Read(const char* name) { return files().Read(name).value_or("<missing>"); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) world->Frame(0.05);
  }

  TempDir dir;
  std::unique_ptr<World> world;
};

TEST_F(DataHandlerTest, AFirstRunWritesAllSixFilesAndSavedValuesOutliveTheInitialOnes) {
  DataHandler& d = Open();
  for (DataFormatType f : {DataFormatType::Int, DataFormatType::Float, DataFormatType::String, DataFormatType::Bool,
                           DataFormatType::Long, DataFormatType::Vector3})
    EXPECT_TRUE(files().Exists(DataHandler::FileName(f))) << DataHandler::FileName(f);
  // Keys and values are parallel arrays: key 8 holds 0 and key 9 holds 3, straight from the
  // initial data.
  EXPECT_EQ(Read("dataInt1.dat"), R"({"keys":[8,9],"values":[0,3]})");
  d.SetData(DataType::AdsTickets, 1);
  d.SetData(DataType::LastOpenedScene, "Buffet");
  d.SaveAllData();

  DataHandler& again = Open();
  EXPECT_EQ(again.GetInt(DataType::AdsTickets), 1);
  EXPECT_EQ(again.GetString(DataType::LastOpenedScene), "Buffet");
  EXPECT_THROW(again.GetInt(DataType::Money), std::out_of_range);  // Money lives in the long table
}

TEST_F(DataHandlerTest, OlderMoneyMovesToTheLongTable) {
  std::filesystem::create_directories(dir.path());
  // A bare world without a DataHandler, used just to put an int file on disk before the real store
  // opens.
  World w({.dataDir = dir.path()});
  w.Get<Files>().WriteAtomic("dataInt1.dat", R"({"keys":[0,9],"values":[500,2]})");
  DataHandler& d = Open();
  EXPECT_EQ(d.GetLong(DataType::Money), 500);
  EXPECT_FALSE(d.Has(DataType::Money, DataFormatType::Int));
  EXPECT_EQ(d.GetInt(DataType::AdsTickets), 2);

  // Money earned after the move reaches the long file by the periodic pass alone; the int file loses the old
  // value with it, so the next start does not move the old 500 back over the new total.
  world->Frame(0.05);
  d.SetData(DataType::Money, int64_t{800});
  Run(4.2);
  // Key 9 comes first because it was in the file, with its stored 2 beating the initial 3; key 8
  // was missing and is filled in from the initial data. Key 0, the old money, is gone.
  EXPECT_EQ(Read("dataInt1.dat"), R"({"keys":[9,8],"values":[2,0]})");
  EXPECT_EQ(Open().GetLong(DataType::Money), 800);
}

TEST_F(DataHandlerTest, ManyChangesWithinTheIntervalMakeOneWrite) {
  DataHandler& d = Open();
  world->Frame(0.05);  // start
  // Taken after the start, so the files written by a first run do not count.
  const int before = files().writeCount();
  for (int i = 0; i < 10; ++i) d.SetData(DataType::GlobalLevel, i);
  Run(4.2);
  // Ten values for one table give one write, holding the last of them, 9.
  EXPECT_EQ(files().writeCount() - before, 1);
  EXPECT_EQ(Read("dataInt1.dat"), R"({"keys":[8,9],"values":[9,3]})");
}

TEST_F(DataHandlerTest, WithNoSavingDataNothingOnDiskChanges) {
  // This run saves normally, so there is a file on disk to compare with.
  Open();
  const std::string before = Read("dataInt1.dat");
  DataHandler& d = Open(/*noSaving=*/true);
  d.SetData(DataType::GlobalLevel, 7);
  // The switch stops the writing alone: the new value is still readable in memory.
  EXPECT_EQ(d.GetInt(DataType::GlobalLevel), 7);
  d.SaveAllData();
  Run(5);
  EXPECT_EQ(Read("dataInt1.dat"), before);
}

TEST_F(DataHandlerTest, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
  DataHandler& d = Open();
  world->Frame(0.05);
  // Returning true makes the write of that name fail; here that covers every name.
  files().failWrite = [](std::string_view) { return true; };
  d.SetData(DataType::GlobalLevel, 5);
  EXPECT_FALSE(d.SaveAllData());
  EXPECT_EQ(Read("dataInt1.dat"), R"({"keys":[8,9],"values":[0,3]})");
  // The table has to stay dirty after the failure, or the periodic pass below would find nothing
  // to write and the 5 would be lost.
  EXPECT_TRUE(d.IsDirty(DataFormatType::Int));
  files().failWrite = nullptr;
  Run(4.2);
  EXPECT_EQ(Read("dataInt1.dat"), R"({"keys":[8,9],"values":[5,3]})");
}

TEST_F(DataHandlerTest, AnUnreadableFileIsSetAsideAndTheOtherSavesStay) {
  DataHandler& d = Open();
  d.SetData(DataType::Money, int64_t{1234});
  d.SetData(DataType::GlobalLevel, 6);
  d.SaveAllData();
  files().WriteAtomic("dataInt1.dat", "{\"keys\":[8,9],\"values\":[6");  // truncated
  files().WriteAtomic("unrelated.txt", "the user's own file");

  DataHandler& again = Open();
  EXPECT_EQ(again.GetLong(DataType::Money), 1234);    // the long table is untouched
  EXPECT_EQ(again.GetInt(DataType::GlobalLevel), 0);  // the int table starts again
  EXPECT_TRUE(files().Exists("dataInt1.dat.broken-1"));

  again.ResetData();
  EXPECT_TRUE(files().Exists("unrelated.txt"));  // only the game's own files are deleted
  EXPECT_FALSE(files().Exists("dataLong1.dat"));
}

// A number that does not fit its table's type (a float beyond an int, a key beyond the key type) makes the file
// a damaged one, as a truncated file is: converting it would be undefined.
TEST_F(DataHandlerTest, ANumberBeyondItsTypeMakesTheFileUnreadable) {
  // The limits are approached from several sides: 2147483648 is one more than a 32-bit int holds,
  // 18446744073709551615 fits an unsigned 64-bit number but not a signed one, and the negative
  // value is about a hundred times below the signed 64-bit minimum. The last case has a fitting
  // value and a key that is out of range.
  const std::pair<const char*, const char*> cases[] = {
      {"dataInt1.dat", R"({"keys":[8],"values":[1e300]})"},
      {"dataInt1.dat", R"({"keys":[8],"values":[2147483648]})"},
      {"dataLong1.dat", R"({"keys":[0],"values":[-922337203685477580830]})"},
      {"dataLong1.dat", R"({"keys":[0],"values":[18446744073709551615]})"},
      {"dataBool1.dat", R"({"keys":[1e300],"values":[true]})"},
  };
  for (const auto& [name, text] : cases) {
    // Two cases damage the same int file, so without a fresh directory the broken-1 file of the
    // first could pass for that of the second.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    // Writes a full set of good files first, so that the one overwritten next is the only damaged
    // one.
    Open();
    files().WriteAtomic(name, text);
    DataHandler& again = Open();
    EXPECT_TRUE(files().Exists(std::string(name) + ".broken-1")) << text;
    EXPECT_EQ(again.GetLong(DataType::Money), 0) << text;  // from the initial values
    EXPECT_EQ(again.GetInt(DataType::GlobalLevel), 0) << text;
  }
}

}  // namespace
}  // namespace ps
