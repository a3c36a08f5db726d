// The real game as a player starts it: from an empty data folder through the loading scene into the juice bar
// with its HUD and joystick, quit, and started again on the money written into its store. What the window
// shows is read with the X server's own screenshots, so the test needs an X display, xdotool and ImageMagick's
// import (scripts/test runs the tests under Xvfb with them installed).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace ps {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr auto kPatience = std::chrono::seconds(180);  // a loaded machine draws slowly in software
constexpr const char* kTypedFiles[] = {"dataInt1.dat",  "dataFloat1.dat", "dataString1.dat",
                                       "dataBool1.dat", "dataLong1.dat",  "dataVector31.dat"};

fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "platestack"; }

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
  }
  return out;
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

struct Box {
  int x0, y0, x1, y1;  // pixels, inclusive-exclusive
};

// Counts the pixels of a box that pass a test.
template <class Test>
int Count(const Image& image, Box box, Test test) {
  int n = 0;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height); ++y)
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width); ++x)
      if (const unsigned char* p = image.At(x, y); test(p[0], p[1], p[2])) ++n;
  return n;
}

bool MoneyGreen(int r, int g, int b) { return g > 150 && g > r + 60 && g > b + 80; }
bool Ink(int r, int g, int b) { return r < 110 && g < 80 && b < 60; }  // the money text's dark brown
bool Cover(int r, int g, int b) {
  return std::abs(r - 0xF7) < 14 && std::abs(g - 0xC8) < 14 && std::abs(b - 0x73) < 14;
}

// The game in its window, started on a data folder.
class RunningGame {
 public:
  explicit RunningGame(const fs::path& dataDir) {
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      setenv("PLATESTACK_ASSETS", PLATESTACK_SOURCE_DIR "/assets", 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);  // a real window, whatever earlier tests of this program chose
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver keeps start-up allocations of its own
      const std::string game = GameProgram().string(), data = dataDir.string();
      execl(game.c_str(), game.c_str(), "--data-dir", data.c_str(), "--size", "540x960", "--seed", "9", nullptr);
      _exit(127);
    }
    const std::string ids = Output("timeout 60 xdotool search --sync --all --pid " + std::to_string(pid_) +
                                   " --name '^Platestack$' 2>/dev/null");
    window_ = ids.substr(0, ids.find('\n'));
  }
  ~RunningGame() {
    if (pid_ > 0) Quit();
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  bool HasWindow() const { return !window_.empty(); }
  Image Screenshot(const fs::path& file) const {
    Image image;
    if (std::system(("import -window " + window_ + " png:" + file.string() + " 2>/dev/null").c_str()) != 0)
      return image;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
  }
  // Screenshots until one passes, or the patience runs out; returns the last one.
  template <class Test>
  Image WaitFor(const fs::path& file, Test test) const {
    const auto deadline = Clock::now() + kPatience;
    Image image = Screenshot(file);
    while (!test(image) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      image = Screenshot(file);
    }
    return image;
  }
  void Xdotool(const std::string& commands) const { std::system(("xdotool " + commands + " >/dev/null 2>&1").c_str()); }
  const std::string& window() const { return window_; }
  // The orderly end a window manager or the system asks for; returns the exit code.
  int Quit() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  std::string window_;
};

// The juice bar stands with its HUD: the money badge in the top corner and no loading cover left.
bool ShowsTheJuiceBar(const Image& image) {
  if (image.width < kWidth || image.height < kHeight) return false;
  const int badge = Count(image, {kWidth / 2, 0, kWidth, kHeight / 8}, MoneyGreen);
  const int cover = Count(image, {0, kHeight / 4, kWidth, kHeight * 3 / 4}, Cover);
  return badge > 400 && cover < kWidth * kHeight / 20;
}

// The dark pixels of the money text in the wallet's pill, the top one in the right-hand corner.
int MoneyTextPixels(const Image& image) { return Count(image, {kWidth * 2 / 3, 0, kWidth, kHeight / 12}, Ink); }

// The pixels of a box that differ clearly between two screenshots of one size.
int Changed(const Image& a, const Image& b, Box box) {
  if (a.width != b.width || a.height != b.height) return 0;
  int n = 0;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.height); ++y)
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.width); ++x) {
      const unsigned char *p = a.At(x, y), *q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++n;
    }
  return n;
}

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

