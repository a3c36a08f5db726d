// The buffet as a player meets it: opened on an empty data folder and played with one finger for its first
// minute (first money, first purchase, and all of it still there after a restart), and opened fully bought,
// where every place someone walks to lies on the navigation mesh, a hired cook gets every cooking line cooking,
// a game minute passes with customers paying and nobody stuck on a walk, and the speed-boost machine opens on
// foot.
#include "scenes/buffet/buffet_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "actors/buffet_cooker_filler.h"
#include "actors/buffet_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "actors/money_collector_manager.h"
#include "actors/template_item_type.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "floor/bot_location.h"
#include "floor/collectable_money_pile.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_source.h"
#include "floor/enter_zone.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/speed_boost_machine.h"
#include "progression/tutorial_event_manager.h"
#include "restaurant_scene_test.h"
#include "restaurants/buffet/buffet_customer.h"
#include "restaurants/buffet/buffet_customer_manager.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class BuffetSceneTest : public RestaurantSceneTest {
 protected:
  BuffetSceneTest() : RestaurantSceneTest(kBuffetScene, BuildBuffetScene) {}
  bool Bought() {
    for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
      if (room->isUnlocked) return true;
    return false;
  }

  // One round of the pizza loop: tomatoes and cheese into the line, the pizza onto its counter, the money from
  // the floor, then every room that can be paid.
  void PlayPizzaRound() {
    WorkerConveyor& line = *CommonStaffManager::Instance()->allCookers.front();
    for (const WorkerSinkSetup& row : line.sinkSetups) {
      ItemSink& input = *row.sink;
      ItemSource& crate = *CommonStaffManager::Instance()->GetIncredientSourceWithType(input.itemType)->itemSource;
      Reach(crate, [&] { return Carrying(input.itemType) >= 2; });
      Reach(
          input, [&] { return Carrying(input.itemType) == 0; }, &row != &line.sinkSetups.front());
    }
    ItemSource& pizzas = *line.source;
    pilot->RunUntil([&] { return pizzas.GetReadyCount() > 0; }, 15);
    Reach(pizzas, [&] { return Carrying(ItemType::Pizza) > 0; });
    for (ItemSink* sink : Active<ItemSink>())
      if (sink->itemType == ItemType::Pizza && sink->gameObject().name() == "CounterSink") {
        pilot->WalkTo(Player(), sink->transform().position(), 0.5f, 10);
        pilot->RunUntil([&] { return Carrying(ItemType::Pizza) == 0; }, 5);
      }
    PickUpMoney();
  }
  void PickUpMoney() {
    for (ps::Money* piece : Active<ps::Money>())
      if (piece->collectable) pilot->WalkTo(Player(), piece->transform().position(), 0.3f, 5);
    for (CollectableMoneyPile* gift : Active<CollectableMoneyPile>()) {
      const int64_t before = Money();
      pilot->WalkTo(Player(), gift->transform().position(), 0.3f, 8);
      pilot->RunUntil([&] { return Money() > before; }, 3);  // the gift's bills fly into the wallet
    }
    for (LockedRoom* room : Active<LockedRoom>())
      if (!room->isUnlocked && Money() >= room->GetCurrentPrice()) {
        pilot->WalkTo(Player(), room->transform().position(), 0.35f, 10);
        pilot->RunUntil([&] { return room->isUnlocked; }, 8);
      }
  }
};

TEST_F(BuffetSceneTest, TheFirstMinuteWithOneFingerEarnsAndBuysAndARestartKeepsIt) {
  Open();
  ASSERT_EQ(Money(), 0);
  // Every level after the first shows one new thing behind its sign.
  std::map<int32_t, int> shown;
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) ++shown[lock->levelToUnlock];
  for (int32_t level = 1; level <= ExperienceManager::Instance()->GetMaxLevel(); ++level)
    EXPECT_EQ(shown[level], 1) << "level " << level;
  const double start = Now();
  double firstMoney = -1, firstPurchase = -1;
  pilot->afterFrame = [&] {
    if (firstMoney < 0 && Money() > 0) firstMoney = Now() - start;
    if (firstPurchase < 0 && Bought()) firstPurchase = Now() - start;
  };
  while (firstPurchase < 0 && Now() - start < 90) {
    PlayPizzaRound();
    if (::testing::Test::HasFatalFailure()) return;
  }
  pilot->afterFrame = nullptr;
  RecordProperty("first_money_seconds", std::to_string(firstMoney));
  RecordProperty("first_purchase_seconds", std::to_string(firstPurchase));
  EXPECT_GE(firstMoney, 0) << "no money in the wallet";
  EXPECT_LE(firstMoney, 30);
  EXPECT_GE(firstPurchase, 0) << "nothing bought";
  EXPECT_LE(firstPurchase, 60);

  // Closed and opened again: the room stays bought, the money stays.
  std::vector<std::string> bought;
  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
    if (room->isUnlocked) bought.push_back(room->saveDataID);
  const int64_t money = Money();
  Open();
  EXPECT_EQ(Money(), money);
  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
    for (const std::string& id : bought) EXPECT_FALSE(room->saveDataID == id && !room->isUnlocked) << id;
  int tables = 0;
  for (BotLocation* seat : Active<BotLocation>()) tables += seat->type == BotLocationType::Table;
  EXPECT_EQ(tables, 5) << "the three tables of the start and the two bought";
}

