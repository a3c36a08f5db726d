// platestack-autoplay: plays the game without a window, as fast as it can, with one finger, and ends with a
// line of JSON that tells how the run went. See autoplayer.h for how it plays and run_record.h for what it
// measures.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/register_scenes.h"
#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "autoplay/run_record.h"
#include "autoplay/shots.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "floor/player_free_base.h"
#include "host/ads/local_ads.h"
#include "host/app/data_dir.h"
#include "progression/mission_manager.h"
#include "progression/tutorial_event_manager.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochSeconds = 62'135'596'800;  // from 0001-01-01 to 1970-01-01
constexpr int64_t kFirstDay = 1'767'225'600;           // 2026-01-01 00:00 UTC, in Unix seconds
constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr double kStepQuitSeconds = 0.5;   // a step shown this long is under way
constexpr double kClearViewSeconds = 0.4;  // the joystick has faded this long after the finger lifts
constexpr double kShotPatience = 15;       // a minute's picture waits at most this long for a clear view

// The run's wall clock follows its frames. It starts on a fixed day, or just after the last time the data folder
// was written, so that a run that continues a save never sees time go backwards: a run leaves its files dated
// with its own clock (see DateTheSave).
int64_t StartTicks(const std::string& dataDir) {
  namespace fs = std::filesystem;
  int64_t unixSeconds = kFirstDay;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
    const auto written = fs::last_write_time(entry.path(), ec);
    if (ec) continue;
    const auto sys = std::chrono::file_clock::to_sys(written);
    unixSeconds =
        std::max(unixSeconds, std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count() + 1);
  }
  return (unixSeconds + kUnixEpochSeconds) * kTicksPerSecond;
}

// Dates every file of the data folder with the run's clock, which runs ahead of the real one.
void DateTheSave(const std::string& dataDir, int64_t ticks) {
  namespace fs = std::filesystem;
  const auto unix = std::chrono::sys_seconds(std::chrono::seconds(ticks / kTicksPerSecond - kUnixEpochSeconds));
  const auto when = std::chrono::file_clock::from_sys(unix);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec))
    fs::last_write_time(entry.path(), when, ec);
}

// The seconds the day's missions have been running, once they are read from the save.
std::optional<int64_t> MissionDaySeconds() {
  MissionManager* missions = MissionManager::Instance();
  if (!missions || !missions->loaded || !missions->dailyTimer) return std::nullopt;
  return missions->dailyTimer->GetElapsedSeconds();
}

// The chosen tutorial step has been shown for a moment.
bool AtTutorialStep(const World& world, const AutoplayOptions& o, double* shownSince) {
  if (o.quitAtTutorialStep < 0) return false;
  const TutorialEventManager* tutorial = TutorialEventManager::Instance();
  const bool shown = tutorial && tutorial->isActive && tutorial->currentStepIndex == o.quitAtTutorialStep;
  if (!shown) {
    *shownSince = -1;
    return false;
  }
  if (*shownSince < 0) *shownSince = world.time().realTime;
  return world.time().realTime - *shownSince >= kStepQuitSeconds;
}

bool Reached(const World& world, const AutoplayOptions& o) {
  if (o.untilScene.empty() || world.activeScene() != o.untilScene) return false;
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience && experience->GetLevel() + 1 >= o.untilLevel;
}

