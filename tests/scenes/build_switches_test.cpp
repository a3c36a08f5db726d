// The build switches in the position the shipped build does not use, read from the asset folder the way the
// game reads them. Each world is opened as shipped and with the one switch turned over, so that every check also
// sees the switch make a difference: the buffet for what its floor shows and what it saves, and the small kit
// restaurants where a switch needs a world tuned to act at once (orders and booster timers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../ads/scripted_ads_backend.h"
#include "ads/ads_handler.h"
#include "ads/ads_handler_v0.h"
#include "ads/sdk_bridge.h"
#include "boosters_trial.h"
#include "deliveries_trial.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "floor/common_level_stats.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_free_base.h"
#include "floor/selective_item_sink.h"
#include "floor/tile_info_manager.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/hub.h"
#include "progression/boost_box.h"
#include "progression/boost_spawn_manager.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_ui.h"
#include "progression/money_box_manager.h"
#include "progression/speed_boost_machine.h"
#include "scenes/buffet/buffet_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/switched_assets.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 8;         // long enough for the periodic saves and the booster timers below
constexpr double kWalkSeconds = 15;        // across the buffet's hall, with time to spare
constexpr Vec3 kBesideTheJar{2.2f, 0, 0};  // from the tip jar: its side, away from its pads in front
constexpr Vec3 kBuffetSpeedMachine = buffet::kSpeedMachine;

class BuildSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RXPBridge::Install(&ads);
    // A fresh data folder reports the missing save as an error; that is the ordinary first start.
    Log::SetObserver([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error && m != "There is no save data!") errors.emplace_back(m);
    });
  }
  void TearDown() override {
    Close();
    Log::SetObserver({});
    RXPBridge::Uninstall(&ads);
  }
  // Opens a scene with `flipped` in its other position ("": as shipped); `beforeStart` runs between the build
  // and the first frame.
  void Open(const char* scene, void (*build)(World&), const std::string& flipped,
            const std::function<void()>& beforeStart = {}) {
    Close();
    assets = std::make_unique<SwitchedAssets>(kShippedAssets, flipped);
    if (!keepData) data = std::make_unique<TempDir>();
    world = OpenHeadlessScene({.seed = 7, .dataDir = data->path(), .assetDir = assets->path()}, scene, build);
    if (beforeStart) beforeStart();
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);  // the loading cover lifts
  }
  void Close() {
    pilot.reset();
    world.reset();
  }
  // The files the game has left in the data folder, by name with their content.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(data->path()))
      if (e.is_regular_file()) {
        std::ostringstream text;
        text << std::ifstream(e.path()).rdbuf();
        files[e.path().filename().string()] = text.str();
      }
    return files;
  }
  static std::string Names(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, text] : files) names += name + " ";
    return names;
  }
  static int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  static std::string Position(bool flipped) { return flipped ? "switch turned over" : "as shipped"; }

  ScriptedAdsBackend ads;
  std::vector<std::string> errors;
  std::unique_ptr<SwitchedAssets> assets;
  std::unique_ptr<TempDir> data;
  bool keepData = false;  // the next Open plays on the same data folder: a restart
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

// ---------------------------------------------------------------- the buffet

