// The game as a process: start-up failures end with one line and a non-zero code, and a termination
// signal ends the game in order. The orderly quit runs this test program itself as the game, with a small
// scene of its own whose quit it can observe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/scene/world.h"
#include "host/app/application.h"
#include "support/child_process.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgram() { return fs::read_symlink("/proc/self/exe"); }
fs::path GameProgram() { return ThisProgram().parent_path() / "platestack"; }

class AppProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("platestack-app-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(AppProcessTest, AMissingAssetOfASceneIsOneLineAndNonZero) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display to get as far as building the first scene";
  struct Case {
    const char* asset;
    const char* scene;
  };
  // The loading scene's store starts from the initial data; the restaurant it opens needs its level table.
  for (const Case& c :
       {Case{"data/initial_data.json", "MainLoadingScene"}, Case{"balance/juice_bar_levels.json", "JuiceBar"}}) {
    SCOPED_TRACE(c.asset);
    const fs::path assets = dir / "broken-assets";
    fs::remove_all(assets);
    fs::copy(fs::path(PLATESTACK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::remove(assets / c.asset);
    std::string err;
    const int code = Wait(
        Spawn(
            {GameProgram().string(), "--data-dir", (dir / "saves").string()},
            // The GL driver keeps start-up allocations of its own; the game is checked elsewhere.
            {{"PLATESTACK_ASSETS", assets.string()}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}}),
        &err);
    EXPECT_NE(code, 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(fs::path(c.asset).filename().string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.scene), std::string::npos) << err;
  }
}

TEST_F(AppProcessTest, StartUpFailuresAreOneLineAndNonZero) {
  std::ofstream(dir / "file") << "not a folder";
  const std::string assets = std::string(PLATESTACK_SOURCE_DIR) + "/assets";
  struct Case {
    std::vector<std::string> args;
    std::string assets;
    const char* mentions;
  };
  std::vector<Case> cases = {
      {{"--bogus"}, assets, "--bogus"},
      {{"--size", "12"}, assets, "--size"},
      {{"--data-dir", (dir / "file" / "saves").string()}, assets, "data folder"},
      {{"--data-dir", (dir / "file").string()}, assets, "data folder"},
      {{"--data-dir", dir.string()}, (dir / "no-assets").string(), "asset folder"},
  };
  // A folder without write permission stops only a user who is not root.
  if (geteuid() != 0) {
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({{"--data-dir", (dir / "locked").string()}, assets, "not writable"});
  }
  for (const Case& c : cases) {
    std::vector<std::string> args{GameProgram().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string err;
    const int code = Wait(Spawn(args, {{"PLATESTACK_ASSETS", c.assets}}), &err);
    EXPECT_NE(code, 0) << c.args[0];
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

// The scene of the child game: it tells the parent when it runs, plays a sound and records its quit.
class QuitProbe : public Component {
 public:
  explicit QuitProbe(fs::path folder) : folder_(std::move(folder)) {}
  void Start() override { world().Get<SoundManager>().PlaySound("pickup"); }
  void Update() override {
    if (++frames_ == 3) std::ofstream(folder_ / "running") << "1";
  }
  void OnApplicationQuit() override { std::ofstream(folder_ / "quit") << frames_; }

 private:
  fs::path folder_;
  int frames_ = 0;
};

// Run only as the child of SigtermEndsTheGameInOrder.
TEST(AppChild, DISABLED_RunsTheProbeScene) {
  const char* folder = std::getenv("PLATESTACK_PROBE_DIR");
  ASSERT_NE(folder, nullptr);
  const std::string data = std::string(folder) + "/data";
  const char* args[] = {"platestack", "--data-dir", data.c_str(), "--seed", "7"};
  const int code = RunApplication(5, args, [folder](World& world) {
    world.RegisterScene("probe", [folder](World& w) { w.CreateObject("probe").AddComponent<QuitProbe>(folder); });
    return std::string("probe");
  });
  EXPECT_EQ(code, 0);
}

// Starts this program as the game with the probe scene and the given sound driver, waits until the scene
// runs, sends SIGTERM and returns how it ended.
struct ProbeRun {
  bool ran = false;
  int code = -1;
  std::string err;
};

ProbeRun RunProbeGame(const fs::path& dir, const std::string& audioDriver) {
  Child c = Spawn({ThisProgram().string(), "--gtest_also_run_disabled_tests", "--gtest_filter=AppChild.*"},
                  {{"PLATESTACK_PROBE_DIR", dir.string()},
                   {"PLATESTACK_ASSETS", std::string(PLATESTACK_SOURCE_DIR) + "/assets"},
                   {"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", audioDriver},
                   {"SDL_DISKAUDIOFILE", (dir / "audio.raw").string()},
                   // The video and sound drivers SDL loads and unloads leave small allocations the leak
                   // checker cannot attribute; the engine's own leaks are checked by the in-process tests.
                   {"ASAN_OPTIONS", "detect_leaks=0"}});
  ProbeRun run;
  if (c.pid <= 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(dir / "running") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  run.ran = fs::exists(dir / "running");
  if (run.ran) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // for the sound to reach the device
  kill(c.pid, run.ran ? SIGTERM : SIGKILL);
  run.code = Wait(c, &run.err);
  return run;
}

TEST_F(AppProcessTest, SigtermEndsTheGameInOrder) {
  const ProbeRun run = RunProbeGame(dir, "disk");
  ASSERT_TRUE(run.ran) << "the game never ran its scene\n" << run.err;
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "quit")) << "OnApplicationQuit did not run\n" << run.err;

  // The disk driver wrote what the device played: the pick-up sound, not only silence.
  std::ifstream raw(dir / "audio.raw", std::ios::binary);
  std::vector<float> samples;
  for (float s; raw.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  ASSERT_FALSE(samples.empty());
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 1.0f);
}

TEST_F(AppProcessTest, WithoutASoundDeviceTheGameRunsSilent) {
  const ProbeRun run = RunProbeGame(dir, "no-such-driver");
  ASSERT_TRUE(run.ran) << run.err;
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "quit"));
  EXPECT_FALSE(fs::exists(dir / "audio.raw"));
}

// With --log the game says when it has first drawn each scene, which is how its start is timed from outside: on a
// fresh folder the loading scene comes first, then the juice bar, each named once.
TEST_F(AppProcessTest, TheLogNamesTheFirstDrawnFrameOfEachScene) {
  Child c = Spawn({GameProgram().string(), "--data-dir", (dir / "saves").string(), "--seed", "3", "--log"},
                  {{"PLATESTACK_ASSETS", std::string(PLATESTACK_SOURCE_DIR) + "/assets"},
                   {"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"ASAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_GT(c.pid, 0);
  const std::string restaurant = "first frame of JuiceBar drawn";
  std::string err;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (err.find(restaurant) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{c.stderrFd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(c.stderrFd, buf, sizeof buf);
    if (n <= 0) break;
    err.append(buf, static_cast<size_t>(n));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // more frames of the same scene
  kill(c.pid, SIGTERM);
  EXPECT_EQ(Wait(c, &err), 0) << err;
  const size_t loading = err.find("first frame of MainLoadingScene drawn");
  const size_t juiceBar = err.find(restaurant);
  ASSERT_NE(juiceBar, std::string::npos) << err;
  EXPECT_LT(loading, juiceBar) << err;
  EXPECT_EQ(err.find(restaurant, juiceBar + 1), std::string::npos) << "said twice\n" << err;
}

}  // namespace
}  // namespace ps
