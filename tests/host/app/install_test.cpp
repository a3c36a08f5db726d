// The installed game: `cmake --install` into an empty prefix gives the programs, the assets, the desktop entry and
// the icons, and the programs started from there find their assets by their own location (the game plays, the
// authoring program writes a table), with no asset folder named in the environment and the source tree's out of
// reach.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/child_process.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header; zero when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return {0, 0};
  auto word = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
  };
  return {word(16), word(20)};
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the child's standard error until `line` appears or the time is up.
bool WaitForLine(const Child& c, const std::string& line, std::string* err) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (err->find(line) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{c.stderrFd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(c.stderrFd, buf, sizeof buf);
    if (n <= 0) break;
    err->append(buf, static_cast<size_t>(n));
  }
  return err->find(line) != std::string::npos;
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("platestack-install-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    prefix = dir / "game prefix";  // a space, which the desktop entry's Exec must quote
  }
  void TearDown() override { fs::remove_all(dir); }

  // The installed game with an empty asset variable (read as unset), so that only its own location leads it.
  Child StartGame() {
    return Spawn({(prefix / "bin" / "platestack").string(), "--data-dir", (dir / "saves").string(), "--log"},
                 {{"PLATESTACK_ASSETS", ""},
                  {"SDL_VIDEODRIVER", "offscreen"},
                  {"SDL_AUDIODRIVER", "dummy"},
                  {"ASAN_OPTIONS", "detect_leaks=0"}});
  }

  fs::path dir;
  fs::path prefix;
};

TEST_F(InstallTest, TheInstalledGameRunsFromItsPrefix) {
  std::string out;
  ASSERT_EQ(Wait(Spawn({PLATESTACK_CMAKE_COMMAND, "--install", PLATESTACK_BINARY_DIR, "--prefix", prefix.string()}, {}),
                 &out),
            0)
      << out;

  // The game and the authoring program, and no test program.
  std::set<std::string> programs;
  for (const fs::directory_entry& e : fs::directory_iterator(prefix / "bin")) programs.insert(e.path().filename());
  EXPECT_EQ(programs, (std::set<std::string>{"platestack", "platestack-author"}));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/platestack/assets/balance/juice_bar_levels.json"));

  const std::string entry = Read(prefix / "share/applications/platestack.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  const std::string program = (prefix / "bin" / "platestack").string();
  EXPECT_NE(entry.find("\nExec=\"" + program + "\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nTryExec=" + program + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=platestack\n"), std::string::npos) << entry;
  // The desktop's own checker takes it (desktop-file-utils, which scripts/packages.sh installs).
  std::string complaints, notes;
  EXPECT_EQ(Wait(Spawn({"/usr/bin/desktop-file-validate", (prefix / "share/applications/platestack.desktop").string()},
                       {}, true),
                 &complaints, &notes),
            0)
      << complaints << notes;
  for (uint32_t size : {32u, 48u, 64u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(prefix / "share/icons/hicolor" / folder / "apps/platestack.png"), std::make_pair(size, size))
        << folder;
  }

  Child game = StartGame();
  ASSERT_GT(game.pid, 0);
  std::string err;
  const bool drawn = WaitForLine(game, "first frame of JuiceBar drawn", &err);
  kill(game.pid, drawn ? SIGTERM : SIGKILL);
  EXPECT_EQ(Wait(game, &err), 0) << err;
  ASSERT_TRUE(drawn) << err;
  // It saved into the data folder it was given, as it does on a termination signal.
  EXPECT_TRUE(fs::is_regular_file(dir / "saves" / "dataString1.dat")) << err;

  // The authoring program installed beside it finds the same assets.
  std::string authorErr;
  EXPECT_EQ(Wait(Spawn({(prefix / "bin" / "platestack-author").string(), "experience", "JuiceBar", "--out",
                        (dir / "tables").string()},
                       {{"PLATESTACK_ASSETS", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}}),
                 &authorErr),
            0)
      << authorErr;
  EXPECT_TRUE(fs::is_regular_file(dir / "tables" / "Assets" / "ExportedDataExp.csv")) << authorErr;

  // What the game read were the prefix's assets: without them it finds none.
  fs::remove_all(prefix / "share/platestack/assets");
  std::string missing;
  EXPECT_NE(Wait(StartGame(), &missing), 0);
  EXPECT_NE(missing.find("no asset folder found"), std::string::npos) << missing;
}

}  // namespace
}  // namespace ps
