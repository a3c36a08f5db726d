// The sushi bar as a player meets it: at arrival one belt of one section with its two seats and plates on its
// plate pile; and fully bought, where both belts run along z at their full length, no seat lies by the path's
// start, every place someone walks to lies on the navigation mesh, and a game minute with the belts stocked by
// hand has guests paying and nobody stuck on a walk, and with the tea line and tip jar put away guests pay for
// their dish and go, rounder than they came; a money rain over the seats lands only on that floor.
#include "scenes/sushi/sushi_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/line_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "floor/bot_location.h"
#include "floor/common_level_stats.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/sushi_conveyor.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "framework/game_handler.h"
#include "progression/money_rain.h"
#include "restaurant_scene_test.h"
#include "restaurants/sushi/sushi_customer.h"
#include "restaurants/sushi/sushi_customer_manager.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class SushiSceneTest : public RestaurantSceneTest {
 protected:
  SushiSceneTest() : RestaurantSceneTest(kSushiScene, BuildSushiScene) {}
  // The sushi bar's rooms inside rooms show once the outer one is bought: they are paid in a second round.
  void OpenUnlocked() { RestaurantSceneTest::OpenUnlocked(2, 3); }
  // Dishes put into every food sink by hand, so that the belts run without hired staff.
  void StockBelts() {
    for (SushiConveyor* belt : Active<SushiConveyor>())
      if (ItemSink* sink = belt->foodSink.Get(); sink->GetReadyItemCount() < 3) {
        GameObject& item = world->Instantiate(kit::ItemTemplate(ItemType::SushiNigiri1),
                                              sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
  }
};

TEST_F(SushiSceneTest, AtArrivalOneBeltOfOneSectionHasTwoSeatsAndPlates) {
  Open();
  const std::vector<SushiConveyor*> belts = Active<SushiConveyor>();
  ASSERT_EQ(belts.size(), 1u);
  EXPECT_EQ(belts.front()->unlockedCount, 1);
  EXPECT_EQ(SushiCustomerManager::Instance()->tables.size(), 2u);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 1u) << "maki only";
  // Plates for the first guests, more than half the sink's room.
  EXPECT_EQ(belts.front()->plateSink->GetReadyItemCount(), 5);
  EXPECT_LT(belts.front()->plateSink->GetReadyItemCount(), belts.front()->plateSink->maxCapacity);
}

TEST_F(SushiSceneTest, FullyBoughtBothBeltsRunAlongZAndEveryPlaceSomeoneWalksToIsOnTheFloor) {
  OpenUnlocked();
  EXPECT_TRUE(world->FindObjectsOfType<LockedRoom>().empty()) << "a pad is still waiting for money";
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) EXPECT_TRUE(lock->isUnlocked);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 4u);
  const SushiCustomerManager& customers = *SushiCustomerManager::Instance();
  EXPECT_EQ(customers.tables.size(), 20u);
  EXPECT_EQ(customers.teaTables.size(), 4u);
  pilot->Wait(2);  // the ends of the belts move out to their full length
  std::vector<std::pair<std::string, Vec3>> places{{"reset spot", {17, 0.2f, -14}}};
  for (SushiConveyor* belt : Active<SushiConveyor>()) {
    EXPECT_EQ(belt->unlockedCount, 5);
    ASSERT_EQ(belt->path.size(), 4u);
    EXPECT_NEAR(belt->path[0]->position().x, belt->path[1]->position().x, 1e-3f);
    EXPECT_NEAR(belt->path[2]->position().x, belt->path[3]->position().x, 1e-3f);
    EXPECT_NEAR(glm::distance(belt->path[0]->position(), belt->path[1]->position()), 5 * 2.0f + 1.1f, 1e-3f);
  }
  for (const SushiSeat& seat : customers.tables) {
    const float phase = seat.belt->GetRelativePosition(*seat.seat);
    EXPECT_GT(phase, SushiConveyor::toleranceInPosition);
    EXPECT_LT(phase, 1 - SushiConveyor::toleranceInPosition);
    places.emplace_back("seat approach", seat.seat->transform().position() + SushiCustomer::kSeatApproach);
  }
  for (const char* name : {"StaffSpot", "SitSpot", "Cook", "CounterSource", "PlateFillerPoint", "CleanerPoint",
                           "CookerFillerPoint", "FoodFillerPoint", "TeaServerPoint", "CustomerSpawn", "CustomerLeave"})
    for (const std::unique_ptr<GameObject>& object : world->objects())
      if (object && object->name() == name && object->activeInHierarchy())
        places.emplace_back(name, object->transform().position());
  for (LineManager* line : Active<LineManager>()) places.emplace_back("line end", line->GetEndOfTheLinePosition());
  for (TipJar* jar : Active<TipJar>()) places.emplace_back("tip jar", jar->GetCustomerPosition());
  Navigation& nav = world->Get<Navigation>();
  for (const auto& [name, at] : places) {
    const NavMeshHit hit = nav.SamplePosition(at, 1.0f);
    ASSERT_TRUE(hit.hit) << name << " at " << at.x << "," << at.z;
    EXPECT_LT(glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{at.x, at.z}), 0.15f)
        << name << " at " << at.x << "," << at.z << " stands off the floor";
  }
}

