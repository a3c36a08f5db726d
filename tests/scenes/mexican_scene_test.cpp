// The Mexican restaurant as a player meets it: opened on an empty data folder, where every level after the first
// shows one new thing and the first taco is picked from the garden, and opened fully bought, where every place
// someone walks to lies on the navigation mesh, the boards know the garden, the lines and the hot-sauce bar, a
// hired field cook gets every cooking line cooking, and a game minute passes with customers paying and nobody
// stuck on a walk.
#include "scenes/mexican/mexican_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/common_cooker_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "actors/mexican_staff_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "actors/template_item_type.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "floor/bot_location.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_source.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/grow_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/player_free_base.h"
#include "floor/selective_item_sink.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/delivery_manager.h"
#include "restaurant_scene_test.h"
#include "restaurants/mexican/mexican_customer.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class MexicanSceneTest : public RestaurantSceneTest {
 protected:
  MexicanSceneTest() : RestaurantSceneTest(kMexicanScene, BuildMexicanScene) {}
};

// The first taco by hand: corn and cactus picked in the garden, into the taco line, and the tacos onto their
// counter, where the first customers take them.
TEST_F(MexicanSceneTest, EveryLevelShowsOneNewThingAndTheFirstTacosComeFromTheGarden) {
  Open();
  std::map<int32_t, int> shown;
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) ++shown[lock->levelToUnlock];
  ASSERT_EQ(ExperienceManager::Instance()->GetMaxLevel(), 13);
  for (int32_t level = 1; level <= 13; ++level) EXPECT_EQ(shown[level], 1) << "level " << level;
  EXPECT_TRUE(GameHandler::Instance()->commonLevelStats->statsData.lastRestaurantInGame);

  WorkerConveyor& line = *CommonStaffManager::Instance()->allCookers.front();
  ASSERT_EQ(TemplateItemType(*world, line.newItem), ItemType::Taco);
  for (const WorkerSinkSetup& row : line.sinkSetups) {
    ItemSink& input = *row.sink;
    ItemSource* field = FarmStaffManager::Instance()->GetSourceWithType(input.itemType);
    ASSERT_NE(field, nullptr) << ItemTypeName(input.itemType) << " grows in the garden";
    Reach(*field, [&] { return Carrying(input.itemType) >= 2; });
    ASSERT_GE(Carrying(input.itemType), 2) << "picked " << ItemTypeName(input.itemType);
    Reach(
        input, [&] { return Carrying(input.itemType) == 0; }, &row != &line.sinkSetups.front());
    ASSERT_EQ(Carrying(input.itemType), 0) << "into the line";
  }
  ASSERT_TRUE(pilot->RunUntil([&] { return line.source->GetReadyCount() > 0; }, 20)) << "tacos cooked";
  Reach(*line.source, [&] { return Carrying(ItemType::Taco) > 0; });
  ASSERT_GT(Carrying(ItemType::Taco), 0);
  for (ItemSink* sink : Active<ItemSink>())
    if (sink->itemType == ItemType::Taco && sink->gameObject().name() == "CounterSink") {
      pilot->WalkTo(Player(), sink->transform().position(), 0.5f, 10);
      pilot->RunUntil([&] { return Carrying(ItemType::Taco) == 0; }, 5);
    }
  EXPECT_EQ(Carrying(ItemType::Taco), 0) << "the tacos are on the counter";
  EXPECT_TRUE(pilot->RunUntil([&] { return Money() > 0 || !Active<ps::Money>().empty(); }, 60))
      << "a customer paid for a taco";
}

// Everything bought: the last level reached and every room paid, then the game closed and opened from its save.
class MexicanUnlockedTest : public MexicanSceneTest {};

// A guest without a plate waits in the plates line and keeps the next ones at the door.
TEST_F(MexicanSceneTest, FullyBoughtAtLeastAsManyPlatesGoRoundAsThereAreTables) {
  ExpectAsManyGoingRoundAsTables({ItemType::CleanPlates, ItemType::DirtyPlates});
}