// A player who arrives with money may buy the tables before the tutorial asks for them, in the same game or
// before closing it: the tutorial's step for them is done when it comes, and the tutorial goes on.
TEST_F(BuffetSceneTest, TablesBoughtBeforeTheirTutorialStepDoNotHoldTheTutorialUp) {
  Open();
  TutorialEventManager& tutorial = *TutorialEventManager::Instance();
  int32_t tablesStep = -1;
  for (size_t i = 0; i < tutorial.tutorialSteps.size(); ++i)
    if (tutorial.tutorialSteps[i].text == "Buy more tables") tablesStep = static_cast<int32_t>(i);
  ASSERT_GE(tablesStep, 1);
  LockedRoom* tables = nullptr;
  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
    if (room->saveDataID == "BuffetWindowTablesRoom") tables = room;
  ASSERT_NE(tables, nullptr);
  Ref<LockedRoom> bought(*tables);
  tables->Pay(tables->GetCurrentPrice());
  ASSERT_TRUE(pilot->RunUntil([&] { return !bought || bought->isUnlocked; }, 5));
  pilot->Wait(5);  // the room takes its pad away
  ASSERT_FALSE(bought) << "an open room takes its pad away";
  // The steps before it done in turn, in this same game.
  for (int32_t i = 0; i < tablesStep; ++i) {
    ASSERT_TRUE(pilot->RunUntil([&] { return tutorial.isActive && tutorial.currentStepIndex == i; }, 3)) << i;
    const TutorialStep& step = tutorial.tutorialSteps[static_cast<size_t>(i)];
    tutorial.HandleEvent(step.eventType, step.target.Get());
  }
  EXPECT_TRUE(pilot->RunUntil([&] { return tutorial.currentStepIndex > tablesStep; }, 3))
      << "the tutorial waits for tables that are already there";

  // Closed at that step and opened again.
  GameHandler::Instance()->commonLevelStats->SetTutorialStepIndex(tablesStep);
  world->Shutdown();
  Open();
  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
    EXPECT_NE(room->saveDataID, "BuffetWindowTablesRoom") << "an open room takes its pad away";
  EXPECT_TRUE(pilot->RunUntil([&] { return TutorialEventManager::Instance()->currentStepIndex > tablesStep; }, 3))
      << "after a restart too";
}

// Everything bought: the last level reached and every room paid, then the game closed and opened from its save.
class BuffetUnlockedTest : public BuffetSceneTest {};

TEST_F(BuffetUnlockedTest, EveryPlaceSomeoneWalksToLiesOnTheNavigationMesh) {
  OpenUnlocked();
  EXPECT_TRUE(world->FindObjectsOfType<LockedRoom>().empty()) << "a pad is still waiting for money";
  for (ExperienceLock* lock : world->FindObjectsOfType<ExperienceLock>(true)) EXPECT_TRUE(lock->isUnlocked);
  const size_t seats = Active<BotLocation>().size();
  EXPECT_GE(seats, 12u);
  EXPECT_LE(seats, 20u);
  EXPECT_EQ(Active<WorkerConveyor>().size(), 3u) << "pizza, burgers and poultry";

  std::vector<std::pair<std::string, Vec3>> places{{"reset spot", {17, 0.2f, -14}}};
  for (const char* name : {"StaffSpot", "SitSpot", "Cook", "CounterSource", "PlateFillerPoint", "CleanerPoint",
                           "CookerFillerPoint", "CustomerSpawn", "CustomerLeave"})
    for (const std::unique_ptr<GameObject>& object : world->objects())
      if (object && object->name() == name && object->activeInHierarchy())
        places.emplace_back(name, object->transform().position());
  for (LineManager* line : Active<LineManager>()) places.emplace_back("line end", line->GetEndOfTheLinePosition());
  for (TipJar* jar : Active<TipJar>()) places.emplace_back("tip jar", jar->GetCustomerPosition());
  EXPECT_GT(places.size(), 40u);
  Navigation& nav = world->Get<Navigation>();
  for (const auto& [name, at] : places) {
    const NavMeshHit hit = nav.SamplePosition(at, 1.0f);
    ASSERT_TRUE(hit.hit) << name << " at " << at.x << "," << at.z;
    EXPECT_LT(glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{at.x, at.z}), 0.15f)
        << name << " at " << at.x << "," << at.z << " stands off the floor";
  }
}