// The rain lands beside the seats, and every seat faces a belt: no bill may land on a belt or between its straights.
TEST_F(SushiSceneTest, AMoneyRainLandsOnlyWhereThePlayerCanWalk) {
  OpenUnlocked();
  MoneyRain& rain = *MoneyRain::Instance();
  ASSERT_EQ(rain.tables.size(), 20u) << "every seat announced itself";
  Navigation& nav = world->Get<Navigation>();
  int offFloor = 0;
  for (int i = 0; i < 500; ++i) {
    const Vec3 spot = rain.GetTargetPosition();
    const NavMeshHit hit = nav.SamplePosition(spot, 1.0f);
    if (!hit.hit || glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{spot.x, spot.z}) > 0.1f) {
      if (offFloor++ == 0) ADD_FAILURE() << "a bill lands off the floor at " << spot.x << "," << spot.z;
    }
  }
  EXPECT_EQ(offFloor, 0);
}

TEST_F(SushiSceneTest, AGameMinuteOfGuestsTakingDishesFromTheBeltsAndPaying) {
  OpenUnlocked();
  int64_t paid = 0;
  std::map<uint64_t, std::pair<Vec3, double>> still;  // each walking customer: where and since when it stands
  double longestStill = 0;
  const double end = Now() + 60;
  while (Now() < end) {
    StockBelts();
    pilot->Frames(6);
    for (SushiCustomer* customer : Active<SushiCustomer>()) {
      const NavMeshAgent* agent = customer->gameObject().GetComponent<NavMeshAgent>();
      const Vec3 at = customer->transform().position();
      auto [it, fresh] = still.try_emplace(customer->id(), at, Now());
      const bool walking = agent && agent->enabled() && agent->hasPath() && !agent->isStopped && !agent->hasArrived();
      if (!walking || glm::distance(it->second.first, at) > 0.2f) it->second = {at, Now()};
      longestStill = std::max(longestStill, Now() - it->second.second);
    }
  }
  for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) paid += piece->value;
  EXPECT_GT(paid, 0) << "no guest paid";
  EXPECT_LT(longestStill, 10) << "a guest stood stuck on a walk";
}

// A guest wears the figure's own chest until its meal is eaten and the figures' shared fat one after it: every
// guest looked at before its meal is thin, every one seen eating and looked at again after it is fat.
TEST_F(SushiSceneTest, AGuestWhoHasEatenGoesOnRounderAndOneWhoHasNotStaysThin) {
  OpenUnlocked();
  using State = SushiCustomerState;
  const Mesh fat = world->Get<ModelLibrary>().FatChest();
  std::set<uint64_t> eating, thinBefore, fatAfter;
  std::vector<std::string> wrong;
  const double end = Now() + 60;
  while (Now() < end && fatAfter.size() < 3) {
    StockBelts();
    pilot->Frames(6);
    for (SushiCustomer* customer : Active<SushiCustomer>()) {
      const State state = customer->stateMachine.GetState();
      const bool rounder = customer->meshRenderer->mesh == fat;
      if (state == State::Eat) eating.insert(customer->id());
      if (state < State::Eat) {
        thinBefore.insert(customer->id());
        if (rounder) wrong.push_back("fat before eating, state " + std::to_string(static_cast<int>(state)));
      } else if (state > State::Eat && eating.contains(customer->id())) {
        fatAfter.insert(customer->id());
        if (!rounder) wrong.push_back("thin after eating, state " + std::to_string(static_cast<int>(state)));
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.front();
  EXPECT_GE(fatAfter.size(), 3u) << "guests seen after their meal";
  EXPECT_FALSE(thinBefore.empty()) << "no guest seen before its meal";
}

// With the bubble-tea line closed and the tip jar put away, a guest pays for its dish and goes: it never
// queues for tea nor walks to the jar. A guest seen in LeaveTip at a look (every six frames) is on its way to
// the jar, since without one the state passes on in the same frame.
TEST_F(SushiSceneTest, WithTheTeaLineAndTheTipJarPutAwayAGuestPaysForItsDishAndGoes) {
  OpenUnlocked();
  SushiCustomerManager* manager = SushiCustomerManager::Instance();
  ASSERT_TRUE(manager->bubbleTeaLine && manager->tipJar);
  ASSERT_TRUE(manager->bubbleTeaLine->gameObject().activeInHierarchy()) << "the line must be open to begin with";
  ASSERT_TRUE(manager->tipJar->gameObject().activeInHierarchy());
  manager->bubbleTeaLine->gameObject().SetActive(false);
  manager->tipJar->gameObject().SetActive(false);
  using State = SushiCustomerState;
  const std::vector<State> never{State::GoToTeaLine, State::WaitInLine, State::GetTea, State::DrinkTea,
                                 State::LeaveTip};
  std::map<uint64_t, State> last;  // each guest seen: its state at the latest look
  int leftAfterEating = 0;
  std::vector<std::string> seenNever;
  const double end = Now() + 60;
  while (Now() < end) {
    StockBelts();
    pilot->Frames(6);
    std::map<uint64_t, State> now;
    for (SushiCustomer* customer : world->FindObjectsOfType<SushiCustomer>()) {
      const State state = customer->stateMachine.GetState();
      now[customer->id()] = state;
      if (std::find(never.begin(), never.end(), state) != never.end())
        seenNever.push_back(std::to_string(static_cast<int>(state)));
    }
    for (const auto& [id, state] : last)
      if (!now.contains(id) && (state == State::Eat || state == State::Pay || state == State::Leave)) ++leftAfterEating;
    last = std::move(now);
  }
  EXPECT_TRUE(seenNever.empty()) << "a guest went for tea or a tip, state " << seenNever.front();
  EXPECT_GT(leftAfterEating, 0) << "no guest ate, paid and left within the minute";
}

}  // namespace
}  // namespace ps
