#pragma once
// A restaurant's start-up in miniature for the daily missions: the stores, the game object of a buffet, ten
// levels of experience, the advert entry, the HUD and the focus arbiter, and the missions from the scene kit
// with sets the test writes. The wall clock stands still until the test moves it, and the world can be
// closed and opened again on the same data folder, as a player quitting and coming back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_handler.h"
#include "ads/pelwick_handler.h"
#include "ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/mission_manager.h"
#include "progression/mission_sets.h"
#include "progression/mission_ui.h"
#include "scenes/kit/missions.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "ui/hud_builder.h"

namespace ps::test {

class MissionsWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kSomeMidnight = 739'000LL * 86'400;  // seconds from 0001-01-01, local time
  static constexpr int32_t kExperiencePerLevel = 10;
  static constexpr int kLevels = 14;

  explicit MissionsWorld(int32_t utcOffsetSeconds = 0) : offset_(utcOffsetSeconds) {
    RXPBridge::ResetForTests();
    RXPBridge::Install(&ads);
    Log::SetObserver([this](LogLevel level, std::string_view message) {
      (level == LogLevel::Error ? errors : warnings).emplace_back(message);
    });
    SetLocalTime(12 * 3600);
  }
  ~MissionsWorld() {
    world.reset();
    Log::SetObserver({});
    RXPBridge::ResetForTests();
  }
  MissionsWorld(const MissionsWorld&) = delete;
  MissionsWorld& operator=(const MissionsWorld&) = delete;

  // The clock at some day's local time; Advance moves it on (or back) in real seconds.
  void SetLocalTime(int64_t secondsAfterMidnight) {
    *ticks_ = (kSomeMidnight + secondsAfterMidnight - offset_) * kTicksPerSecond;
  }
  void Advance(int64_t seconds) { *ticks_ += seconds * kTicksPerSecond; }

  // Opens the scene with the player at `level` (from 0); the missions are not restored yet.
  void Open(const MissionSets& sets, int32_t level = 0) {
    world = MakeHeadlessWorld({.seed = seed, .clock = WallClock::Fixed(ticks_, offset_), .dataDir = dir.path()});
    world->BeginBatch();
    world->CreateObject("hub").AddComponent<Hub>();
    world->CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(*world);
    world->CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world->CreateObject("game").AddComponent<GameHandler>();
    game.restaurantType = RestaurantType::Buffet;
    stats = std::make_shared<CommonLevelStats>();
    stats->saveDataId = "missionsLevels";
    game.commonLevelStats = stats;
    experience = &world->CreateObject("xp").AddComponent<ExperienceManager>();
    experience->experienceData.resize(kLevels);
    for (int i = 0; i < kLevels; ++i) {
      ExperienceData& row = experience->experienceData[static_cast<size_t>(i)];
      row.experienceNeeded = i * kExperiencePerLevel;
      row.mainTitle = "Cook";
      row.title = "Cook " + std::to_string(i + 1);
    }
    world->CreateObject("ads").AddComponent<AdsHandler>();
    world->CreateObject("publisher").AddComponent<PelwickHandler>().useAlways = true;
    hud = BuildHud(*world, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
    world->CreateObject("focus").AddComponent<FocusHandler>();
    missions = kit::DailyMissions(*world, *hud.hud, sets);
    world->EndBatch();
    stats->Initialize();
    stats->SetExperience(level * kExperiencePerLevel, level, "");
    DataHandler::Instance()->SetData(DataType::AdsTickets, 0);  // rewards go through a watched advert
    Frames(2);
  }
  // The player quits: everything is saved and the scene goes.
  void Close() {
    world->Shutdown();
    world.reset();
  }
  // Opens and waits for the saved missions to be read.
  void OpenAndRestore(const MissionSets& sets, int32_t level = 0) {
    Open(sets, level);
    Seconds(MissionManager::kRestoreDelay + 0.1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  MissionManager& manager() { return *missions.manager; }
  MissionUI& screen() { return *missions.screen; }
  std::vector<int64_t> Values() const {
    std::vector<int64_t> v;
    for (const MissionTracker& t : missions.manager->missionTrackers) v.push_back(t.currentValue);
    return v;
  }
  // Seconds left in the missions' day; -1 before there is a day.
  int64_t SecondsLeft() {
    std::optional<Timer>& timer = missions.manager->dailyTimer;
    return timer ? timer->GetCountdownRemaining() : -1;
  }
  std::vector<MissionType> Types() const {
    std::vector<MissionType> v;
    for (const MissionTracker& t : missions.manager->missionTrackers) v.push_back(t.missionItem.missionType);
    return v;
  }
  bool Logged(const std::vector<std::string>& lines, std::string_view text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  uint64_t seed = 7;
  TempDir dir;
  ScriptedAdsBackend ads;
  std::unique_ptr<World> world;
  std::shared_ptr<CommonLevelStats> stats;
  ExperienceManager* experience = nullptr;
  HudParts hud;
  kit::MissionsParts missions;
  std::vector<std::string> warnings, errors;

 private:
  int32_t offset_;
  std::shared_ptr<int64_t> ticks_ = std::make_shared<int64_t>(0);
};

}  // namespace ps::test