TEST_F(MexicanUnlockedTest, EveryPlaceSomeoneWalksToLiesOnTheNavigationMesh) {
  OpenUnlocked();
  EXPECT_TRUE(world->FindObjectsOfType<LockedRoom>().empty()) << "a pad is still waiting for money";
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) EXPECT_TRUE(lock->isUnlocked);
  const size_t seats = Active<BotLocation>().size();
  EXPECT_GE(seats, 12u);
  EXPECT_LE(seats, 20u);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 4u) << "tacos, burritos, nachos and the hot sauce";
  EXPECT_EQ(Active<GrowSource>().size(), 7u) << "two of corn, and cactus, beans, chilis, limes and corncobs";

  std::vector<std::pair<std::string, Vec3>> places{{"reset spot", {17, 0.2f, -14}}};
  for (const char* name :
       {"StaffSpot", "SitSpot", "Cook", "CounterSource", "PlateFillerPoint", "CleanerPoint", "CookerFillerPoint",
        "FoodFillerCheckPoint", "BarServerPoint", "BinDropZone", "CustomerSpawn", "CustomerLeave"})
    for (const std::unique_ptr<GameObject>& object : world->objects())
      if (object && object->name() == name && object->activeInHierarchy())
        places.emplace_back(name, object->transform().position());
  for (LineManager* line : Active<LineManager>()) places.emplace_back("line end", line->GetEndOfTheLinePosition());
  for (TipJar* jar : Active<TipJar>()) places.emplace_back("tip jar", jar->GetCustomerPosition());
  for (const Ref<ItemSource>& table : DrinkStaffManager::Instance()->drinkTableSources) {
    const Vec3 top = table->transform().position();
    places.emplace_back("bar table front", Vec3{top.x, 0, top.z - 0.6f});
  }
  EXPECT_GT(places.size(), 50u);
  Navigation& nav = world->Get<Navigation>();
  for (const auto& [name, at] : places) {
    const NavMeshHit hit = nav.SamplePosition(at, 1.0f);
    ASSERT_TRUE(hit.hit) << name << " at " << at.x << "," << at.z;
    EXPECT_LT(glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{at.x, at.z}), 0.3f)
        << name << " at " << at.x << "," << at.z << " stands off the floor";
  }
}

// The boards: the hot-sauce cooker with its two crates, counter and bin; four bar tables; every crop a cook needs
// in the garden; the corncob field for the food servers; two staff areas; five desks.
TEST_F(MexicanUnlockedTest, TheBoardsKnowTheGardenTheLinesAndTheHotSauceBar) {
  OpenUnlocked();
  EXPECT_EQ(Active<HiringManager>().size(), 5u);
  const MexicanStaffManager* sauce = MexicanStaffManager::Instance();
  ASSERT_NE(sauce, nullptr);
  ASSERT_TRUE(sauce->baklavaCooker && sauce->baklavaSink && sauce->thrashBin && sauce->thrashBin->dropZone);
  EXPECT_EQ(TemplateItemType(*world, sauce->baklavaCooker->newItem), ItemType::Hotsauce);
  EXPECT_EQ(sauce->baklavaSink->itemType, ItemType::Hotsauce);
  std::set<ItemType> crates;
  for (const Ref<ConveyorSource>& crate : sauce->incredientsSources)
    crates.insert(TemplateItemType(*world, crate->itemTemplate));
  EXPECT_EQ(crates, (std::set<ItemType>{ItemType::CleanCup, ItemType::Chili}));
  for (const WorkerSinkSetup& row : sauce->baklavaCooker->sinkSetups) EXPECT_TRUE(crates.count(row.sink->itemType));
  EXPECT_EQ(DrinkStaffManager::Instance()->drinkTableSources.size(), 4u);
  // The bin takes the used cups, but no plate: plates are not made again until the next start.
  auto* bin = dynamic_cast<SelectiveItemSink*>(sauce->thrashBin->sink.Get());
  ASSERT_NE(bin, nullptr);
  EXPECT_TRUE(bin->CanReceiveItemType(ItemType::DirtyCup));
  EXPECT_FALSE(bin->CanReceiveItemType(ItemType::DirtyPlates));
  EXPECT_FALSE(bin->CanReceiveItemType(ItemType::CleanPlates));

  FarmStaffManager* farms = FarmStaffManager::Instance();
  for (const Ref<WorkerConveyor>& line : CommonStaffManager::Instance()->allCookers)
    for (const WorkerSinkSetup& row : line->sinkSetups)
      EXPECT_NE(farms->GetSourceWithType(row.sink->itemType), nullptr) << ItemTypeName(row.sink->itemType);
  FoodFillerStaffManager* fillers = FoodFillerStaffManager::Instance();
  ASSERT_TRUE(fillers->customSources);
  for (const Ref<ItemSink>& counter : fillers->foodSinks)
    EXPECT_NE(fillers->GetNextFoodSource(counter->itemType), nullptr) << ItemTypeName(counter->itemType);
  EXPECT_EQ(fillers->foodSinks.size(), 4u) << "tacos, burritos, nachos and corncobs";
  EXPECT_EQ(StaffAreaPrioritizerManager::Instance()->areas.size(), 2u);
  // The van asks for every crop of the garden, each kind once.
  std::vector<ItemType> goods;
  for (const DeliveryOption& option : DeliveryManager::Instance()->options) goods.push_back(option.itemType);
  EXPECT_EQ(goods.size(), 6u);
  EXPECT_EQ(std::set<ItemType>(goods.begin(), goods.end()),
            (std::set<ItemType>{ItemType::Corn, ItemType::Cactus, ItemType::BlackBeans, ItemType::Chili, ItemType::Lime,
                                ItemType::Corncob}));
}