// A cook hired at the kitchen's desk, with nobody else at work, gets every cooking line cooking. Its pizza limit
// counts at the pizza line and the pizza counter.
TEST_F(BuffetUnlockedTest, AHiredCookFeedsEveryCookingLine) {
  OpenUnlocked();
  const BuffetStaffManager* settings = BuffetStaffManager::Instance();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->pizzaCooker.Get(), nullptr);
  EXPECT_EQ(TemplateItemType(*world, settings->pizzaCooker->newItem), ItemType::Pizza);
  ASSERT_EQ(settings->buffetTableSources.size(), 3u) << "pizza, burgers and poultry";
  const Transform* pizzaCounter = nullptr;
  for (ItemSink* sink : Active<ItemSink>())
    if (sink->itemType == ItemType::Pizza && sink->gameObject().name() == "CounterSink")
      pizzaCounter = sink->transform().parent();
  ASSERT_NE(pizzaCounter, nullptr);
  EXPECT_EQ(settings->buffetTableSources.front()->transform().parent(), pizzaCounter);
  for (HiringManager* desk : world->FindObjectsOfType<HiringManager>())
    if (desk->missionTargetType == MissionTargetType::CookStaff) desk->hiringStats->SetStaffHired(1);
  Open();
  const std::vector<BuffetCookerFiller*> cooks = Active<BuffetCookerFiller>();
  ASSERT_EQ(std::count_if(cooks.begin(), cooks.end(), [](BuffetCookerFiller* c) { return c->initiated; }), 1)
      << "at work, beside the next one waiting at the desk";
  const std::vector<WorkerConveyor*> lines = Active<WorkerConveyor>();
  ASSERT_EQ(lines.size(), 3u);
  for (WorkerConveyor* line : lines) ASSERT_EQ(line->source->GetAllItemCount(), 0);
  const auto cooked = [&] {
    return std::all_of(lines.begin(), lines.end(), [](WorkerConveyor* l) { return l->source->GetAllItemCount() > 0; });
  };
  EXPECT_TRUE(pilot->RunUntil(cooked, 120)) << "a line went without ingredients";
}

// With the counters stocked by hand the customers eat and pay through a whole game minute, and none stands still
// on a walk for long.
TEST_F(BuffetUnlockedTest, AGameMinuteOfCustomersPayingWithNobodyStuck) {
  OpenUnlocked();
  int64_t paid = 0;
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
    for (BuffetCustomer* customer : Active<BuffetCustomer>()) {
      const NavMeshAgent* agent = customer->gameObject().GetComponent<NavMeshAgent>();
      const Vec3 at = customer->transform().position();
      auto [it, fresh] = still.try_emplace(customer->id(), at, Now());
      const bool walking = agent && agent->enabled() && agent->hasPath() && !agent->isStopped && !agent->hasArrived();
      if (!walking || glm::distance(it->second.first, at) > 0.2f) it->second = {at, Now()};
      longestStill = std::max(longestStill, Now() - it->second.second);
    }
  }
  for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) paid += piece->value;
  EXPECT_GT(paid, 0) << "no customer paid";
  EXPECT_LT(longestStill, 10) << "a customer stood stuck on a walk";
}