TEST_F(BuildSwitchesTest, TheBuffetShowsEachSwitchAndPlaysOnWithoutAnError) {
  struct Case {
    const char* name;
    std::function<void(World&)> act;         // run once the cover has lifted, before the play
    std::function<bool(World&)> turnedOver;  // after the play: whether the other position shows
  };
  int played[2] = {0, 0};  // the older and the newer pick-up feedback of the tip jar
  const Case cases[] = {
      // The machine goes with its HUD button, and where it stood is floor the player walks onto.
      {"noSpeedBoost",
       [](World& w) {
         if (const SpeedBoostMachine* machine = w.FindObjectOfType<SpeedBoostMachine>())
           EXPECT_LT(glm::distance(machine->transform().position(), kBuffetSpeedMachine), 0.01f);
       },
       [this](World& w) {
         pilot->followPaths = true;
         const bool reached =
             pilot->WalkTo(w.FindObjectOfType<PlayerFreeBase>()->transform(), kBuffetSpeedMachine, 0.3f, kWalkSeconds);
         return w.FindObjectOfType<SpeedBoostMachine>(true) == nullptr && w.Find("SpeedBoostMachine") == nullptr &&
                !ShowsOnScreen(Ui::Instance()->rootElement()->Q("SpeedBoostUIButton")) && reached;
       }},
      // A collection plays one of the jar's two pick-up feedbacks, the older one under the switch; a counting
      // entry on each tells which.
      {"useOldTipjarFeedback",
       [&played](World& w) {
         TipJar& jar = *w.FindObjectOfType<TipJar>();
         for (int k : {0, 1})
           (k == 0 ? jar.moneyPickupFeedBackV1 : jar.moneyPickupFeedBackV2)
               ->entries.push_back({.action = ParticlesFeedback{.play = [&played, k] { ++played[k]; }}});
         jar.AddValue(10, false);
       },
       [&played](World& w) {
         w.FindObjectOfType<TipJar>()->OnEnter();
         EXPECT_EQ(played[0] + played[1], 1) << "one feedback plays at a collection";
         return played[0] == 1;
       }},
      // Stepping onto a station's upgrade pad opens the tile panel: work times in seconds as shipped, the speed
      // gain in percent under the switch.
      {"useTileInfoSeconds",
       {},
       [this](World& w) {
         Upgrader* pad = nullptr;
         for (Upgrader* u : w.FindObjectsOfType<Upgrader>())
           if (!pad && u->tileInfo) pad = u;
         if (!pad) return false;  // the buffet has no station pad in view: fails in the turned-over run
         pilot->followPaths = true;
         EXPECT_TRUE(pilot->WalkTo(w.FindObjectOfType<PlayerFreeBase>()->transform(), pad->transform().position(), 0.3f,
                                   kWalkSeconds));
         const TileInfoManager& panel = *TileInfoManager::Instance();
         EXPECT_TRUE(pilot->RunUntil([&] { return !panel.timeFrom->text().empty(); }, 3)) << "the tile opens";
         const std::string time = panel.timeFrom->text();
         return time.starts_with("+") && time.ends_with("%") && !ShowsOnScreen(panel.timeToRoot.Get());
       }},
      {"useOldAdsLogic",
       {},
       [](World&) { return AdsHandlerV0::Instance()->handling() && !AdsHandler::Instance()->handling(); }},
      // The first interstitial waits its custom two minutes instead of only the SDK's readiness.
      {"useCustomAdIntervals", {}, [](World&) { return AdsHandler::Instance()->timeUntilNextInterstitial > 100; }},
  };
  for (const Case& c : cases)
    for (const bool flipped : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + ", " + Position(flipped));
      errors.clear();
      played[0] = played[1] = 0;
      Open(kBuffetScene, BuildBuffetScene, flipped ? c.name : "");
      if (c.act) c.act(*world);
      pilot->Wait(kPlaySeconds);
      EXPECT_EQ(c.turnedOver(*world), flipped);
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// On a save at the level that shows the rewarded pad by the jar, with enough in it for the offer: the build
// without the offer shows no pad, keeps the stand-still pad off, and the jar is emptied by walking into it from
// the side, clear of the pads in front.
TEST_F(BuildSwitchesTest, WithoutTheRewardedOfferTheBuffetsJarIsEmptiedByWalkingIntoIt) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(Position(flipped));
    keepData = false;
    Open(kBuffetScene, BuildBuffetScene, "");
    TipJar* jar = world->FindObjectOfType<TipJar>();
    const ExperienceData& level = ExperienceManager::Instance()->GetExperienceData().at(jar->showRVFromLevel);
    GameHandler::Instance()->commonLevelStats->SetExperience(level.experienceNeeded, jar->showRVFromLevel, level.title);
    keepData = true;
    Open(kBuffetScene, BuildBuffetScene, flipped ? "noTipJarRV" : "");
    jar = world->FindObjectOfType<TipJar>();
    ASSERT_EQ(ExperienceManager::Instance()->GetLevel(), jar->showRVFromLevel);
    jar->AddValue(jar->minValueForRV.resolvedValue, false);
    EXPECT_EQ(jar->rvZone->activeSelf(), !flipped);
    EXPECT_EQ(jar->collectEnterZone->IsEnabled(), !flipped);
    EXPECT_EQ(jar->fastCollectCollider->enabled(), flipped);

    const Vec3 at = jar->transform().position();
    const int64_t content = jar->moneyInJar, before = Money();
    ASSERT_GT(content, 0);
    Transform& player = world->FindObjectOfType<PlayerFreeBase>()->transform();
    pilot->followPaths = true;
    EXPECT_TRUE(pilot->WalkTo(player, at + kBesideTheJar, 0.3f, kWalkSeconds));
    pilot->followPaths = false;
    pilot->WalkTo(player, at, 0.1f, 2, [&] { return jar->moneyInJar == 0; });
    EXPECT_EQ(pilot->RunUntil([&] { return Money() == before + content; }, 3), flipped);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(BuildSwitchesTest, WithoutSavingTheBuffetWritesNothingAndARestartStartsAfresh) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(Position(flipped));
    keepData = false;
    Open(kBuffetScene, BuildBuffetScene, flipped ? "noSavingData" : "");
    Hub::emit(HubEvent::MoneyChange, int64_t{500});
    pilot->Wait(kPlaySeconds);
    EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 500) << "values change in memory as usual";
    Close();
    EXPECT_EQ(DataFiles().empty(), flipped) << Names(DataFiles());
    keepData = true;
    Open(kBuffetScene, BuildBuffetScene, flipped ? "noSavingData" : "");
    EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), flipped ? 0 : 500);
  }
}

