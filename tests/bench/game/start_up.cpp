// The game's own program started on a fresh data folder, timed from the moment it is started to the line its log
// writes when the first frame of a restaurant has been drawn.
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/game/full_buffet.h"
#include "bench/game/measures.h"
#include "bench/game/statistics.h"
#include "scenes/kit/road.h"
#include "support/temp_dir.h"

namespace ps::bench {
namespace {

constexpr double kPatience = 60;  // s; a start that takes longer is reported as failed

std::filesystem::path GameProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "platestack";
}

// The restaurant whose first drawn frame the line reports, if it reports one.
std::optional<std::string> FirstRestaurantFrame(const std::string& line) {
  for (const kit::RoadStop& stop : kit::kRoad)
    if (line.find(fmt::format("first frame of {} drawn", stop.scene)) != std::string::npos) return stop.scene;
  return std::nullopt;
}

struct Start {
  double seconds = -1;  // below 0: no restaurant frame came
  std::string scene;
};

Start TimeOneStart(const std::filesystem::path& game) {
  TempDir data;
  int fds[2];
  if (pipe(fds) != 0) return {};
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("PLATESTACK_ASSETS", PLATESTACK_SOURCE_DIR "/assets", 1);
    execl(game.c_str(), game.c_str(), "--data-dir", data.path().c_str(), "--seed", "1", "--log", nullptr);
    _exit(127);
  }
  close(fds[1]);
  Start start;
  std::string pending;
  while (start.seconds < 0 && SecondsSince(started) < kPatience) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the game ended without a restaurant frame
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; start.seconds < 0 && (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      if (const auto scene = FirstRestaurantFrame(pending.substr(0, end))) start = {SecondsSince(started), *scene};
  }
  kill(pid, SIGTERM);  // the game ends in order, saving as it goes
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return start;
}

}  // namespace

void MeasureStart(const BenchOptions& options, Report& report) {
  const std::filesystem::path game = GameProgram();
  std::vector<double> starts;
  std::string scene;
  for (int round = 0; round < options.rounds; ++round) {
    const Start start = TimeOneStart(game);
    if (start.seconds < 0) {
      report.Detail(fmt::format("start {}: no restaurant frame within {:g} s", round + 1, kPatience));
      continue;
    }
    starts.push_back(start.seconds);
    scene = start.scene;
  }
  if (starts.empty()) throw std::runtime_error("the game never drew a restaurant: " + game.string());
  report.Figure("start_seconds", Median(starts), Aim::AtMost, 1,
                fmt::format("median of {} starts of {} on fresh data folders, to the first {} frame drawn",
                            starts.size(), game.filename().string(), scene));
}

}  // namespace ps::bench
