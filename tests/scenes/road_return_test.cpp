// Going back down the road as a player does it, from every restaurant the street leads to: the restaurants
// before it finished, it played some way, then through its portal onto the street, a look at the next
// restaurant's sheet (still locked), then a tap on its own building and its travel button. The restaurant is
// found as it was left: its level, its rooms, its stations' levels, its staff and theirs. A later return pays
// the time away of every restaurant played, not only of the one that opens.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/hiring_manager.h"
#include "actors/staff_base.h"
#include "app/register_scenes.h"
#include "engine/files/assets.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "floor/upgradeable.h"
#include "floor/upgrader.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/idle_earnings_ui.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"
#include "progression/world_portal.h"
#include "scenes/kit/portal.h"
#include "scenes/kit/road.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/resource_ui.h"

namespace ps {
namespace {

constexpr int64_t kSecond = 10'000'000;  // clock ticks
constexpr int64_t kAwaySeconds = 2 * 3600;
constexpr int32_t kLevel = 6;  // every restaurant's staff desks are open by then, and the next one still locked

// What a player would notice had changed in a restaurant.
struct Snapshot {
  int32_t level = 0;
  int64_t experience = 0;
  std::vector<std::string> roomsForSale;                // pads still offered, by save id
  std::map<std::string, int32_t> stationLevels;         // by the station's save id
  std::map<std::string, std::vector<int>> staffLevels;  // by desk table: hired, speed, capacity, bots at work
  std::vector<int32_t> carryCapacities;                 // of every bot at work, in desk order
  bool operator==(const Snapshot&) const = default;
};

// What the save keeps of a restaurant played to its top level, the one that opens the next.
std::string FinishedProgress(const World& world, const kit::RoadStop& stop) {
  const ExperienceDataSO table = ExperienceDataSO::Parse(RequireAssetText(world, stop.experience), stop.experience);
  const ExperienceData& top = table.experienceData.back();
  return R"({"firstOpen":false,"level":)" + std::to_string(table.experienceData.size() - 1) + R"(,"experience":)" +
         std::to_string(top.experienceNeeded) + R"(,"title":")" + top.title + R"("})";
}

// The parameter is the restaurant played and gone back to.
class RoadReturnTest : public ::testing::TestWithParam<const char*> {
 protected:
  void Open(const char* scene) {
    pilot.reset();
    world.reset();
    world = MakeHeadlessWorld({.seed = 3, .clock = WallClock::Fixed(ticks), .dataDir = data.path()});
    RegisterScenes(*world);
    world->OpenSceneNow(scene);
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);
  }

  // The restaurant at kLevel with every open pad paid, two hires and a level of each kind at every desk, and one
  // level on every station's pad; every restaurant before it on the road finished.
  void Play(const char* scene) {
    Open(scene);
    for (const kit::RoadStop* before = kit::PreviousStop(*kit::StopOf(scene)); before;
         before = kit::PreviousStop(*before))
      GameSaver::Instance()->SetData(std::string("v3-") + before->levelStatsId, FinishedProgress(*world, *before));
    ReachLevel(kLevel);
    Open(scene);                               // the level locks open as the scene starts
    for (int round = 0; round < 2; ++round) {  // a desk's pad shows once the room around it is bought
      for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>())
        if (room->gameObject().activeInHierarchy()) room->Pay(room->GetCurrentPrice());
      pilot->Wait(6);
    }
    for (HiringManager* desk : world->FindObjectsOfType<HiringManager>()) {
      if (!desk->gameObject().activeInHierarchy()) continue;
      desk->HireAction();
      desk->HireAction();
      desk->UpgradeSpeedAction();
      desk->UpgradeCapacityAction();
    }
    for (Upgrader* pad : world->FindObjectsOfType<Upgrader>()) pad->Pay(pad->price);
    pilot->Wait(6);  // the pads level their stations up, the bought rooms take their pads away
  }

