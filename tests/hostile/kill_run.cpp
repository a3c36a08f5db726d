#include "hostile/kill_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "app/register_scenes.h"
#include "autoplay/autoplayer.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "framework/data_handler.h"
#include "framework/data_type.h"
#include "framework/serializable_json.h"
#include "host/ads/local_ads.h"
#include "host/app/data_dir.h"
#include "support/child_process.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// The periodic writer of the typed store passes every 4 s of game time; the frame under way when the kill
// comes, and the one whose line had not been written yet, are added (see AllowedLoss).
constexpr double kStoreInterval = 4.0;
constexpr DataType kTotal = DataType::TotalMoneyCollectedWithExp;

std::optional<int64_t> StoredTotal() {
  const DataHandler* data = DataHandler::Instance();
  if (!data || !data->Has(kTotal, DataFormatType::Long)) return std::nullopt;
  return data->GetLong(kTotal);
}

void Say(const std::string& line) {
  // Unbuffered, so that what the parent reads is what the child had done when it was killed.
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's own files of the folder by name, with their bytes.
std::map<std::string, std::string> GameFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (!DataHandler::IsGameFile(name)) continue;
    if (std::optional<std::string> bytes = ReadFile(e.path())) files[name] = std::move(*bytes);
  }
  return files;
}

// A per-object record is a JSON record or a decimal number, or the missions screen's bare word "True" or "False"
// (docs/save-format.md): each is written whole, by replacing its file.
bool WholeRecord(const std::string& text) { return text == "True" || text == "False" || Json::accept(text); }

// Every file reads as what it is; the first that does not is named. The total, when the long table holds it.
std::string CheckFiles(const std::map<std::string, std::string>& files, std::optional<int64_t>* total) {
  *total = std::nullopt;
  for (const auto& [name, text] : files) {
    try {
      if (name == DataHandler::FileName(DataFormatType::Long)) {
        const auto table = ReadDictionary<DataType, int64_t>(text);
        if (const int64_t* t = table.Find(kTotal)) *total = *t;
      } else if (name == DataHandler::FileName(DataFormatType::Int)) {
        ReadDictionary<DataType, int32_t>(text);
      } else if (name == DataHandler::FileName(DataFormatType::Float)) {
        ReadDictionary<DataType, float>(text);
      } else if (name == DataHandler::FileName(DataFormatType::String)) {
        ReadDictionary<DataType, std::string>(text);
      } else if (name == DataHandler::FileName(DataFormatType::Bool)) {
        ReadDictionary<DataType, bool>(text);
      } else if (name == DataHandler::FileName(DataFormatType::Vector3)) {
        ReadDictionary<DataType, Vec3>(text);
      } else if (name == "gameStateKeys.dat") {
        ReadList<std::string>(text);
      } else if (!WholeRecord(text)) {
        return name + " is not whole";
      }
    } catch (const std::exception& e) {
      return name + " is unreadable: " + e.what();
    }
  }
  return {};
}

struct Record {
  double time;
  int64_t total;
};

struct Life {
  std::optional<int64_t> loaded;
  std::vector<Record> records;
  int exitCode = 0;
  std::string err;
};

Life Live(const KillOptions& o, uint64_t seed, bool noSpace, double seconds) {
  std::vector<std::string> args{o.self, "life", "--data-dir", o.dataDir, "--seed", std::to_string(seed)};
  if (noSpace) args.push_back("--no-space");
  Child child = Spawn(args, {}, /*keepStdout=*/true);
  Life life;
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<pollfd> fds{{child.stdoutFd, POLLIN, 0}, {child.stderrFd, POLLIN, 0}};
  bool killed = false;
  char buf[8192];
  while (!fds.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!killed && left.count() <= 0) {
      kill(child.pid, SIGKILL);
      killed = true;
    }
    if (poll(fds.data(), fds.size(), killed ? -1 : static_cast<int>(std::max<int64_t>(left.count(), 1))) < 0) break;
    for (size_t i = 0; i < fds.size();) {
      if (fds[i].revents == 0) {
        ++i;
        continue;
      }
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (fds[i].fd == child.stdoutFd ? out : life.err).append(buf, static_cast<size_t>(n));
        ++i;
      } else {
        close(fds[i].fd);
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  int status = 0;
  waitpid(child.pid, &status, 0);
  life.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // the last line was cut by the kill
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "loaded") {
      int64_t total = -1;
      words >> total;
      if (total >= 0) life.loaded = total;
    } else {
      int64_t total = 0;
      words >> total;
      life.records.push_back({std::stod(first), total});
    }
  }
  return life;
}

// The game time lost by a kill, at most: from the last frame whose total the saved one had not passed yet to
// the last frame the life reported.
double Loss(const std::vector<Record>& records, int64_t saved) {
  if (records.empty()) return 0;
  for (size_t i = records.size(); i-- > 0;)
    if (records[i].total <= saved) return records.back().time - records[i].time;
  return records.back().time - records.front().time;
}

// The interval and two of the life's longest frames in game time (a speed boost makes a frame longer).
double AllowedLoss(const std::vector<Record>& records) {
  double longest = 0;
  for (size_t i = 1; i < records.size(); ++i) longest = std::max(longest, records[i].time - records[i - 1].time);
  return kStoreInterval + 2 * longest;
}

}  // namespace