int Run(const AutoplayOptions& o) {
  const std::string assets = FindAssetDir();
  if (assets.empty()) {
    std::fputs("platestack-autoplay: no asset folder found (set PLATESTACK_ASSETS)\n", stderr);
    return 2;
  }
  std::string error;
  if (!PrepareDataDir(o.dataDir, &error)) {
    std::fprintf(stderr, "platestack-autoplay: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Shots> shots;
  if (!o.shotsDir.empty()) {
    shots = Shots::Open(o.shotsDir, &error);
    if (!shots) std::fprintf(stderr, "platestack-autoplay: no pictures: %s\n", error.c_str());
  }

  RunRecord record;
  auto ticks = std::make_shared<int64_t>(StartTicks(o.dataDir) +
                                         static_cast<int64_t>(o.clockForwardHours * 3600) * kTicksPerSecond);
  World world(WorldConfig{.seed = o.seed, .clock = WallClock::Fixed(ticks), .dataDir = o.dataDir, .assetDir = assets});
  world.SetTargetFrameRate(o.fps);
  world.Get<Screen>().Resize(kScreenWidth, kScreenHeight);
  world.Get<UiPanel>();
  ConnectUiToInput(world);
  bool built = true;
  try {
    LocalAds::Install(world);
    world.OpenSceneNow(RegisterScenes(world));
  } catch (const std::exception& e) {
    record.AddError(std::string("the first scene could not be built: ") + e.what());
    built = false;
  }

  const double frame = 1.0 / o.fps;
  const double limit = o.minutes * 60;
  const auto tickStep = static_cast<int64_t>(kTicksPerSecond / o.fps);
  double nextShot = 60;
  double fingerUpSince = -1;
  Autoplayer player(world, o);
  FingerPilot& pilot = player.pilot();
  const auto now = [&] { return world.time().realTime; };
  // The road ends at a portal to a restaurant the game does not have yet: the run has played all there is.
  const auto roadEnded = [&] {
    return !player.travelledBeyondFrom.empty() && world.activeScene() != player.travelledBeyondFrom;
  };
  double stepShownSince = -1;
  bool quitAtStep = false;
  const auto done = [&] {
    quitAtStep = quitAtStep || AtTutorialStep(world, o, &stepShownSince);
    return !built || now() >= limit || Reached(world, o) || roadEnded() || quitAtStep || world.quitRequested() ||
           !world.sceneBuildError().empty();
  };
  pilot.halt = done;
  pilot.afterFrame = [&] {
    *ticks += tickStep;
    record.Observe(world, now(), frame);
    // A minute's picture waits for a moment with the finger off the screen, so that no joystick covers the
    // floor, but never long.
    if (pilot.FingerDown())
      fingerUpSince = -1;
    else if (fingerUpSince < 0)
      fingerUpSince = now();
    const bool clear = fingerUpSince >= 0 && now() - fingerUpSince >= kClearViewSeconds;
    if (shots && now() >= nextShot && (clear || now() >= nextShot + kShotPatience)) {
      shots->Take(world, "minute_" + std::to_string(static_cast<int>(nextShot / 60)));
      nextShot += 60;
    }
  };
  if (shots) player.shoot = [&](const std::string& name) { shots->Take(world, name); };

  while (!done()) {
    try {
      player.Step();
    } catch (const std::exception& e) {
      record.AddError(std::string("the autoplayer met an exception: ") + e.what());
      pilot.Frames(1);
    }
  }
  if (!world.sceneBuildError().empty()) record.AddError("a scene could not be built: " + world.sceneBuildError());
  const bool reached = o.untilScene.empty() || Reached(world, o);
  nlohmann::json summary = record.Summary(world, now());
  if (const PlayerFreeBase* me = player.player()) {
    const Vec3 at = me->transform().position();
    summary["player_at"] = {std::round(at.x * 10) / 10, std::round(at.z * 10) / 10};
  }
  const char* stoppedBy = !built                             ? "no scene"
                          : Reached(world, o)                ? "until"
                          : roadEnded()                      ? "end of the road"
                          : quitAtStep                       ? "tutorial step"
                          : !world.sceneBuildError().empty() ? "a scene that could not be built"
                          : world.quitRequested()            ? "quit"
                                                             : "minutes";
  summary["stopped_by"] = stoppedBy;
  // When the day's missions began, on the run's clock in Unix seconds: a later day has a later start.
  if (const std::optional<int64_t> day = MissionDaySeconds())
    summary["mission_day_began"] = *ticks / kTicksPerSecond - kUnixEpochSeconds - *day;
  world.Shutdown();  // the last save, with every object still standing
  DateTheSave(o.dataDir, *ticks);
  summary["errors"] = record.errors();
  summary["advert_offers_taken"] = player.advertOffersTaken;
  summary["adverts_watched"] = player.advertsWatched;
  summary["tasks_failed"] = player.tasksFailed;
  summary["interstitials_watched"] = player.interstitialsWatched;
  summary["rewarded_placements"] = player.rewardedPlacements;
  summary["staff_bought"] = player.staffBought;
  summary["player_upgrades_bought"] = player.playerUpgradesBought;
  summary["money_boxes_opened"] = player.moneyBoxesOpened;
  summary["speed_boxes_opened"] = player.speedBoxesOpened;
  summary["speed_machine_uses"] = player.speedMachineUses;
  summary["missions_collected"] = player.missionsCollected;
  summary["deliveries_collected"] = player.deliveriesCollected;
  summary["offline_earnings_offered"] = player.offlineEarningsOffered;
  if (shots) summary["shots"] = shots->taken();

  for (const std::string& line : record.errorLines()) std::fprintf(stderr, "error: %s\n", line.c_str());
  for (const std::string& line : record.stuckLines()) std::fprintf(stderr, "stuck: %s\n", line.c_str());
  std::cout << summary.dump() << std::endl;
  return reached && record.errors() == 0 && record.stuckActors() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ps

int main(int argc, char** argv) {
  const ps::ParsedAutoplayOptions parsed = ps::ParseAutoplayOptions(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.text.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return ps::Run(*parsed.options);
}