  Snapshot Take() {
    Snapshot s;
    s.level = ExperienceManager::Instance()->GetLevel();
    s.experience = GameHandler::Instance()->commonLevelStats->GetExperience();
    for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true)) s.roomsForSale.push_back(room->saveDataID);
    for (Upgrader* pad : world->FindObjectsOfType<Upgrader>(true)) {
      if (!pad->targetObject) continue;
      for (const std::unique_ptr<Component>& c : pad->targetObject->components())
        if (auto* u = dynamic_cast<IUpgradeable*>(c.get())) s.stationLevels[u->GetSaveDataId()] = u->GetCurrentLevel();
    }
    for (HiringManager* desk : world->FindObjectsOfType<HiringManager>(true)) {
      const HiringStats& stats = *desk->hiringStats;
      int atWork = 0;
      for (const Ref<StaffBase>& bot : desk->employees)
        if (bot && bot->initiated) {
          ++atWork;
          s.carryCapacities.push_back(bot->maxCarryCapacity);
        }
      s.staffLevels[stats.GetSaveDataId()] = {stats.GetStaffHired(), stats.GetSpeedUpgrades(),
                                              stats.GetCapacityUpgrades(), atWork};
    }
    return s;
  }

  Restaurant* Building(std::string_view scene) {
    for (Restaurant* building : world->FindObjectsOfType<Restaurant>())
      if (building->sceneName == scene) return building;
    return nullptr;
  }

  RestaurantUI& TapBuilding(const Restaurant& building) {
    const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(building.transform().position() + Vec3{0, 2, -1});
    pilot->Tap(Vec2{p.x, p.y});
    RestaurantUI& sheet = *world->FindObjectOfType<RestaurantUI>();
    pilot->RunUntil([&] { return sheet.IsOpen(); }, 2);
    pilot->Frames(20);  // the sheet slides in
    return sheet;
  }

  TempDir data;
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(639'000'000'000 * kSecond);
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_P(RoadReturnTest, TheStreetLeadsBackToTheRestaurantAsItWasLeftAndTheTimeAwayPaysForEveryRestaurant) {
  const char* scene = GetParam();
  Play(scene);

  // Through the portal onto the street.
  WorldPortal& portal = *world->FindObjectOfType<WorldPortal>();
  portal.EnterWorldMenu();
  ASSERT_TRUE(pilot->RunUntil([&] { return portal.inUse; }, 3));
  const Snapshot left = Take();
  ASSERT_EQ(left.level, kLevel);
  int hired = 0;
  for (const auto& [desk, row] : left.staffLevels) hired += row[3];
  ASSERT_GT(hired, 0) << "some desk took staff on";
  ASSERT_FALSE(left.stationLevels.empty());
  pilot->Tap(*portal.worldMenu->Q<Button>(WorldPortal::kTravelName));
  ASSERT_TRUE(pilot->RunUntil([&] { return world->activeScene() == kit::kFoodMallScene; }, 3));
  pilot->Wait(1);

  Restaurant* building = Building(scene);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->GetLevel(), kLevel) << "the street reads the restaurant's level";
  RestaurantUI* sheet = nullptr;
  const kit::RoadStop& stop = *kit::StopOf(scene);
  if (&stop != &kit::kRoad.back()) {
    // The next restaurant, not reached, shows its locked sheet and no way in.
    Restaurant* next = Building((&stop + 1)->scene);
    ASSERT_NE(next, nullptr);
    sheet = &TapBuilding(*next);
    ASSERT_TRUE(sheet->IsOpen());
    UiElement& menu = *sheet->restaurantMenu;
    EXPECT_TRUE(ShowsOnScreen(menu.Q(RestaurantUI::kLockedName)));
    EXPECT_FALSE(ShowsOnScreen(menu.Q(RestaurantUI::kUnlockedName)));
    EXPECT_FALSE(ShowsOnScreen(menu.Q(RestaurantUI::kTravelName)));
    pilot->Tap(*menu.Q(RestaurantUI::kCloseName)->Q<Button>());
    ASSERT_TRUE(pilot->RunUntil([&] { return !sheet->IsOpen(); }, 2));
    pilot->Wait(1);
  }

  // Back into the restaurant from its building.
  sheet = &TapBuilding(*building);
  UiElement& menu = *sheet->restaurantMenu;
  ASSERT_TRUE(ShowsOnScreen(menu.Q(RestaurantUI::kTravelName)));
  pilot->Tap(*menu.Q(RestaurantUI::kTravelName)->Q<Button>());
  ASSERT_TRUE(pilot->RunUntil([&] { return world->activeScene() == scene; }, 3));
  pilot->Wait(3);  // the bots restored from the save take their places
  const Snapshot found = Take();
  EXPECT_EQ(found.level, left.level);
  EXPECT_EQ(found.experience, left.experience);
  EXPECT_EQ(found.roomsForSale, left.roomsForSale);
  EXPECT_EQ(found.stationLevels, left.stationLevels);
  EXPECT_EQ(found.staffLevels, left.staffLevels);
  EXPECT_EQ(found.carryCapacities, left.carryCapacities);

  // Two hours later the game opens the restaurant again: the offer counts every restaurant before it too.
  world->Shutdown();
  *ticks += kAwaySeconds * kSecond;
  Open(kMainLoadingScene);
  ASSERT_TRUE(pilot->RunUntil([&] { return world->activeScene() == scene; }, 5));
  IdleEarningsUI* offer = nullptr;
  ASSERT_TRUE(pilot->RunUntil([&] { return (offer = IdleEarningsUI::Instance()) != nullptr && offer->IsOpen(); }, 5));
  double perMinute = 0;
  size_t played = 0;
  for (const kit::RoadStop& each : kit::kRoad) {
    std::shared_ptr<CommonLevelStats> stats = kit::LevelStats(*world, each.levelStats, each.levelStatsId);
    stats->Initialize();
    const double income = IdleEarningsUI::GetIncomeFromStats(*stats);
    perMinute += income;
    played += income > 0;
  }
  EXPECT_EQ(played, static_cast<size_t>(&stop - kit::kRoad.data()) + 1)
      << "this restaurant and every one before it earn; those after it were never opened";
  EXPECT_DOUBLE_EQ(offer->GetIdleIncomePerMinute(), perMinute);
  // The modal pays the amount as its label shows it.
  const int64_t earned =
      IdleEarningsUI::IdleIncomeFor(perMinute, kAwaySeconds, offer->minimumTimeAwayMinutes, offer->maxMinutesForIncome);
  EXPECT_EQ(offer->OfferedAmount(), ResourceUI::MoneyStringToLong(ResourceUI::MoneyToString(earned)));
  world->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(EveryRestaurantOnTheStreet, RoadReturnTest,
                         ::testing::Values("Buffet", "Sushi", "Bakery", "Mexican"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace ps