// A build without saving on a device that holds a save: it plays from the save and leaves every file as it was.
TEST_F(BuildSwitchesTest, WithoutSavingAnOldSaveIsReadAndLeftUntouched) {
  Open(kBuffetScene, BuildBuffetScene, "");
  Hub::emit(HubEvent::MoneyChange, int64_t{500});
  pilot->Wait(kPlaySeconds);
  Close();
  const std::map<std::string, std::string> saved = DataFiles();
  ASSERT_FALSE(saved.empty());

  keepData = true;
  Open(kBuffetScene, BuildBuffetScene, "noSavingData");
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 500);
  Hub::emit(HubEvent::MoneyChange, int64_t{900});
  pilot->Wait(kPlaySeconds);
  Close();
  EXPECT_TRUE(DataFiles() == saved) << Names(DataFiles());
  Open(kBuffetScene, BuildBuffetScene, "");
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 500);
}

// ---------------------------------------------------------------- delivery orders

TEST_F(BuildSwitchesTest, WithoutDeliveriesNoMarkEverBringsAVan) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(Position(flipped));
    Open(kDeliveriesTrialScene, BuildDeliveriesTrial, flipped ? "noDelivery" : "");
    DeliveryManager& orders = *DeliveryManager::Instance();
    EXPECT_FALSE(orders.deliverySpotModel->activeSelf());
    EXPECT_FALSE(orders.deliverySink->gameObject().activeSelf());
    for (int32_t mark = 0; mark < 3; ++mark) {
      Hub::emit(HubEvent::MarkBeforeInterstitial, mark);
      pilot->Wait(kPlaySeconds);
    }
    EXPECT_EQ(world->FindObjectsOfType<DeliveryDriver>().empty(), flipped) << "the van comes only as shipped";
    if (!flipped) continue;
    EXPECT_FALSE(orders.IsSpawning());
    EXPECT_EQ(orders.timesShowed, 0);
    EXPECT_FALSE(orders.deliverySpotModel->activeSelf()) << "the spot stays hidden";
    EXPECT_FALSE(orders.deliverySink->gameObject().activeSelf());
    EXPECT_FALSE(ShowsOnScreen(DeliveryUI::Instance()->deliveryMenu.Get()));
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// ---------------------------------------------------------------- booster spawning

// Each of the spawner's two timers is switched off by its own switch alone: with one booster's timer due at once
// and the other's never, the spawner asks for a box only while the due timer runs.
TEST_F(BuildSwitchesTest, EachBoosterSwitchStopsOnlyItsOwnTimerOfTheSpawner) {
  constexpr BoostSpawnManager::BoosterSettings kSoon{.firstInterval = 1, .timeVariation = 0, .firstLevelToSpawn = 0};
  constexpr BoostSpawnManager::BoosterSettings kNever{.firstLevelToSpawn = 1000};
  struct Case {
    const char* name;
    BoostSpawnManager::BoosterSettings money, speed;
  };
  for (const Case& c : {Case{"noSmartMoneyboxSpawn", kSoon, kNever}, Case{"noDynamicSpeedBoost", kNever, kSoon}})
    for (const bool flipped : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + ", " + Position(flipped));
      Open(kBoostersTrialScene, BuildBoostersTrial, flipped ? c.name : "", [&] {
        boostersTrial.spawner->moneyRainSettings = c.money;
        boostersTrial.spawner->speedBoostSettings = c.speed;
        boostersTrial.moneyBoxes->firstLevelToSpawn = 1000;  // the money box's own loop stays out of the count
      });
      pilot->Wait(kPlaySeconds);
      EXPECT_EQ(boostersTrial.spawner->requestsMade == 0, flipped);
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// With the older spawning the money box waits for the level its own loop needs and starts at that level-up; as
// shipped the level-up starts nothing of it.
TEST_F(BuildSwitchesTest, TheOlderMoneyBoxLoopStartsAtTheLevelUpThatReachesItsLevel) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(Position(flipped));
    Open(kBoostersTrialScene, BuildBoostersTrial, flipped ? "noSmartMoneyboxSpawn" : "", [] {
      boostersTrial.moneyBoxes->firstLevelToSpawn = 1;
      boostersTrial.moneyBoxes->firstBoxInterval = 2;
      boostersTrial.moneyBoxes->boxTimeVariation = 0;
    });
    MoneyBoxManager& boxes = *boostersTrial.moneyBoxes;
    EXPECT_FALSE(boxes.started) << "level 0 is below the loop's level";
    ExperienceManager& experience = *ExperienceManager::Instance();
    experience.AddExperience(experience.GetExperienceToNextLevel());
    ASSERT_TRUE(pilot->RunUntil([] { return LevelUpShows(); }, 10)) << "the level-up screen opens";
    ASSERT_TRUE(pilot->RunUntil([] { return !LevelUpShows(); }, 20)) << "and is tapped through";
    ASSERT_EQ(experience.GetLevel(), 1);
    pilot->Wait(1);
    EXPECT_EQ(boxes.started, flipped);
    EXPECT_EQ(pilot->RunUntil([&] { return world->FindObjectOfType<MoneyBox>() != nullptr; }, 6), flipped)
        << "the loop places its first box";
  }
}

}  // namespace
}  // namespace ps::test