// The value under a key in one of the typed store's tables; null when absent.
nlohmann::json Stored(const fs::path& file, int key) {
  const nlohmann::json table = ReadJson(file);
  if (!table.is_object()) return nullptr;
  for (size_t i = 0; i < table["keys"].size(); ++i)
    if (table["keys"][i] == key) return table["values"][i];
  return nullptr;
}

constexpr int kMoney = 0, kLastOpenedScene = 7, kAppLaunches = 108;

class StartUpProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    for (const char* tool : {"xdotool", "import"})
      if (std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) != 0)
        GTEST_SKIP() << "needs " << tool;
    dir = fs::temp_directory_path() / ("platestack-start-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(StartUpProcessTest, AFreshGameOpensTheJuiceBarAndASecondStartShowsTheStoredMoney) {
  const fs::path data = dir / "data";
  int firstMoneyText = 0;
  {
    RunningGame game(data);
    ASSERT_TRUE(game.HasWindow()) << "the game opened no window";
    const Image bar = game.WaitFor(dir / "bar.png", ShowsTheJuiceBar);
    ASSERT_TRUE(ShowsTheJuiceBar(bar)) << "no juice bar with its HUD within the time allowed";
    firstMoneyText = MoneyTextPixels(bar);
    EXPECT_GT(firstMoneyText, 0) << "the wallet shows a number";

    // A finger held down and dragged in the kitchen shows the joystick there.
    game.Xdotool("windowraise " + game.window());
    const Image before = game.Screenshot(dir / "before.png");
    game.Xdotool("mousemove --window " + game.window() + " 270 300 mousedown 1 mousemove --window " + game.window() +
                 " 290 290 mousemove --window " + game.window() + " 320 280");
    const Box around{200, 200, 400, 380};
    // The knob alone covers some 5,000 pixels; nothing else moves in the kitchen.
    const Image held =
        game.WaitFor(dir / "held.png", [&](const Image& now) { return Changed(now, before, around) > 3000; });
    game.Xdotool("mouseup 1");
    EXPECT_GT(Changed(held, before, around), 3000) << "no joystick ring and knob under the finger";

    // A mark stamped by the file system's own clock just before the quit asks for the end.
    std::ofstream(dir / "quit-mark") << "quit";
    const fs::file_time_type quitAt = fs::last_write_time(dir / "quit-mark");
    EXPECT_EQ(game.Quit(), 0);
    // The quit wrote every table of the typed store, and the restaurant's progress.
    for (const char* file : kTypedFiles) {
      ASSERT_TRUE(fs::exists(data / file)) << file;
      EXPECT_GE(fs::last_write_time(data / file), quitAt) << file << " was not written by the quit";
    }
    EXPECT_EQ(ReadJson(data / "gs-v3-JuiceBarLevels.json").value("firstOpen", true), false);
  }
  EXPECT_EQ(Stored(data / "dataLong1.dat", kMoney), 0);
  EXPECT_EQ(Stored(data / "dataString1.dat", kLastOpenedScene), "JuiceBar");
  EXPECT_EQ(Stored(data / "dataInt1.dat", kAppLaunches), 1);

  // The player's money, written as the store writes it.
  nlohmann::json longs = ReadJson(data / "dataLong1.dat");
  ASSERT_TRUE(longs.is_object());
  for (size_t i = 0; i < longs["keys"].size(); ++i)
    if (longs["keys"][i] == kMoney) longs["values"][i] = 12345;
  std::ofstream(data / "dataLong1.dat") << longs.dump();

  {
    RunningGame game(data);
    ASSERT_TRUE(game.HasWindow());
    const Image bar = game.WaitFor(dir / "again.png", ShowsTheJuiceBar);
    ASSERT_TRUE(ShowsTheJuiceBar(bar));
    // "12.3K" has several times the ink of "0".
    EXPECT_GT(MoneyTextPixels(bar), firstMoneyText * 3) << "the wallet does not show the stored money";
    EXPECT_EQ(game.Quit(), 0);
  }
  EXPECT_EQ(Stored(data / "dataLong1.dat", kMoney), 12345);
  EXPECT_EQ(Stored(data / "dataInt1.dat", kAppLaunches), 2);
}

}  // namespace
}  // namespace ps