int RunLife(const std::string& dataDir, uint64_t seed, bool noSpace) {
  const std::string assets = FindAssetDir();
  std::string error;
  if (assets.empty() || !PrepareDataDir(dataDir, &error)) return 2;
  if (noSpace) {
    // Every write fails as on a full disk (EFBIG instead of ENOSPC, through the same writes).
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  World world(WorldConfig{.seed = seed, .clock = WallClock::System(), .dataDir = dataDir, .assetDir = assets});
  world.SetTargetFrameRate(60);
  world.Get<Screen>().Resize(540, 960);
  world.Get<UiPanel>();
  ConnectUiToInput(world);
  LocalAds::Install(world);
  world.OpenSceneNow(RegisterScenes(world));
  const std::optional<int64_t> loaded = StoredTotal();
  Say("loaded " + std::to_string(loaded.value_or(-1)));
  AutoplayOptions options;
  options.seed = seed;
  options.minutes = 1e9;
  Autoplayer player(world, options);
  player.pilot().afterFrame = [&] {
    Say(std::to_string(world.time().time) + " " + std::to_string(StoredTotal().value_or(-1)));
  };
  while (!world.quitRequested() && world.sceneBuildError().empty()) player.Step();
  return 0;
}

int RunKills(const KillOptions& o) {
  std::string error;
  if (!PrepareDataDir(o.dataDir, &error)) {
    std::fprintf(stderr, "platestack-hostile: %s\n", error.c_str());
    return 2;
  }
  std::mt19937_64 random(o.seed);
  std::vector<std::string> faults;
  int lives = 0, loads = 0, fullDisks = 0, beforeLoad = 0;
  double worstLoss = 0, lossSum = 0;
  int losses = 0;
  int64_t lastTotal = -1;
  for (int kill = 0; kill < o.kills && faults.empty(); ++kill) {
    const std::map<std::string, std::string> before = GameFiles(o.dataDir);
    std::optional<int64_t> savedBefore;
    if (std::string bad = CheckFiles(before, &savedBefore); !bad.empty()) {
      faults.push_back("before life " + std::to_string(kill) + ": " + bad);
      break;
    }
    // One life in eight runs on a full disk; the first never does, so that there is a save to keep.
    const bool noSpace = kill > 0 && std::uniform_int_distribution<int>(0, 7)(random) == 0;
    fullDisks += noSpace;
    const double seconds = std::uniform_real_distribution<double>(0.05, o.longestLife)(random);
    const Life life = Live(o, random(), noSpace, seconds);
    ++lives;
    const std::string at = "life " + std::to_string(kill) + " (killed after " + std::to_string(seconds) + " s)";
    if (life.exitCode != 128 + SIGKILL) {
      faults.push_back(at + " ended by itself with " + std::to_string(life.exitCode) + ": " +
                       life.err.substr(life.err.size() > 2000 ? life.err.size() - 2000 : 0));
      break;
    }
    if (life.loaded || !life.records.empty()) {
      ++loads;
      // The start read back what the folder held.
      if (savedBefore && life.loaded != savedBefore)
        faults.push_back(at + ": the folder held a total of " + std::to_string(*savedBefore) + " but the game read " +
                         std::to_string(life.loaded.value_or(-1)));
    } else {
      ++beforeLoad;
    }
    const std::map<std::string, std::string> after = GameFiles(o.dataDir);
    std::optional<int64_t> saved;
    if (std::string bad = CheckFiles(after, &saved); !bad.empty()) faults.push_back(at + ": " + bad);
    for (const fs::directory_entry& e : fs::directory_iterator(o.dataDir))
      if (e.path().filename().string().find(".broken-") != std::string::npos)
        faults.push_back(at + ": a file was set aside: " + e.path().filename().string());
    if (noSpace && after != before) faults.push_back(at + ": a full disk changed the save");
    if (saved && lastTotal >= 0 && *saved < lastTotal)
      faults.push_back(at + ": the saved total went back from " + std::to_string(lastTotal) + " to " +
                       std::to_string(*saved));
    if (saved) lastTotal = *saved;
    if (saved && !noSpace && !life.records.empty()) {
      const double loss = Loss(life.records, *saved);
      worstLoss = std::max(worstLoss, loss);
      lossSum += loss;
      ++losses;
      if (const double allowed = AllowedLoss(life.records); loss > allowed)
        faults.push_back(at + ": " + std::to_string(loss) + " s of game time were lost (at most " +
                         std::to_string(allowed) + " may be)");
    }
  }
  const nlohmann::json summary{{"seed", o.seed},
                               {"kills", lives},
                               {"lives_that_loaded", loads},
                               {"killed_while_loading", beforeLoad},
                               {"full_disk_lives", fullDisks},
                               {"worst_loss_seconds", worstLoss},
                               {"mean_loss_seconds", losses ? lossSum / losses : 0},
                               {"final_total", lastTotal},
                               {"faults", faults}};
  for (const std::string& fault : faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
  std::cout << summary.dump() << std::endl;
  return faults.empty() ? 0 : 1;
}

}  // namespace ps
