// The whole production loop of a restaurant, played with one finger and nothing else: the pilot only pushes
// finger events (it looks at the scene to know where things are). A small restaurant built from the scene kit
// holds one of each thing the loop needs: a crate of tomatoes, a cooking station that makes pizza from them,
// a counter with customers who pay, a paid room, an upgrade pad, the player's upgrade station and a tip jar.
// After the loop the game is closed and opened again from its data folder, and everything bought is still so.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "../ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/button.h"
#include "floor/conveyor_transformer.h"
#include "floor/cooker.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_free_base.h"
#include "floor/player_upgrade_manager.h"
#include "floor/stacker.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/util.h"
#include "progression/idle_earnings_ui.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/items.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/upgrade_station.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "ui/ads_button.h"

namespace ps {
namespace {

constexpr const char* kTrialScene = "FloorTrial";
constexpr kit::Area kBuilding{0, -14, 14, 0};
constexpr kit::Area kKitchen{0, -6, 14, 0};
constexpr kit::Area kHall{0, -14, 14, -6};
constexpr float kDoorX = 7;
constexpr int64_t kTipsInJar = 5;  // two and a half of the juice bar's units; its jar holds at most ten

// Where the pilot goes, found once the scene is built.
struct Trial {
  ItemSource* crate = nullptr;
  Transform* crateSpot = nullptr;
  ItemSink* cookerInput = nullptr;
  ItemSource* cookerOutput = nullptr;
  Transform* cookerSpot = nullptr;
  Cooker* cooker = nullptr;
  ItemSink* counter = nullptr;
  LockedRoom* room = nullptr;  // its pad goes away once the room is bought
  GameObject* terrace = nullptr;
  Upgrader* cookerPad = nullptr;
  PlayerUpgradeManager* station = nullptr;
  TipJar* jar = nullptr;
};
Trial trial;

void BuildTrial(World& world) {
  kit::Restaurant(
      world,
      {.scene = kTrialScene,
       .type = RestaurantType::Buffet,
       .palette = "buffet",
       .levelStats = "balance/juice_bar_levels.json",
       .levelStatsId = "FloorTrialLevels",
       .experience = "balance/juice_bar_experience.json",
       .cameraTarget = kHall.Center(),
       .floorPlan = [](World& w, kit::RestaurantParts& parts) {
         kit::Floor(w, {.kitchen = kKitchen, .hall = kHall});
         kit::Walls(w, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false});
         kit::ItemValues(w, {{ItemType::Tomato, 0.5f}, {ItemType::Pizza, 2}});

         kit::Spawner crate = kit::PlaceSpawner(w, {{2, 0, -1.2f}, 180}, "ingredient_crate_tomato", ItemType::Tomato,
                                                kit::SpawnerStats("TrialCrate"), "crate");
         kit::CookingStation cooker =
             kit::PlaceCookingStation(w, {{6.5f, 0, -1.2f}, 180}, {{ItemType::Tomato, 1}}, ItemType::Pizza,
                                      kit::MachineStats("TrialCooker"), "cooker");
         trial.crate = &crate.output;
         trial.crateSpot = &crate.staffSpot;
         trial.cooker = &cooker.station;
         trial.cookerInput = cooker.inputs.front();
         trial.cookerOutput = &cooker.output;
         trial.cookerSpot = &cooker.staffSpot;
         trial.cookerPad = &kit::PlaceUpgradePad(w, {{9.6f, 0, -2.4f}}, {&cooker.station.gameObject()}, "item_pizza");

         kit::CounterParts counter =
             kit::Counter(w, {.item = ItemType::Pizza, .at = {{6.5f, 0, kKitchen.zMin - 0.5f}}});
         trial.counter = &counter.sink;
         auto& pool = w.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
         pool.objectToPool = MoneyTemplate();
         kit::TutorialCustomers(w, {.spawn = {1, 0, kBuilding.zMin - 3},
                                    .lobby = {{kDoorX, 0, kBuilding.zMin + 1.4f}, 180},
                                    .leave = {kBuilding.xMax + 2, 0, kBuilding.zMin - 3},
                                    .topLeft = {1, 0, -10.5f},
                                    .bottomRight = {4.5f, 0, -13},
                                    .drinkLines = {&counter.line},
                                    .moneyPool = &pool});

         GameObject& terrace = w.CreateObject("Terrace");
         trial.terrace = &terrace;
         kit::Model(w, "plant", {{12.5f, 0, -12.5f}, 0, &terrace.transform()});
         kit::Model(w, "lamp_floor", {{12.5f, 0, -9.5f}, 0, &terrace.transform()});
         trial.room = &kit::PlaceLockedRoom(w, {{11, 0, -9}}, terrace, {}, Price(1), "TrialTerrace", "terrace");

         trial.station = &kit::UpgradeStation(w, {{12, 0, -1.5f}, 180}, nullptr);
         trial.jar = &kit::PlaceTipJar(w, {{2, 0, -8}}, Reward(10), Reward(5), Reward(3), "TrialTipJar");
         trial.jar->initialMoneyInJar = kTipsInJar;

         kit::PlayerParts player = kit::Player(w, {{4.5f, 0, -4}});
         parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
       }});
}

class FloorTrialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RXPBridge::Install(&ads);
    // A player who has spent the free advert tickets, so that an advert is really watched.
    std::ofstream(data.path() + "/dataInt1.dat") << R"({"keys":[8,9,101,108],"values":[0,0,0,0]})";
  }
  void TearDown() override {
    world.reset();
    RXPBridge::Uninstall(&ads);
  }
  void Open() {
    trial = {};
    world.reset();
    world = OpenHeadlessScene({.seed = 11, .dataDir = data.path()}, kTrialScene, BuildTrial);
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->screens = [this] { return TapThroughLevelUp(); };
    pilot->Wait(3);  // the loading cover lifts
  }
  bool TapThroughLevelUp() {
    if (!LevelUpShows()) return false;
    ++levelUps;
    EXPECT_TRUE(ps::TapThroughLevelUp(*pilot)) << "the level-up closed";
    return true;
  }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  Stacker& Carried() { return *world->FindObjectOfType<PlayerFreeBase>()->gameObject().GetComponent<Stacker>(); }
  int Carrying(ItemType type) { return Carried().GetITemStack().CountType(type, true); }
  bool CookerFull() { return trial.cookerInput->GetReadyItemCount() >= trial.cookerInput->maxCapacity; }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }

  // Walks onto each piece of money lying on the floor until the wallet holds `amount`.
  bool EarnUntil(int64_t amount, double seconds) {
    return EarnWhile([&] { return Money() < amount; }, seconds);
  }
  // Serves pizzas and picks the money up for as long as `more` holds; answers whether it stopped holding.
  bool EarnWhile(const std::function<bool()>& more, double seconds) {
    const double end = world->time().time + seconds;
    while (more() && world->time().time < end) {
      ps::Money* nearest = nullptr;
      float best = 1e9f;
      for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) {
        if (!piece->collectable || !piece->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(piece->transform().position(), Player().position());
        if (d < best) best = d, nearest = piece;
      }
      if (nearest)
        pilot->WalkTo(Player(), nearest->transform().position(), 0.3f, 6);
      else
        ServeOnePizza();
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return !more();
  }

  // Stations face the hall: the pilot walks up to a pile from the front and leans in.
  bool Approach(const Component& pile) {
    if (!pilot->WalkTo(Player(), pile.transform().position() + Vec3{0, 0, -0.95f}, 0.25f)) return false;
    pilot->Drag({0, 1}, 0.2);
    return true;
  }

  // Tomatoes from the crate into the cooker, the pizza from the cooker onto the counter.
  void ServeOnePizza() {
    ASSERT_TRUE(Approach(*trial.crate)) << "to the crate from " << Player().position().x << "," << Player().position().z
                                        << " controllable " << ControlsUI::Instance()->isControllable();
    ASSERT_TRUE(pilot->RunUntil([&] { return Carried().GetAllItemCount() >= 2; }, 10))
        << "tomatoes picked up; ready " << trial.crate->GetReadyCount() << " player " << Player().position().x << ","
        << Player().position().z << " spot " << trial.crateSpot->position().x << "," << trial.crateSpot->position().z
        << " pile " << trial.crate->transform().position().x << "," << trial.crate->transform().position().z;
    ASSERT_TRUE(Approach(*trial.cookerInput)) << "to the cooker";
    ASSERT_TRUE(pilot->RunUntil([&] { return Carrying(ItemType::Tomato) == 0 || CookerFull(); }, 10))
        << "tomatoes put in: carrying " << Carrying(ItemType::Tomato) << " input "
        << trial.cookerInput->GetReadyItemCount() << "/" << trial.cookerInput->maxCapacity << " money " << Money()
        << " pizzas " << trial.cookerOutput->GetAllItemCount() << " t " << world->time().time << " at "
        << Player().position().x << "," << Player().position().z << " input at "
        << trial.cookerInput->transform().position().x << "," << trial.cookerInput->transform().position().z << " all "
        << Carried().GetAllItemCount();
    ASSERT_TRUE(pilot->RunUntil([&] { return trial.cookerOutput->GetReadyCount() >= 1; }, 40)) << "a pizza made";
    ASSERT_TRUE(Approach(*trial.cookerOutput)) << "to the pizza";
    ASSERT_TRUE(pilot->RunUntil([&] { return Carrying(ItemType::Pizza) >= 1; }, 10)) << "a pizza taken";
    pilot->Wait(1);
    ASSERT_TRUE(pilot->WalkTo(Player(), trial.counter->transform().position(), 0.6f)) << "to the counter";
    ASSERT_TRUE(pilot->RunUntil([&] { return Carrying(ItemType::Pizza) == 0; }, 10)) << "pizzas served";
  }

  // Stands on a pad until `done`.
  bool StandOn(Vec3 pad, const std::function<bool()>& done, double seconds = 20) {
    if (!pilot->WalkTo(Player(), pad, 0.35f)) return false;
    return pilot->RunUntil(done, seconds);
  }

  UiElement* MenuButton(int row, const char* name) {
    auto& rows = trial.station->GetButtonDatas();
    if (std::string(name) == "money") return rows[static_cast<size_t>(row)].moneyButton.Get();
    return rows[static_cast<size_t>(row)].adsButton.Get();
  }

  int levelUps = 0;
  TempDir data;
  ScriptedAdsBackend ads;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(FloorTrialTest, TheWholeLoopWithOneFingerAndEverythingStaysBought) {
  Open();
  EXPECT_EQ(Money(), 0);
  ServeOnePizza();
  const int64_t speedPrice = trial.station->GetButtonDatas()[0].levels[0].price2.resolvedValue;
  const int64_t needed = trial.room->GetCurrentPrice() + trial.cookerPad->GetCurrentPrice() + speedPrice;
  ASSERT_TRUE(EarnUntil(needed, 600)) << "earned " << Money() << " of " << needed;

  // The paid room.
  ASSERT_TRUE(StandOn(trial.room->transform().position(), [&] { return trial.room->isUnlocked; }))
      << "room bought: price " << trial.room->GetCurrentPrice() << " money " << Money() << " at "
      << Player().position().x << "," << Player().position().z << " pad " << trial.room->transform().position().x << ","
      << trial.room->transform().position().z;
  // The cooking station's next level.
  ASSERT_TRUE(StandOn(trial.cookerPad->transform().position(), [&] { return trial.cooker->GetCurrentLevel() == 1; }))
      << "cooker upgraded";
  pilot->Drag({-1, 0}, 0.4);  // off the pad, so that it takes no more

  // The player's own upgrades: speed for money, stack size for an advert.
  PlayerUpgradeManager& station = *trial.station;
  ASSERT_TRUE(StandOn(kit::UpgradeStationPad(station)->transform().position(), [&] { return station.inUse; }))
      << "the menu opened";
  pilot->Frames(30);
  pilot->Tap(*MenuButton(0, "money"));
  pilot->Frames(60);
  EXPECT_EQ(station.stats->GetSpeedUpgrades(), 1);
  pilot->Tap(*MenuButton(1, "ads"));
  ASSERT_TRUE(ads.pendingRewarded) << "an advert is playing";
  ads.CloseRewarded(true);
  pilot->Frames(60);
  EXPECT_EQ(station.stats->GetStackSizeUpgrades(), 1);
  UiElement* done = station.upgradeMenu->Q("Done");
  ASSERT_NE(done, nullptr);
  pilot->Tap(*done);
  pilot->Frames(30);
  EXPECT_FALSE(station.inUse);

  // The tip jar.
  const int64_t before = Money();
  pilot->Drag({-1, -1}, 0.5);
  ASSERT_TRUE(StandOn(trial.jar->collectEnterZone->transform().position(), [&] {
    return Money() >= before + kTipsInJar;
  })) << "the jar was emptied";

  EXPECT_EQ(std::count(ads.placements.begin(), ads.placements.end(), "upgrade"), 1) << "one advert was watched";
  EXPECT_EQ(DataHandler::Instance()->GetInt(DataType::AdsTickets), 0);
  // Earning on crosses the first level: its screen is tapped through with the same finger.
  ASSERT_TRUE(EarnWhile([&] { return levelUps == 0; }, 900)) << "no level-up after all that";
  RecordProperty("game_seconds", std::to_string(world->time().time));

  // Closed and opened again: all of it is still bought.
  const int64_t money = Money();
  Open();
  EXPECT_TRUE(trial.terrace->activeInHierarchy()) << "the room stands open";
  EXPECT_TRUE(world->FindObjectsOfType<LockedRoom>().empty()) << "and its pad is gone";
  EXPECT_EQ(trial.cooker->GetCurrentLevel(), 1);
  EXPECT_EQ(trial.station->stats->GetSpeedUpgrades(), 1);
  EXPECT_EQ(trial.station->stats->GetStackSizeUpgrades(), 1);
  EXPECT_EQ(trial.station->stats->saveDataId, "BuffetPlayerUpgrades") << "each restaurant keeps its own";
  EXPECT_EQ(trial.jar->moneyInJar, 0);
  EXPECT_EQ(Money(), money);
}

// The frame wires the offline earnings to the floor plan's tip jar, which takes its share of an offer.
TEST_F(FloorTrialTest, AnOfferOfTheTimeAwaySharesItsAmountWithTheRestaurantsTipJar) {
  Open();
  IdleEarningsUI& idle = *IdleEarningsUI::Instance();
  ASSERT_EQ(idle.tipJar.Get(), trial.jar);
  const int64_t before = trial.jar->moneyInJar;
  ExperienceManager::Instance()->AddExperience(50);
  DataHandler::Instance()->SetData(DataType::LastPauseTime, std::to_string(Util::GetTimeInSeconds(*world) - 3600));
  world->SetFocused(true);
  pilot->Frames(2);
  EXPECT_TRUE(idle.IsOpen());
  EXPECT_GT(trial.jar->moneyInJar, before);
}

}  // namespace
}  // namespace ps
