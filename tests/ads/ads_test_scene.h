#pragma once
// A restaurant scene for the advert tests: hub, stores, game object, an optional facade, and a probe that
// writes every advert event, save and callback into one timeline in the order they happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_handler.h"
#include "ads/ads_handler_v0.h"
#include "ads/ads_ui.h"
#include "ads/pelwick_handler.h"
#include "ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "floor/common_level_stats.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/idle_earnings_ui.h"
#include "scenes/kit/idle_earnings.h"
#include "scenes/kit/interstitials.h"
#include "support/temp_dir.h"
#include "ui/hud_builder.h"

namespace ps {

class AdsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    RXPBridge::ResetForTests();
    RXPBridge::Install(&backend);
    Log::SetObserver([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) logged.emplace_back(line);
    });
  }
  void TearDown() override {
    world.reset();
    RXPBridge::ResetForTests();
    Log::SetObserver({});
  }

  struct SceneOptions {
    bool facade = true;
    bool useAlways = true;
    int32_t tickets = 0;
    int32_t globalLevel = 0;
    // Interstitials switched on (the store's ForcedAds), and the HUD with the countdown screen and focus.
    bool interstitials = false;
    bool screens = false;
    BuildSettingsSO switches;
  };
  // The restaurant's offline income per minute, which sizes the lunch break's amounts; set once the level stats
  // have loaded, in a scene built with its screens.
  void EarnPerMinute(int64_t perMinute) {
    stats->statsData.idleIncomeMultiplierMax = 1;
    stats->statsData.incomePerMinute2 = {Reward::Absolute(perMinute)};
    stats->statsData.incomePerMinute2[0].Init(1);
    stats->savedData.experience = 1;
    ASSERT_DOUBLE_EQ(IdleEarningsUI::Instance()->GetIdleIncomePerMinute(), static_cast<double>(perMinute));
  }
  // Builds the scene's objects; a test may add its own stored values before the first frame.
  void Build(World& w, const SceneOptions& options) {
    w.CreateObject("hub").AddComponent<Hub>();
    auto& data = w.CreateObject("data").AddComponent<DataHandler>();
    store = &data;
    data.initialData = InitialData::Load(w);
    data.buildSettings = std::make_shared<BuildSettingsSO>(options.switches);
    w.CreateObject("saver").AddComponent<GameSaver>();
    auto& game = w.CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "levels";
    game.commonLevelStats = stats;
    w.CreateObject("ads").AddComponent<AdsHandler>();
    if (options.screens) {
      const HudParts hud = BuildHud(w, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
      kit::Interstitials(w, *hud.hud);
      kit::IdleEarnings(w, *hud.hud, nullptr);
      w.CreateObject("focus").AddComponent<FocusHandler>();
    }
    if (options.facade) {
      facade = &w.CreateObject("publisher").AddComponent<PelwickHandler>();
      facade->useAlways = options.useAlways;
    }
    w.CreateObject("probe").AddComponent<Probe>(this);
    data.SetData(DataType::AdsTickets, options.tickets);
    data.SetData(DataType::GlobalLevel, options.globalLevel);
    data.SetData(DataType::ForcedAds, options.interstitials);
  }
  void Open(const SceneOptions& options) {
    world = std::make_unique<World>(WorldConfig{
        .clock = WallClock::Fixed(clockTicks), .dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world->RegisterScene("Restaurant", [this, options](World& w) { Build(w, options); });
    world->OpenSceneNow("Restaurant");
    world->Frame(0.02);
    timeline.clear();
    logged.clear();  // a fresh data folder reports that it holds no save
  }

  // Hears what the advert flow raises; started after the game object so that saves and tickets are stored.
  struct Probe : Component {
    explicit Probe(AdsSceneTest* t) : test(t) {}
    AdsSceneTest* test;
    void Note(HubEvent e, int key, std::function<std::string(const HubPayload&)> text) {
      Hub::on(e, HubListener(this, key, [this, text](const HubPayload& p) { test->timeline.push_back(text(p)); }));
    }
    void Start() override {
      Note(HubEvent::RewardedStart, 1, [](const HubPayload&) { return "start"; });
      Note(HubEvent::RewardedEnd, 2, [](const HubPayload& p) { return "end:" + std::to_string(PayloadAs<bool>(p)); });
      Note(HubEvent::AdsTicketsChange, 3,
           [](const HubPayload& p) { return "tickets:" + std::to_string(PayloadAs<int32_t>(p)); });
      Note(HubEvent::SaveData, 4, [](const HubPayload&) { return "save"; });
      Note(HubEvent::BannerHeightChanged, 5,
           [](const HubPayload& p) { return "banner:" + std::to_string(PayloadAs<int32_t>(p)); });
      Note(HubEvent::InterstitialReady, 6, [](const HubPayload&) { return "interstitialReady"; });
      Note(HubEvent::RewardedReady, 7,
           [](const HubPayload& p) { return "rewardedReady:" + std::to_string(PayloadAs<bool>(p)); });
      Note(HubEvent::InterstitialStart, 8, [](const HubPayload&) { return "interstitialStart"; });
      Note(HubEvent::InterstitialEnd, 9, [](const HubPayload&) { return "interstitialEnd"; });
      Note(HubEvent::InterstitialCancelled, 10, [](const HubPayload&) { return "interstitialCancelled"; });
      Note(HubEvent::MarkBeforeInterstitial, 11,
           [](const HubPayload& p) { return "mark:" + std::to_string(PayloadAs<int32_t>(p)); });
    }
  };

  // A callback that writes its answer into the timeline.
  AdsHandler::RewardCallback Recorder() {
    return [this](bool success) { timeline.push_back("callback:" + std::to_string(success)); };
  }
  DataHandler& data() { return *DataHandler::Instance(); }
  // Forgets what earlier scenes of the test saved, for tests that open a scene per case.
  void ForgetSaves() {
    world.reset();
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
  }
  // Runs frames of real time; the game time follows the time scale.
  // Frames of 1/64 s add up exactly, so that waits end in the frame they are due.
  static constexpr double kFrame = 1.0 / 64;
  void Run(double seconds, double step = kFrame) {
    for (double t = 0; t < seconds - 1e-9; t += step) world->Frame(step);
  }
  // Runs frames until the condition holds or the time is up; answers the real time it took, or -1.
  double RunUntil(const std::function<bool()>& condition, double limit, double step = kFrame) {
    for (double t = 0; t <= limit; t += step) {
      if (condition()) return t;
      world->Frame(step);
    }
    return -1;
  }

  TempDir dir;
  std::shared_ptr<int64_t> clockTicks = std::make_shared<int64_t>(int64_t{638'000'000'000'000'000});
  ScriptedAdsBackend backend;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  std::unique_ptr<World> world;
  PelwickHandler* facade = nullptr;  // the last ones built, live or not
  DataHandler* store = nullptr;
  std::vector<std::string> timeline;
  std::vector<std::string> logged;
};

using Timeline = std::vector<std::string>;

}  // namespace ps
