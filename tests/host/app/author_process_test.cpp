// The authoring program as a process: what it writes for a shipped scene, and its failures, each one line on
// standard error with a non-zero code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// The program is looked for in the folder of the running test binary, so both must be built into
// the same place. The link under /proc exists on Linux.
fs::path AuthorProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "platestack-author"; }

// A file that cannot be opened gives an empty string and no exception, so a missing export shows
// up as a failed comparison in the test. Binary mode keeps the line ends as written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one run left behind. The code stays -1 until the process has been waited for.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// Gives each test an empty scratch folder and a way to run the authoring program to its end with
// chosen arguments and assets.
class AuthorProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. Ids are reused, so
    // leftovers of an earlier run are deleted first.
    dir = fs::temp_directory_path() / ("platestack-author-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // Write permission is given back so that the folder can be deleted with whatever is in it.
    // Only one test creates it, so the error for a missing folder is ignored.
    fs::permissions(dir / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  Outcome Author(const std::vector<std::string>& args, const std::string& assets = PLATESTACK_SOURCE_DIR "/assets") {
    std::vector<std::string> argv{AuthorProgram().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Outcome run;
    // The GL driver keeps start-up allocations of its own; the program's own code is checked in-process.
    run.code = Wait(Spawn(argv, {{"PLATESTACK_ASSETS", assets}, {"ASAN_OPTIONS", "detect_leaks=0"}}, true), &run.err,
                    &run.out);
    return run;
  }
  fs::path dir;
};

TEST_F(AuthorProcessTest, ExportWritesEverySectionOfAShippedRestaurant) {
  // With no section named, all of them are exported: the whole set under Assets, and the idle
  // income once more under DataExport.
  const Outcome run = Author({"export", "Buffet", "--out", (dir / "project").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string all = ReadFile(dir / "project" / "Assets" / "Buffet.csv");
  const std::string idle = ReadFile(dir / "project" / "DataExport" / "Buffet.csv");
  EXPECT_EQ(all.rfind("PlayerUpgradeData\nName;Level;Price;\nSpeed;", 0), 0u) << all;
  // The leading line break shows that a section starts on a line of its own, and the closing
  // "Buffet" that at least one row follows the header. Hire is checked for its title and header
  // only.
  for (const char* title : {"\nCooker\nName;Price;Duration;\nBuffet", "\nDishwasher\nName;Price;Duration;\nBuffet",
                            "\nSources\nName;Level;Price;Interval;\nBuffet", "\nDrinks\nName;Price;Duration;\nBuffet",
                            "Hire\nName;Price;Level;\n"})
    EXPECT_NE(all.find(title), std::string::npos) << title << "\n" << all;
  // Desks still hidden behind a locked room print their prices too, not 0.
  EXPECT_EQ(all.find("DeskHiring;0;"), std::string::npos) << all;
  // Fourteen levels of income, resolved at the buffet's modifier of 300: 8 units is 2,400 a minute.
  EXPECT_EQ(idle.rfind("IdleIncome\nLevel;Income;\n0;2.4K;\n1;3K;\n", 0), 0u) << idle;
  // One title, one header and fourteen levels make 16 lines.
  EXPECT_EQ(std::count(idle.begin(), idle.end(), '\n'), 16);
  // The idle income is the last section of the full export, identical byte for byte to the
  // separate file.
  EXPECT_EQ(all.substr(all.size() - idle.size()), idle);
  EXPECT_NE(run.out.find("Buffet.csv"), std::string::npos) << run.out;
}

TEST_F(AuthorProcessTest, LockedRoomsAndSeatsOfAScene) {
  Outcome run = Author({"export", "Buffet", "locked-rooms", "--out", dir.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string rooms = ReadFile(dir / "Assets" / "Buffet.csv");
  EXPECT_EQ(rooms.rfind("LockedRooms\nName;Level;Price;\n", 0), 0u) << rooms;
  // Rooms come at many levels: not every one can be the first.
  EXPECT_NE(rooms.find(";1;"), std::string::npos) << rooms;
  EXPECT_NE(rooms.find(";2;"), std::string::npos) << rooms;
  // Exporting a single other section writes no idle income file.
  EXPECT_FALSE(fs::exists(dir / "DataExport"));
  // This goes to the same folder as the run before. The file must then begin with Tables, so an
  // export replaces an older one and does not append to it.
  run = Author({"export", "Buffet", "tables", "--out", dir.string(), "--tables-level1", "1", "--tables-level2", "3"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string seats = ReadFile(dir / "Assets" / "Buffet.csv");
  EXPECT_EQ(seats.rfind("Tables\nPosition;Type;Level;Price;\n", 0), 0u) << seats;
  // The first two seats from the left carry the first level, every other the second; some stand from the start.
  std::vector<std::string> rows;
  std::istringstream lines(seats);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // Title and header take two rows, so more than four means at least one seat beyond the first two
  // and a use of the second level.
  ASSERT_GT(rows.size(), 4u) << seats;
  // Rows 0 and 1 are the title and the header, so rows 2 and 3 are the two leftmost seats.
  for (size_t i = 2; i < rows.size(); ++i) {
    const bool bar = rows[i].find(";BarTable;") != std::string::npos;
    EXPECT_NE(rows[i].find(bar ? ";BarTable;" : ";Table;"), std::string::npos) << rows[i];
    // "Table;1;" is also the end of "BarTable;1;", so one pattern covers both types of seat.
    EXPECT_NE(rows[i].find(i < 4 ? "Table;1;" : "Table;3;"), std::string::npos) << rows[i];
  }
  // A price of 0 marks a seat that stands from the start.
  EXPECT_NE(seats.find(";3;0;\n"), std::string::npos) << seats;
}

TEST_F(AuthorProcessTest, TheOtherAuthoringCommandsOnShippedContent) {
  Outcome run = Author({"experience", "Buffet", "--out", dir.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(
      ReadFile(dir / "Assets" / "ExportedDataExp.csv")
          .rfind("ExperienceData\nMainTitle;Title;ExperienceNeeded;BonusCash;\nPlate Rookie;Plate Rookie;0;0;\n", 0),
      0u);
  // The juice bar's per-minute figures 600, 1800 and 2250 are 2, 6 and 7.5 units, 4, 12 and 15 at its unit of 2.
  run = Author({"convert-idle-income", "JuiceBar"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Level;IncomePerMinute;RelativeValue;Income;\n0;600;2;4;\n1;1800;6;12;\n2;2250;7.5;15;\n");
  // Without --out, this command and the income conversion print their table to standard output, so
  // it is read from there and not from a file.
  run = Author({"arrange-money-checks", "Buffet"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("MoneyCheckLocations\nName;Position;Distance;\n", 0), 0u) << run.out;
  // An unknown room is an error that names the room.
  run = Author({"convert-price", "Buffet", "NoSuchRoom"});
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("NoSuchRoom"), std::string::npos) << run.err;
}

TEST_F(AuthorProcessTest, ConvertingTheIdleIncomeRewritesOnlyItsRowsInTheShippedTable) {
  // The asset folder holds nothing but this one table, which is all the command needs. Being a
  // copy in the scratch folder, it can be rewritten without touching the shipped assets.
  const fs::path assets = dir / "assets";
  fs::create_directories(assets / "balance");
  // The old incomePerMinute2 has one row for two incomes, and its 9 fits neither. Both the number
  // of rows and their values must come from incomePerMinute: 600 / 300 = 2 and 1000 / 300 =
  // 3.3333333.
  std::ofstream(assets / "balance" / "juice_bar_levels.json")
      << R"({"priceModifier": 30, "rewardModifier": 30, "incomePerMinute": [600, 1000],)"
      << R"( "incomePerMinute2": [{"relativeValue": 9}], "lastRestaurantInGame": false})";
  const Outcome run = Author({"convert-idle-income", "JuiceBar", "--write"}, assets.string());
  ASSERT_EQ(run.code, 0) << run.err;
  std::string table = ReadFile(assets / "balance" / "juice_bar_levels.json");
  // Spaces and line breaks are removed, so the layout may change, while the order of the keys and
  // the other values must stay as they were.
  table.erase(std::remove_if(table.begin(), table.end(), [](char c) { return c == ' ' || c == '\n'; }), table.end());
  EXPECT_EQ(table,
            R"({"priceModifier":30,"rewardModifier":30,"incomePerMinute":[600,1000],)"
            R"("incomePerMinute2":[{"relativeValue":2},{"relativeValue":3.3333333}],"lastRestaurantInGame":false})");
}

TEST_F(AuthorProcessTest, ScreenshotWritesOutputPngIntoTheDataFolderAndLeavesTheSavesAlone) {
  // The folder does not exist yet; the program has to create it.
  const fs::path data = dir / "data";
  const Outcome run = Author({"screenshot", "JuiceBar", "--gizmos", "--data-dir", data.string(), "--size", "270x480"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string png = ReadFile(data / "output.png");
  ASSERT_GT(png.size(), 1000u);
  // A PNG file starts with one non-text byte followed by these three letters. The size check above
  // keeps substr within the string.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The scene played on a copy: the data folder holds the picture alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

TEST_F(AuthorProcessTest, FailuresAreOneLineAndNonZero) {
  // A regular file where a folder is expected: nothing can be created below it, whoever runs the
  // test.
  std::ofstream(dir / "file") << "not a folder";
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  std::vector<Case> cases = {
      {{"export", "Atlantis", "--out", (dir / "atlantis").string()}, "Atlantis"},
      {{"export", "Buffet", "menus"}, "menus"},
      {{"export", "Buffet", "--out", (dir / "file" / "out").string()}, "output folder"},
      {{"screenshot", "Atlantis", "--data-dir", (dir / "data").string()}, "Atlantis"},
      {{"screenshot", "JuiceBar", "--data-dir", (dir / "file").string()}, "data folder"},
      {{"convert-idle-income", "MainLoadingScene"}, "MainLoadingScene"},
      {{"bake"}, "bake"},
      {{}, "subcommand"},
  };
  // A folder without write permission stops only a user who is not root.
  if (geteuid() != 0) {
    fs::create_directories(dir / "locked");
    // The folder can be listed and entered but not written to.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({{"export", "Buffet", "--out", (dir / "locked").string()}, "not writable"});
  }
  for (const Case& c : cases) {
    const Outcome run = Author(c.args);
    // The trace adds the expected word to each failure below, which tells the cases apart.
    SCOPED_TRACE(c.mentions);
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
  // A scene the game does not have leaves no folder behind.
  EXPECT_FALSE(fs::exists(dir / "atlantis"));
  // Both unknown scenes were given a folder that did not exist, so the scene name must be checked
  // before any folder is made.
  EXPECT_FALSE(fs::exists(dir / "data"));
  // This runs outside the table because those cases all use the shipped assets, while here the
  // asset folder itself is missing.
  const Outcome noAssets = Author({"export", "Buffet", "--out", dir.string()}, (dir / "no-assets").string());
  EXPECT_NE(noAssets.code, 0);
  EXPECT_NE(noAssets.err.find("asset folder"), std::string::npos) << noAssets.err;
}

}  // namespace
}  // namespace ps