// The bar server's and the money robot's boards point at the bar and the pile, and every place they walk to lies
// on the floor; six desks in all.
TEST_F(BuffetUnlockedTest, TheBarServerAndTheMoneyRobotHaveTheirDesksAndTheirPlacesOnTheFloor) {
  OpenUnlocked();
  EXPECT_EQ(Active<HiringManager>().size(), 6u);
  const DrinkStaffManager* bar = DrinkStaffManager::Instance();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->cleanCupSink && bar->drinkCupSource && bar->drinkCupSink && bar->drinkServerCheckPoint);
  EXPECT_EQ(bar->cleanCupSink->itemType, ItemType::CleanCup) << "the tap's input";
  EXPECT_EQ(bar->drinkCupSink->itemType, ItemType::BeerCup) << "the beer counter";
  ASSERT_EQ(bar->drinkTableSources.size(), 4u);
  const MoneyCollectorManager* robots = MoneyCollectorManager::Instance();
  ASSERT_NE(robots, nullptr);
  ASSERT_TRUE(robots->moneyPile && robots->moneyPile->depositLocation);

  Navigation& nav = world->Get<Navigation>();
  const auto onFloor = [&](const char* name, Vec3 at, float within) {
    const NavMeshHit hit = nav.SamplePosition(at, 1.0f);
    EXPECT_TRUE(hit.hit && glm::distance(Vec2{hit.position.x, hit.position.z}, Vec2{at.x, at.z}) < within)
        << name << " at " << at.x << "," << at.z;
  };
  onFloor("bar check point", bar->drinkServerCheckPoint->position(), 0.15f);
  onFloor("pile deposit", robots->moneyPile->depositLocation->position(), 0.15f);
  for (const Ref<Transform>& place : robots->moneyCheckLocations) onFloor("money search", place->position(), 0.15f);
  // The server clears a bar table from 0.6 in front of it: near enough there for its body to touch the pile.
  for (const Ref<ItemSource>& table : bar->drinkTableSources) {
    const Vec3 top = table->transform().position();
    onFloor("bar table front", {top.x, 0, top.z - 0.6f}, 0.3f);
  }
}

// A player who serves from the back of a counter or takes from a station stands in its drop or pick area: no
// desk's pad lies within a player's width of one, or the hiring menu opens in the middle of the work.
TEST_F(BuffetUnlockedTest, NoDeskPadLiesWithinAPlayersWidthOfADropOrPickArea) {
  OpenUnlocked();
  const auto* body = Player().gameObject().GetComponent<CharacterController>();
  ASSERT_NE(body, nullptr);
  const float width = 2 * body->radius;
  std::vector<std::pair<std::string, Aabb>> areas;
  for (const std::unique_ptr<GameObject>& object : world->objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    if (!object->GetComponent<ItemSink>() && !object->GetComponent<ItemSource>()) continue;
    for (const Collider* area : object->GetComponents<Collider>())
      if (area->isTrigger && area->enabled()) {
        const std::string owner = object->transform().parent() ? object->transform().parent()->gameObject().name() : "";
        areas.emplace_back(owner + "/" + object->name(), area->ComputeShape().Bounds());
      }
  }
  EXPECT_GT(areas.size(), 20u) << "the counters', crates', lines' and machines' areas";
  const std::vector<HiringManager*> desks = Active<HiringManager>();
  ASSERT_EQ(desks.size(), 6u);
  for (HiringManager* desk : desks) {
    const auto* pad = desk->gameObject().GetComponentInChildren<EnterZone>();
    ASSERT_NE(pad, nullptr);
    const auto* trigger = pad->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    const Aabb reach = trigger->ComputeShape().Bounds().Grown(width);
    const Vec3 at = pad->transform().position();
    for (const auto& [name, area] : areas)
      EXPECT_FALSE(reach.Overlaps(area)) << "the pad at " << at.x << "," << at.z << " and " << name << " around "
                                         << (area.min.x + area.max.x) / 2 << "," << (area.min.z + area.max.z) / 2;
  }
}

// The speed-boost machine on the counter line opens for a player who walks onto its pad in the hall and stands
// there, and from then on its HUD button shows.
TEST_F(BuffetUnlockedTest, StandingOnTheSpeedBoostMachinesPadOpensItsMenu) {
  OpenUnlocked();
  SpeedBoostMachine* machine = world->FindObjectOfType<SpeedBoostMachine>();
  ASSERT_NE(machine, nullptr);
  EnterZone* pad = machine->gameObject().GetComponentInChildren<EnterZone>();
  ASSERT_NE(pad, nullptr);
  const Vec3 at = pad->transform().position();
  EXPECT_LT(at.z, buffet::kCounterLine) << "the pad lies in the hall";
  ASSERT_TRUE(pilot->WalkTo(Player(), at, 0.3f, kReachSeconds * 3)) << at.x << "," << at.z;
  ASSERT_TRUE(pilot->RunUntil([&] { return machine->speedBoostMenu && machine->speedBoostMenu->displayed(); }, 4))
      << "the pad filled to " << pad->Fill();
  EXPECT_EQ(machine->savedData.visitedTimes, 1);
  UiElement* close = machine->speedBoostMenu->Q("CloseButton");
  ASSERT_NE(close, nullptr);
  pilot->Tap(*close);
  pilot->Wait(1.5);
  EXPECT_FALSE(machine->speedBoostMenu->displayed());
  EXPECT_TRUE(machine->boostUIButton && machine->boostUIButton->displayed()) << "the machine is found";
}

}  // namespace
}  // namespace ps
