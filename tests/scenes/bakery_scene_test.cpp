// The bakery as a player meets it: every level shows something new, and fully bought, every place someone walks
// to lies on the navigation mesh, the boards know the bakery's own places, and a game minute passes with guests
// paying and nobody stuck on a walk.
#include "scenes/bakery/bakery_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/bakery_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "floor/bot_location.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_transformer.h"
#include "floor/cooker.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "framework/game_handler.h"
#include "restaurant_scene_test.h"
#include "restaurants/bakery/bakery_customer.h"
#include "restaurants/bakery/bakery_customer_manager.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// Ties the shared restaurant fixture to the bakery's scene and its builder. Tests use Open for the
// bakery as a new player finds it and OpenUnlocked for the fully bought one.
class BakerySceneTest : public RestaurantSceneTest {
 protected:
  BakerySceneTest() : RestaurantSceneTest(kBakeryScene, BuildBakeryScene) {}
};

TEST_F(BakerySceneTest, EveryLevelShowsOneNewThingAndTheStartHasCoffeeCroissantsAndThreeTables) {
  Open();
  std::map<int32_t, int> shown;
  // Locks on inactive objects are asked for too, since what a later level brings may still be
  // hidden. Reading a level that has no lock gives 0 from the map, so a level that shows nothing
  // fails below just like one that shows two things.
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) ++shown[lock->levelToUnlock];
  for (int32_t level = 1; level <= ExperienceManager::Instance()->GetMaxLevel(); ++level)
    EXPECT_EQ(shown[level], 1) << "level " << level;
  // Pins the number of levels, so the loop above is known to have checked 13 of them; with a
  // maximum of 0 it would have passed without checking anything.
  EXPECT_EQ(ExperienceManager::Instance()->GetMaxLevel(), 13);
  EXPECT_EQ(Active<BotLocation>().size(), 3u);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 1u) << "croissants";
  EXPECT_EQ(Active<HiringManager>().size(), 0u);
  const BakeryCustomerManager* guests = BakeryCustomerManager::Instance();
  ASSERT_NE(guests, nullptr);
  // Asserted and not just expected, because the next line goes through the reference.
  ASSERT_TRUE(guests->coffeeLineManager);
  EXPECT_TRUE(guests->coffeeLineManager->gameObject().activeInHierarchy());
  EXPECT_FALSE(guests->icecreamLine->gameObject().activeInHierarchy()) << "the ice cream comes later";
}

TEST_F(BakerySceneTest, FullyBoughtEveryPlaceSomeoneWalksToLiesOnTheNavigationMesh) {
  OpenUnlocked();
  // Checked first, because a room still locked could keep its places hidden and out of the list
  // gathered below.
  EXPECT_TRUE(world->FindObjectsOfType<LockedRoom>().empty()) << "a pad is still waiting for money";
  const size_t seats = Active<BotLocation>().size();
  EXPECT_GE(seats, 12u);
  EXPECT_LE(seats, 20u);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 3u) << "croissants, donuts and cupcakes";
  EXPECT_EQ(Active<Cooker>().size(), 1u) << "the pie oven";
  EXPECT_EQ(Active<HiringManager>().size(), 5u);

  // Gathers the places by three routes: a fixed point, active objects found by name, and positions
  // that lines, tip jars and the food filler manager work out themselves. Each keeps a label, so a
  // failure says which place is off the floor.
  std::vector<std::pair<std::string, Vec3>> places{{"reset spot", {17, 0.2f, -14}}};
  for (const char* name : {"StaffSpot", "SitSpot", "Cook", "CounterSource", "CoffeeFillerPoint", "CleanerPoint",
                           "CookerFillerPoint", "IcecreamServerPoint", "CustomerSpawn", "CustomerLeave"})
    for (const std::unique_ptr<GameObject>& object : world->objects())
      if (object && object->name() == name && object->activeInHierarchy())
        places.emplace_back(name, object->transform().position());
  for (LineManager* line : Active<LineManager>()) places.emplace_back("line end", line->GetEndOfTheLinePosition());
  for (TipJar* jar : Active<TipJar>()) places.emplace_back("tip jar", jar->GetCustomerPosition());
  if (const FoodFillerStaffManager* food = FoodFillerStaffManager::Instance())
    places.emplace_back("food filler point", food->buffetFillerCheckPoint->position());
  // A name that matches no object adds nothing and raises no error, so this count is what notices
  // a list that has run short.
  EXPECT_GT(places.size(), 40u);
  Navigation& nav = world->Get<Navigation>();
  for (const auto& [name, at] : places) {
    // The search reaches 1 m, wide enough to find the nearest floor, and the check after it is
    // much tighter. A place 0.5 m off the mesh is thus found and then reported, with its
    // coordinates, as standing off the floor.
    const NavMeshHit hit = nav.SamplePosition(at, 1.0f);
    ASSERT_TRUE(hit.hit) << name << " at " << at.x << "," << at.z;
    // Height is left out of the distance, because a place may sit a little above the mesh, as the
    // reset spot does at 0.2.
    EXPECT_LT(glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{at.x, at.z}), 0.15f)
        << name << " at " << at.x << "," << at.z << " stands off the floor";
  }
}