// A field cook hired at the kitchen's desk, with nobody else at work, gets every cooking line cooking from the
// garden.
TEST_F(MexicanUnlockedTest, AHiredFieldCookFeedsEveryCookingLine) {
  OpenUnlocked();
  for (HiringManager* desk : world->FindObjectsOfType<HiringManager>())
    if (desk->missionTargetType == MissionTargetType::CookStaff) desk->hiringStats->SetStaffHired(1);
  Open();
  const std::vector<CommonCookerFiller*> cooks = Active<CommonCookerFiller>();
  ASSERT_EQ(std::count_if(cooks.begin(), cooks.end(), [](CommonCookerFiller* c) { return c->initiated; }), 1);
  EXPECT_TRUE(cooks.front()->useFarms);
  std::vector<WorkerConveyor*> lines;
  for (const Ref<WorkerConveyor>& line : CommonStaffManager::Instance()->allCookers) lines.push_back(line.Get());
  ASSERT_EQ(lines.size(), 3u);
  const auto cooked = [&] {
    return std::all_of(lines.begin(), lines.end(), [](WorkerConveyor* l) { return l->source->GetAllItemCount() > 0; });
  };
  EXPECT_TRUE(pilot->RunUntil(cooked, 180)) << "a line went without ingredients";
}

// With the counters stocked by hand the customers eat and pay through a whole game minute, and none stands still
// on a walk for long.
TEST_F(MexicanUnlockedTest, AGameMinuteOfCustomersPayingWithNobodyStuck) {
  OpenUnlocked();
  std::map<uint64_t, std::pair<Vec3, double>> still;  // each walking customer: where and since when it stands
  double longestStill = 0;
  const double end = Now() + 60;
  while (Now() < end) {
    for (ItemSink* sink : Active<ItemSink>())
      if (sink->gameObject().name() == "CounterSink" && sink->GetReadyItemCount() < 3) {
        GameObject& item = world->Instantiate(kit::ItemTemplate(sink->itemType),
                                              sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
    pilot->Frames(6);
    for (MexicanCustomer* customer : Active<MexicanCustomer>()) {
      const NavMeshAgent* agent = customer->gameObject().GetComponent<NavMeshAgent>();
      const Vec3 at = customer->transform().position();
      auto [it, fresh] = still.try_emplace(customer->id(), at, Now());
      const bool walking = agent && agent->enabled() && agent->hasPath() && !agent->isStopped && !agent->hasArrived();
      if (!walking || glm::distance(it->second.first, at) > 0.2f) it->second = {at, Now()};
      longestStill = std::max(longestStill, Now() - it->second.second);
    }
  }
  int64_t paid = 0;
  for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) paid += piece->value;
  EXPECT_GT(paid, 0) << "no customer paid";
  EXPECT_LT(longestStill, 10) << "a customer stood stuck on a walk";
}

}  // namespace
}  // namespace ps
