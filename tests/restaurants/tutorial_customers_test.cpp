/*
 * Tests the juice bar's customers from the inside out: first the manager's answers about lines,
 * arrival rate and drinking spots, then one customer timed through its whole visit, then a busy
 * bar run for two minutes. The fixtures stack: Counter makes a line with its stock, Manager or Bar
 * wires lines into a manager, and LetIn sends a customer through them. Removals are gathered from
 * the CustomerRemoved event, since a customer may be gone by the time it is checked. The long
 * tests poll frame by frame and latch the first moment at which something is seen.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <limits>
#include <map>
#include <set>

#include "actors/customer_fixture.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item_data_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/initial_data.h"
#include "juice_bar_floor.h"
#include "restaurants/tutorial/tutorial_customer_manager.h"

namespace ps {
namespace {

class TutorialManagerTest : public CustomerTest {
 protected:
  // A counter's source with a line under it, as the kit lays them out.
  LineManager& Counter(Vec3 at, int items, bool active = true) {
    floor.world.BeginBatch();
    GameObject& counter = floor.world.CreateObject("counter");
    counter.transform().SetPosition(at);
    auto& source = counter.AddComponent<ItemSource>();
    // The stock must stay exactly what the loop below puts in, because the tests work out rates
    // and leftovers from it.
    source.spawnAutomatically = false;
    source.maxItems = 20;
    // The line is a child of its counter, so hiding the counter hides the line with it.
    GameObject& lineObject = floor.world.CreateObject("line", &counter.transform());
    auto& line = lineObject.AddComponent<LineManager>();
    line.targetObject = counter;
    floor.world.EndBatch();
    // The juice goes in before the counter is hidden, so a hidden counter still holds stock and
    // the rate test can tell "not counted" from "empty".
    for (int i = 0; i < items; ++i) source.AddItem(floor.MakeItem(ItemType::Juice1), -1, true);
    counter.SetActive(active);
    return line;
  }
  // Runs one frame before handing the manager back, so its start-up work is done: foodSources,
  // which no test fills, is there to be read, and the prepopulation warning has been logged. Each
  // call adds one more manager to the same world, and earlier ones stay.
  TutorialCustomerManager& Manager(const std::vector<LineManager*>& lines, bool prePopulate = false) {
    floor.world.BeginBatch();
    auto& m = floor.world.CreateObject("customers").AddComponent<TutorialCustomerManager>();
    for (LineManager* l : lines) m.foodLines.emplace_back(l);
    m.prePopulate = prePopulate;
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
    return m;
  }
};

// With lines a and b the index starts on a, so the first answer is b, then a, then b again. The
// later checks build on that position, so the order of the calls matters.
TEST_F(TutorialManagerTest, TheLineSearchRotatesAndSkipsFullAndHiddenLines) {
  LineManager& a = Counter({-3, 0, 0}, 0);
  LineManager& b = Counter({0, 0, 0}, 0);
  LineManager& hidden = Counter({3, 0, 0}, 0, false);
  TutorialCustomerManager& m = Manager({&a, &b});
  EXPECT_EQ(m.GetDrinkLineManager(), &b) << "the index moves on first";
  EXPECT_EQ(m.GetDrinkLineManager(), &a);
  EXPECT_EQ(m.GetDrinkLineManager(), &b);

  // A limit of zero makes a line full with nobody standing in it. The last answer was b, so the
  // next search starts at a and the one after at b; both have to end at a.
  b.maxCount = 0;
  EXPECT_EQ(m.GetDrinkLineManager(), &a);
  EXPECT_EQ(m.GetDrinkLineManager(), &a) << "whichever the start, the full line is passed";
  EXPECT_TRUE(m.CanTakeCustomer());
  // Read just before the question, because a refusal costs a step too: with both lines full the
  // index goes up by one, not by one for each line passed.
  const int index = m.foodLineIndex;
  a.maxCount = 0;
  EXPECT_FALSE(m.CanTakeCustomer());
  EXPECT_EQ(m.foodLineIndex, index + 1) << "asking moves the rotation too";

  // This line has room, so being hidden is what rules it out. The manager after it has no lines at
  // all and must also answer null.
  TutorialCustomerManager& onlyHidden = Manager({&hidden});
  EXPECT_EQ(onlyHidden.GetDrinkLineManager(), nullptr);
  EXPECT_EQ(Manager({}).GetDrinkLineManager(), nullptr);
}

TEST_F(TutorialManagerTest, TheRateCountsJuiceOnActiveCountersOnly) {
  struct Case {
    int first, second;
    bool secondActive;
    float rate;
  };
  // The rates fit 50 plus 1.2 for each juice: 10 juices give 62, 16 give 69.2, none gives 50.
  // Counters of earlier cases stay in the world, so the last 50 also shows that a manager counts
  // its own lines and not all the juice around.
  for (const Case& c : {Case{10, 6, false, 62}, Case{10, 6, true, 69.2f}, Case{0, 0, true, 50}}) {
    LineManager& first = Counter({-3, 0, 0}, c.first);
    LineManager& second = Counter({3, 0, 0}, c.second, c.secondActive);
    TutorialCustomerManager& m = Manager({&first, &second});
    // The hidden counter keeps its entry; it is left out when the rate is worked out, not when the
    // sources are gathered.
    ASSERT_EQ(m.foodSources.size(), 2u);
    EXPECT_NEAR(m.GetTargetCustomersPerMinute(), c.rate, 1e-4f) << c.first << " + " << c.second;
  }
  LineManager& bare = Line({0, 0, 8});
  EXPECT_FALSE(Manager({&bare}).foodSources.front()) << "a line without a counter has an empty entry";
}

// The manager is given no line either, so a customer turning up here could hardly have come by the
// ordinary way in.
TEST_F(TutorialManagerTest, PrepopulationIsRefusedWithAWarning) {
  TutorialCustomerManager& m = Manager({}, true);
  EXPECT_TRUE(floor.Warned("Prepopulating not supported in TutorialCustomerManager"));
  floor.Run(2);
  EXPECT_TRUE(m.customers.empty());
}

TEST_F(TutorialManagerTest, DrinkingSpotsKeepClearOfCustomersAndOfEachOtherUntilTheAreaIsFull) {
  TutorialCustomerManager& m = Manager({});
  m.topLeft = floor.world.CreateObject("topLeft").transform();
  m.bottomRight = floor.world.CreateObject("bottomRight").transform();
  // Z falls from the top left corner to the bottom right one, so the area's z range runs from
  // bottomRight up to topLeft while x runs the other way round.
  m.topLeft->SetPosition({-6, 0, -2});
  m.bottomRight->SetPosition({6, 0, -10});
  floor.world.BeginBatch();
  // This customer is built beside the manager and not by it, so the search has to notice bodies in
  // the world and not just the manager's own guests.
  GameObject& standing = floor.world.CreateObject("standing");
  TestCustomer& c = standing.AddComponent<TestCustomer>();
  kit::BuildCustomer(standing, c);
  floor.world.EndBatch();
  standing.transform().SetPosition({0, 0, -6});
  // Spots handed out count as taken while their drinkers walk there.
  std::vector<Vec3> spots;
  // Five spots are sure to have room. The area is 12 by 8, or 96 square metres; the customer's
  // circle of 2.35 m takes about 17 and each earlier spot at most about 13, which leaves some 28
  // free before the fifth draw.
  for (int i = 0; i < 5; ++i) {
    const Vec3 spot = m.GetDrinkinkPosition(nullptr);
    EXPECT_GE(glm::distance(spot, Vec3{0, 0, -6}), 2.0f + 0.35f - 0.01f) << "clear of the customer's body";
    EXPECT_TRUE(spot.x >= -6 && spot.x <= 6 && spot.z <= -2 && spot.z >= -10);
    for (const Vec3& other : spots) EXPECT_GE(glm::distance(spot, other), 2.0f) << "clear of another drinker's spot";
    spots.push_back(spot);
  }
  // The area shrinks to 2 by 2 around the customer. Its corners are about 1.41 m away, under the
  // 2.35 m asked for, so no draw can be clear and the search must settle for a spot inside the
  // area instead of going on for ever.
  m.bottomRight->SetPosition({1, 0, -7});  // the whole area now lies by the customer
  m.topLeft->SetPosition({-1, 0, -5});
  const Vec3 last = m.GetDrinkinkPosition(nullptr);
  EXPECT_TRUE(last.x >= -1 && last.x <= 1 && last.z <= -5 && last.z >= -7) << "the last draw all the same";
}

TEST(TutorialCustomerPay, ThePieceLimitIsTheBillInRewardModifiersLessOne) {
  struct Case {
    int64_t bill;
    double modifier;
    int limit;
  };
  // The quotient is cut to a whole number before one is taken off: 25 / 30 gives 0 and so -1,
  // where cutting afterwards would give 0, and 59 / 30 gives 1 and so 0. The last case lands far
  // below the 32-bit range and has to stop at its lowest value rather than wrap.
  for (const Case& c : {Case{25, 5.0, 4}, Case{25, 30, -1}, Case{59, 30, 0}, Case{300, 30, 9}, Case{0, 1, -1},
                        Case{int64_t{1} << 40, -1.0, std::numeric_limits<int32_t>::min()}})
    EXPECT_EQ(TutorialCustomer::PieceLimit(c.bill, c.modifier), c.limit) << c.bill << " / " << c.modifier;
}

// The level-up widens the standing area once, at level 2.
TEST_F(TutorialManagerTest, TheEndOfTheLevelUpToLevelTwoMovesTheCornerAlongX) {
  floor.world.BeginBatch();
  floor.world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(floor.world);
  floor.world.CreateObject("saver").AddComponent<GameSaver>();
  auto stats = std::make_shared<CommonLevelStats>();
  stats->saveDataId = "juiceLevels";
  floor.world.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
  auto& xp = floor.world.CreateObject("xp").AddComponent<ExperienceManager>();
  xp.experienceData.resize(4);
  // The levels need 0, 10, 20 and 30, so 10 points make level 1, 20 make level 2 and 30 make level
  // 3.
  for (int i = 0; i < 4; ++i) xp.experienceData[static_cast<size_t>(i)].experienceNeeded = 10 * i;
  floor.world.EndBatch();
  stats->Initialize();
  TutorialCustomerManager& m = Manager({});
  m.bottomRight = floor.world.CreateObject("bottomRight").transform();
  m.bottomRight->SetPosition({4, 0, -9});
  // Level 2 comes last on purpose: the corner stays where it was moved, so a move at level 3 could
  // not be told apart if it were tried afterwards.
  for (const auto& [experience, x] : {std::pair{10, 4.0f}, std::pair{30, 4.0f}, std::pair{20, 9.5f}}) {
    // The event below carries no level, so the new experience has to be in the stats before it is
    // sent.
    stats->SetExperience(experience, xp.GetLevel(experience), "");
    Hub::emit(HubEvent::LevelUpEnd);
    EXPECT_FLOAT_EQ(m.bottomRight->position().x, x) << "at level " << xp.GetLevel();
    EXPECT_FLOAT_EQ(m.bottomRight->position().z, -9);
  }
}

// One juice bar customer let in by hand, with no lobby and no spawn loop: the standing area lies in front of the
// counters, the bill of a juice is 10.
class TutorialRoadTest : public TutorialManagerTest {
 protected:
  static constexpr int64_t kJuice = 10;

  TutorialCustomerManager& Bar(const std::vector<LineManager*>& lines) {
    floor.world.BeginBatch();
    floor.world.CreateObject("values").AddComponent<ItemDataManager>().itemValues = {
        {ItemType::Juice1, Reward::Absolute(kJuice)}};
    auto& pool = floor.world.CreateObject("money").AddComponent<ObjectPooler>();
    pool.objectToPool = MoneyTemplate();
    pool.poolSize = 5;
    GameObject& leave = floor.world.CreateObject("leave");
    leave.transform().SetPosition(kLeave);
    GameObject& topLeft = floor.world.CreateObject("topLeft");
    topLeft.transform().SetPosition({-4, 0, -3});
    GameObject& bottomRight = floor.world.CreateObject("bottomRight");
    bottomRight.transform().SetPosition({4, 0, -6});
    auto& m = floor.world.CreateObject("customers").AddComponent<TutorialCustomerManager>();
    m.customerTemplate = kit::CustomerTemplate<TutorialCustomer>();
    m.spawnLocation = floor.world.CreateObject("spawn").transform();
    m.spawnLocation->SetPosition({0, 0, 8});
    m.spawnOffsetRadius = 0.5f;
    m.leaveLocation = leave.transform();
    m.topLeft = topLeft.transform();
    m.bottomRight = bottomRight.transform();
    m.moneyPooler = pool;
    // Prepopulating is refused with a warning, and the one customer of these tests is let in by
    // hand.
    m.prePopulate = false;
    for (LineManager* l : lines) m.foodLines.emplace_back(l);
    floor.world.EndBatch();
    // Bar runs once per case in some tests while the listener outlives the call. Registering it
    // again would record one removal twice and break the "removed once" checks.
    if (!listening) {
      Hub::on(HubEvent::CustomerRemoved,
              HubListener(&floor.world.CreateObject("removals"), 1,
                          [this](const HubPayload& p) { removed.push_back(PayloadObject<Object>(p)); }));
      listening = true;
    }
    floor.world.Frame(FloorWorld::kFrame);
    return m;
  }
  // A customer that has just been let in from the lobby.
  TutorialCustomer& LetIn(TutorialCustomerManager& m) {
    // Does by hand what admission would: the customer is marked as entered and its base state
    // cleared before EnterRestaurant starts its own road.
    TutorialCustomer& c = *m.CreateCustomer();
    c.hasEntered = true;
    c.baseStateMachine.SetState(BaseCustomerState::None);
    c.EnterRestaurant();
    return c;
  }
  bool listening = false;
};

// The road's timings: first in line 0.1 s after joining, noticed within a 0.1 s poll; the juice taken 0.5 + 0.2 s
// later and billed 0.2 s after that; out of the line 0.2 s on; 2.5 s of drinking; the bill paid where the
// customer stands and the walk out 0.5 s later.
TEST_F(TutorialRoadTest, ACustomerTakesOneJuiceDrinksItAndPaysItsBillOnTheSpot) {
  LineManager& line = Counter({0, 0, 2}, 3);
  TutorialCustomerManager& m = Bar({&line});
  ItemSource& counter = *line.targetObject->GetComponent<ItemSource>();
  double pickedAt = -1;
  counter.OnItemPickup.Add(nullptr, [&](Item*) { pickedAt = floor.Now(); });
  TutorialCustomer& c = LetIn(m);
  // Noted before the road begins, because the stack moves to the hand for drinking and has to come
  // back to this parent.
  Transform* const carryHome = c.stacker->stackRoot->parent();

  double joinedAt = -1, billedAt = -1, outOfLineAt = -1, drinkingAt = -1, paidAt = -1, leavingAt = -1;
  Vec3 paidWhere{};
  ASSERT_TRUE(RunUntil(
      [&] {
        // Each time is latched once, on the first frame that shows it. Two conditions need an
        // earlier stage first: a customer is also out of line before it joins, and its order value
        // is also 0 before it is billed.
        const double now = floor.Now();
        if (joinedAt < 0 && InLine(line, c)) joinedAt = now;
        if (billedAt < 0 && c.orderValue > 0) billedAt = now;
        if (joinedAt >= 0 && outOfLineAt < 0 && !InLine(line, c)) outOfLineAt = now;
        if (drinkingAt < 0 && c.carryAnimationController->disableControl) drinkingAt = now;
        if (billedAt >= 0 && paidAt < 0 && c.orderValue == 0) {
          paidAt = now;
          paidWhere = c.transform().position();
        }
        if (leavingAt < 0 && c.baseStateMachine.GetState() == BaseCustomerState::Leave) leavingAt = now;
        return leavingAt >= 0;
      },
      40));
  // Each wait ends on the first frame at or after its time, up to a frame late.
  const auto took = [](double actual, double from, double to, int waits) {
    // For a single wait of 0.2 s this accepts 0.199 s up to 0.201 s plus one frame; the 0.001
    // takes up rounding.
    return actual >= from - 0.001 && actual <= to + waits * FloorWorld::kFrame + 0.001;
  };
  // The lower bound is 0.1 + 0.5 + 0.2 and the upper adds a whole 0.1 s poll. Those are four
  // waits, each of which may end a frame late.
  EXPECT_PRED4(took, pickedAt - joinedAt, 0.8, 0.9, 4);
  EXPECT_PRED4(took, billedAt - pickedAt, 0.2, 0.2, 1);
  EXPECT_PRED4(took, outOfLineAt - billedAt, 0.2, 0.2, 1);
  EXPECT_PRED4(took, paidAt - drinkingAt, 2.5, 2.5, 2);
  EXPECT_PRED4(took, leavingAt - paidAt, 0.5, 0.5, 1);
  EXPECT_EQ(counter.GetReadyCount(), 2) << "one juice a customer";
  EXPECT_EQ(c.tipValue, 5 + kJuice / 2) << "the tip is reckoned and never paid here";
  EXPECT_TRUE(paidWhere.x >= -4 && paidWhere.x <= 4 && paidWhere.z <= -3 && paidWhere.z >= -6)
      << "it drank in the standing area";
  EXPECT_EQ(c.stacker->GetAllItemCount(), 0);
  EXPECT_EQ(c.stacker->stackRoot->parent(), carryHome) << "the carried stack is back from the hand";
  EXPECT_TRUE(c.agent->enabled());
  EXPECT_FALSE(c.carryAnimationController->disableControl);

  ASSERT_TRUE(RunUntil([&] { return removed.size() == 1; }, 30)) << "walks out and is removed";
  floor.Run(1.5);  // the pieces land
  // The tip comes to 10 as well, so a floor holding 20 here would mean that it had been paid out
  // after all.
  int64_t paid = 0;
  for (const Money* piece : floor.world.FindObjectsOfType<Money>())
    if (piece->gameObject().activeSelf()) paid += piece->value;
  EXPECT_EQ(paid, kJuice);
  for (const Money* piece : floor.world.FindObjectsOfType<Money>())
    if (piece->gameObject().activeSelf())
      EXPECT_LE(glm::distance(piece->transform().position(), paidWhere), 3.0f) << "the bill lands by the drinker";
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

// A road that cannot go on ends with the customer walking out, removed once, its place in every line given up.
TEST_F(TutorialRoadTest, ACustomerWithNoLineOrNoCounterLogsWhyAndWalksOut) {
  struct Case {
    const char* what;
    bool lineFull;
    bool counterMissing;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases{
      {"every line full", true, false, {"TutorialCustomer: Could not find next drink line manager"}},
      {"a line with no counter",
       false,
       true,
       {"TutorialCustomer: Could not find source for drinks",
        "TutorialCustomer: Error happened while getting a drink"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    removed.clear();
    floor.errors.clear();
    LineManager& line = k.counterMissing ? Line({0, 0, 2}) : Counter({0, 0, 2}, 1);
    if (k.lineFull) line.maxCount = 0;
    TutorialCustomerManager& m = Bar({&line});
    // Kept for its address alone, to compare with the recorded removal; the customer itself may be
    // gone by then.
    const Object* customer = &LetIn(m);
    ASSERT_TRUE(RunUntil([&] { return removed.size() == 1; }, 40)) << "walks out and is removed";
    // Runs on past the first removal, so that a second one would have time to show.
    floor.Run(1);
    EXPECT_EQ(removed.size(), 1u) << "removed once";
    EXPECT_EQ(removed.front(), customer);
    EXPECT_EQ(floor.errors, k.errors);
    EXPECT_EQ(line.GetWaitingCount(), 0) << "no place held in the line";
    EXPECT_EQ(line.lineLength, 0);
  }
}

// The whole road in a small juice bar: customers spawn, queue at a counter fed with juice, take one, drink in the
// standing area, pay in money pieces and leave, each removed once; none stands stuck on a walk.
TEST(JuiceBarRoad, CustomersQueueDrinkPayAndLeaveAndNoneGetsStuck) {
  FloorWorld floor;
  test::JuiceBarFloor bar(floor.world);
  // By component id: a new customer may take the memory of one destroyed before it.
  std::map<uint64_t, int> removals;
  Hub::on(HubEvent::CustomerRemoved, HubListener(nullptr, 7, [&](const HubPayload& p) {
            if (const auto* c = PayloadObject<TutorialCustomer>(p)) ++removals[c->id()];
          }));
  int juicesTaken = 0;
  for (const kit::CounterParts& c : bar.counters) c.source.OnItemPickup.Add(nullptr, [&](Item*) { ++juicesTaken; });

  // The last place where a walking customer made headway, and when it was there.
  struct Watch {
    Vec3 at;
    double since;
  };
  std::map<uint64_t, Watch> walking;
  double longestStall = 0, closestInLine = 1e9;
  const double end = floor.Now() + 120;
  while (floor.Now() < end) {
    floor.world.Frame(FloorWorld::kFrame);
    for (const Ref<TutorialCustomer>& ref : bar.manager->customers) {
      const TutorialCustomer* c = ref.Get();
      if (!c) continue;
      const NavMeshAgent& agent = *c->agent;
      // Standing in line or drinking is no stall, so just a customer with a path still to walk is
      // timed. Any other has its record dropped and starts a new clock on its next walk.
      const bool onAWalk = agent.isActiveAndEnabled() && agent.hasPath() && !agent.hasArrived() && !agent.isStopped;
      if (!onAWalk) {
        walking.erase(c->id());
        continue;
      }
      // Distance is taken from the recorded place and not from the last frame, so slow but steady
      // walking still counts: the clock restarts once 0.3 m is covered, however many frames that
      // takes.
      auto [it, fresh] = walking.try_emplace(c->id(), Watch{c->transform().position(), floor.Now()});
      if (!fresh && glm::distance(it->second.at, c->transform().position()) > 0.3f)
        it->second = {c->transform().position(), floor.Now()};
      longestStall = std::max(longestStall, floor.Now() - it->second.since);
    }
    // Waiters that have come to rest stand a metre apart.
    Tweens& tweens = floor.world.Get<Tweens>();
    for (const kit::CounterParts& counter : bar.counters) {
      const auto& w = counter.line.lineWaiters;
      for (size_t i = 1; i < w.size(); ++i) {
        // A waiter may be gone while its place is still listed, and one being tweened is still
        // moving up, so such pairs are passed over.
        const Transform* a = w[i - 1].transform.Get();
        const Transform* b = w[i].transform.Get();
        if (a && b && !tweens.CountOf(*a) && !tweens.CountOf(*b))
          closestInLine = std::min(closestInLine, static_cast<double>(glm::distance(a->position(), b->position())));
      }
    }
  }
  // The counters run dry; everyone who took a juice finishes paying.
  bar.feeder->SetEnabled(false);
  // With the feeder's routines stopped the counters can run empty, which settled waits for.
  bar.feeder->StopAllRoutines();
  // A juice is in the customer's stack for a moment before it is billed, so the stack is asked as
  // well as the order value; the bill alone would miss that gap.
  const auto settled = [&] {
    for (const kit::CounterParts& c : bar.counters)
      if (c.source.GetAllItemCount() > 0) return false;
    for (const Ref<TutorialCustomer>& c : bar.manager->customers)
      if (c && (c->orderValue > 0 || c->stacker->GetAllItemCount() > 0)) return false;
    return true;
  };
  // The time limit turns a customer that never pays into a failed check instead of an endless
  // loop.
  const double settleEnd = floor.Now() + 90;
  while (!settled() && floor.Now() < settleEnd) floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(settled()) << "every juice on the counters was drunk and paid for";
  floor.Run(1);  // the last pieces land

  EXPECT_LT(longestStall, 5) << "a walk made no headway for that long";
  EXPECT_GE(removals.size(), 8u) << "customers made it through";
  for (const auto& [customer, times] : removals) EXPECT_EQ(times, 1);
  EXPECT_GE(closestInLine, 0.95) << "waiters stand a metre apart";

  // Everyone removed took one juice and paid for it; the pieces lie on the floor.
  int64_t paid = 0;
  for (Money* piece : floor.world.FindObjectsOfType<Money>()) paid += piece->value;
  // At least, not exactly: customers who have drunk and paid may still be walking out and are not
  // yet among the removals.
  EXPECT_GE(juicesTaken, static_cast<int>(removals.size()));
  EXPECT_EQ(paid, static_cast<int64_t>(juicesTaken) * test::JuiceBarFloor::kJuiceValue);
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
  EXPECT_TRUE(floor.warnings.empty()) << floor.warnings.front() << " (every state the road asks for exists)";
}

}  // namespace
}  // namespace ps