TEST_F(BakerySceneTest, TheBoardsKnowTheBakerysOwnPlaces) {
  OpenUnlocked();
  const BakeryStaffManager* bakery = BakeryStaffManager::Instance();
  ASSERT_NE(bakery, nullptr);
  // These references are followed right below, so a missing one has to end the test here.
  ASSERT_TRUE(bakery->coffeeSink && bakery->icecreamSink && bakery->icecreamServerCheckpoint);
  EXPECT_EQ(bakery->coffeeSink->itemType, ItemType::Coffee);
  EXPECT_EQ(bakery->icecreamSink->itemType, ItemType::IceCream);
  ASSERT_EQ(bakery->coffeeSources.size(), 1u);
  EXPECT_EQ(bakery->icecreamCookers.size(), 2u);
  const CommonStaffManager* common = CommonStaffManager::Instance();
  ASSERT_NE(common, nullptr);
  // The size is asserted because front() on an empty list is undefined.
  ASSERT_EQ(common->cleanPlateSink.size(), 1u);
  EXPECT_EQ(common->cleanPlateSink.front()->itemType, ItemType::CleanCup) << "the coffee machine takes the cups";
  for (ItemType kind : {ItemType::Butter, ItemType::Milk, ItemType::Chocolate, ItemType::Kiwi, ItemType::IcecreamCone})
    EXPECT_NE(CommonStaffManager::Instance()->GetIncredientSourceWithType(kind), nullptr);
  // Only the player feeds the pie oven, and the food fillers leave its counter to the player.
  for (const Ref<WorkerConveyor>& line : common->allCookers) EXPECT_EQ(line->sinkSetups.size(), 2u);
  for (const Ref<ItemSink>& counter : FoodFillerStaffManager::Instance()->foodSinks)
    EXPECT_NE(counter->itemType, ItemType::Pie);
}

// Every guest begins with a coffee, so the cups would bound how many guests sit down.
TEST_F(BakerySceneTest, FullyBoughtAtLeastAsManyCupsGoRoundAsThereAreTables) {
  // A cup is clean, then full, then dirty as it goes round, so the three kinds are passed
  // together; counting one kind would miss the cups that are at another stage.
  ExpectAsManyGoingRoundAsTables({ItemType::CleanCup, ItemType::Coffee, ItemType::DirtyCup});
}

TEST_F(BakerySceneTest, AGameMinuteOfGuestsPayingWithNobodyStuck) {
  OpenUnlocked();
  std::map<uint64_t, std::pair<Vec3, double>> still;  // each walking guest: where and since when it stands
  double longestStill = 0;
  const double end = Now() + 60;
  while (Now() < end) {
    // Nobody restocks the counters by hand in this test, so it does so itself: a pile of 2 gets
    // one more item, a pile of 3 is left alone. Without that, empty counters could hold the guests
    // up and hide whether they get stuck.
    for (ItemSink* sink : Active<ItemSink>())
      if (ItemSource* pile = sink->targetSource.Get();
          sink->gameObject().name() == "CounterSink" && pile && pile->GetAllItemCount() < 3) {
        GameObject& item = world->Instantiate(kit::ItemTemplate(sink->itemType),
                                              sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
    // Counters and guests are looked at once every six frames, which is fine enough for a limit
    // counted in seconds.
    pilot->Frames(6);
    for (BakeryCustomer* guest : Active<BakeryCustomer>()) {
      const NavMeshAgent* agent = guest->gameObject().GetComponent<NavMeshAgent>();
      const Vec3 at = guest->transform().position();
      // Keeps the record a guest already has and starts one at the present place and time for a
      // newcomer, whose first reading is therefore 0.
      auto [it, fresh] = still.try_emplace(guest->id(), at, Now());
      const bool walking = agent && agent->enabled() && agent->hasPath() && !agent->isStopped && !agent->hasArrived();
      // The clock restarts when the guest is not on a walk or has come more than 0.2 m from its
      // recorded place. Sitting and queueing therefore never add up, while a guest pushing against
      // something on its path does.
      if (!walking || glm::distance(it->second.first, at) > 0.2f) it->second = {at, Now()};
      longestStill = std::max(longestStill, Now() - it->second.second);
    }
  }
  // Adds up the pieces still in the world at the end, so it shows that someone paid and not how
  // much was earned in the minute.
  int64_t paid = 0;
  for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) paid += piece->value;
  EXPECT_GT(paid, 0) << "no guest paid";
  EXPECT_LT(longestStill, 10) << "a guest stood stuck on a walk";
}

}  // namespace
}  // namespace ps
