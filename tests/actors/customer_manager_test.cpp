/*
 * Checks by the clock when the customer manager creates customers and how a customer gets through
 * the lobby. The ManagerTest cases let the manager's own loop run and read arrivals from
 * SpawnTimes, or call its methods directly for colours, priorities and removals. The LobbyTest
 * cases switch that loop off, create customers by hand and measure from the moment one joins the
 * queue. A test that changes lobbyPlaces must do so before calling Manager, which builds the queue
 * from it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "actors/common_customer_manager.h"
#include "customer_fixture.h"
#include "floor/carry_animation_controller.h"
#include "floor/item_data_manager.h"

namespace ps {
namespace {

using ManagerTest = CustomerTest;

// The default lobby has five places, so three refused customers leave room for a fourth. The run
// of 3.5 s ends before a fifth is due, since at the default 12 a minute the next gap is at least
// 3.5 s long.
TEST_F(ManagerTest, TheStartBurstComesTwoFramesAndThreeSecondsInThenOneMoreAfterAPoll) {
  const double start = floor.Now();
  TestCustomerManager& m = Manager([](TestCustomerManager& m) {
    m.initialCustomers = 3;
    m.admit = [] { return false; };
  });
  const std::vector<double> times = SpawnTimes(m, 3.5);
  ASSERT_EQ(times.size(), 4u);
  const double burst = start + 3 * FloorWorld::kFrame + 3;  // the frame it starts in, then two more
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[static_cast<size_t>(i)], burst, 0.021) << "customer " << i;
  EXPECT_NEAR(times[3] - times[0], 0.1, 0.021) << "the lobby still had room";
  for (const Ref<TestCustomer>& c : m.customers) {
    EXPECT_EQ(c->lobbyLineManager.Get(), lobby);
    EXPECT_LE(glm::distance(c->leavePosition, kLeave), 5.01f);
  }
}

TEST_F(ManagerTest, AtTwelveAMinuteGapsLieBetweenThreeAndAHalfAndSixAndAHalfSecondsPlusThePoll) {
  // Fifty places outlast the run: even a customer every 3.6 s makes only 25 in 90 s, so a full
  // lobby cannot stretch a gap.
  lobbyPlaces = 50;
  TestCustomerManager& m = Manager([](TestCustomerManager& m) { m.admit = [] { return false; }; });
  const std::vector<double> times = SpawnTimes(m, 90);
  ASSERT_GE(times.size(), 12u);
  double shortest = 1e9, longest = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    shortest = std::min(shortest, times[i] - times[i - 1]);
    longest = std::max(longest, times[i] - times[i - 1]);
  }
  // Twelve a minute is 60 / 12 = 5 s on average, and the draw spreads that by 30 percent either
  // way, 3.5 to 6.5 s. The poll adds 0.1 s to both ends; the rest is a margin for whole frames.
  EXPECT_GE(shortest, 3.6 - 0.021);
  EXPECT_LE(longest, 6.6 + 0.041);
  EXPECT_GT(longest - shortest, 0.5) << "the gap is drawn afresh each time";
}

TEST_F(ManagerTest, AFullLobbyStopsArrivalsUntilAPlaceFreesAndAZeroRateWaitsForARate) {
  lobbyPlaces = 2;
  bool open = false;
  TestCustomerManager& m = Manager([&](TestCustomerManager& m) {
    m.rate = 600;  // a gap of 0.07 to 0.13 s
    m.admit = [&open] { return open; };
  });
  size_t created = 0;
  // At about 0.1 s a gap, 20 s would bring far more than two customers, so it is the full lobby
  // that holds the count. Removed customers are counted too, so the number cannot drop when
  // someone leaves.
  SpawnTimes(m, 20, &created);
  EXPECT_EQ(created, 2u) << "waiters plus walkers fill the lobby";
  EXPECT_EQ(lobby->GetWaitingCount(), 2);

  m.rate = 0;
  open = true;  // the first goes in and walks out, freeing a place
  SpawnTimes(m, 20, &created);
  // At least one more customer still comes after the rate is set to 0, once a place is free. The
  // stalled count is therefore taken only after 20 s have let that happen.
  EXPECT_GE(created, 3u);
  const size_t stalled = created;
  SpawnTimes(m, 5, &created);
  EXPECT_EQ(created, stalled) << "no rate, no arrivals";
  m.rate = 600;
  SpawnTimes(m, 3, &created);
  EXPECT_GT(created, stalled);
  EXPECT_TRUE(floor.errors.empty());
}

TEST_F(ManagerTest, ColoursNeverRepeatBackToBackAndPrioritiesStayUniqueUpToTheCap) {
  TestCustomerManager& m = Manager([](TestCustomerManager& m) {
    m.useRandomColor = true;
    for (int i = 0; i < 8; ++i) m.randomColors.push_back(Color{static_cast<float>(i) / 8, 0.5f, 0.5f, 1});
  });
  int last = -1;
  for (int i = 0; i < 12; ++i) {
    TestCustomer& c = *m.CreateCustomer();
    EXPECT_LE(glm::distance(c.transform().position(), kSpawn), 1.001f) << "inside the spawn area";
    // The index is taken modulo the eight colours. Eighths are exact in a float, so the red
    // channel identifies the colour and can be compared without a margin.
    const int index = m.randomColorIndex % 8;
    if (i == 0) EXPECT_TRUE(index == 1 || index == 2) << index;
    EXPECT_NE(index, last);
    EXPECT_EQ(m.customers.back()->skinnedMeshRenderer->material.color.r, static_cast<float>(index) / 8);
    last = index;
  }

  // The twelve customers above have priorities on record, so the list is emptied to count from
  // zero. The range 10 to 89 has 80 values and the cap is 76, so each recorded draw can still find
  // a free one.
  m.agentPriories.clear();
  std::set<int> used;
  for (int i = 0; i < 76; ++i) used.insert(m.GetPriority());
  EXPECT_EQ(used.size(), 76u);
  EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](int p) { return p >= 10 && p <= 89; }));
  EXPECT_FALSE(floor.Warned("Agent priories is getting too big"));
  const int extra = m.GetPriority();
  EXPECT_TRUE(floor.Warned("Agent priories is getting too big"));
  EXPECT_EQ(m.agentPriories.size(), 76u) << "the extra one is not recorded";
  EXPECT_GE(extra, 10);
  // Releasing one brings the list down to 75, so the next draw is recorded again and makes 76.
  m.ReleasePriority(*used.begin());
  const int next = m.GetPriority();
  EXPECT_EQ(std::count(m.agentPriories.begin(), m.agentPriories.end(), next), 1) << "below the cap: unique again";
  EXPECT_EQ(m.agentPriories.size(), 76u);
}

TEST_F(ManagerTest, ARemovedCustomerIsDroppedOnceAndOtherPayloadsAreIgnored) {
  TestCustomerManager& m = Manager([](TestCustomerManager&) {});
  floor.world.Frame(FloorWorld::kFrame);  // the manager starts listening
  TestCustomer& a = *m.CreateCustomer();
  TestCustomer& b = *m.CreateCustomer();
  const int priorityA = a.agent->avoidancePriority;
  a.hasEntered = true;
  b.hasEntered = true;
  // Only the first customer has entered without a table, so the count is 1, and it falls to 0 once
  // that customer is dropped.
  b.hasReservedTable = true;
  EXPECT_EQ(m.GetUnreservedCustomersInRestaurant(), 1);

  GameObject& stranger = floor.world.CreateObject("stranger");
  Hub::emit(HubEvent::CustomerRemoved, HubPayload{Ref<Object>(&stranger)});
  Hub::emit(HubEvent::CustomerRemoved);
  EXPECT_EQ(m.customers.size(), 2u);

  Hub::emit(HubEvent::CustomerRemoved, HubPayload{Ref<Object>(static_cast<Object*>(&a))});
  ASSERT_EQ(m.customers.size(), 1u);
  EXPECT_TRUE(std::find(m.agentPriories.begin(), m.agentPriories.end(), priorityA) == m.agentPriories.end());
  const std::vector<int> priorities = m.agentPriories;
  Hub::emit(HubEvent::CustomerRemoved, HubPayload{Ref<Object>(static_cast<Object*>(&a))});
  EXPECT_EQ(m.customers.size(), 1u);
  EXPECT_EQ(m.agentPriories, priorities);
  EXPECT_EQ(m.GetUnreservedCustomersInRestaurant(), 0);
}

// The lobby: patience, admission and the walk out, timed from the moment a customer joins the queue.
class LobbyTest : public CustomerTest {
 protected:
  // One customer, started at once, and the time it joined the lobby queue.
  TestCustomer& Walk(TestCustomerManager& m) {
    // The quiet manager has no lobby to hand on, so the queue is set here before the customer
    // starts.
    TestCustomer& c = *m.CreateCustomer();
    c.lobbyLineManager = *lobby;
    c.StartFromBeginning();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(RunUntil([&] { return InLine(*lobby, c); }, 20)) << "reaches the lobby";
    joined = floor.Now();
    return c;
  }
  // Keeps the spawn loop out of the way.
  TestCustomerManager& QuietManager(std::function<bool()> admit) {
    // Manager assigns the lobby before it runs this setup, so the null set here stands. The
    // fixture's own lobby pointer still leads to the queue.
    return Manager([&](TestCustomerManager& m) {
      m.admit = std::move(admit);
      m.lobbyLineManager = nullptr;
    });
  }
  double joined = 0;
};

TEST_F(LobbyTest, AnEmptyLobbyWithRoomLetsTheCustomerInSevenTenthsOfASecondAfterItJoins) {
  TestCustomerManager& m = QuietManager([] { return true; });
  TestCustomer& c = Walk(m);
  ASSERT_TRUE(RunUntil([&] { return c.enteredAt >= 0; }, 5));
  EXPECT_NEAR(c.enteredAt - joined, 0.7, 0.041);
  EXPECT_TRUE(c.hasEntered);
  EXPECT_FALSE(InLine(*lobby, c));
  EXPECT_EQ(c.baseStateMachine.GetState(), BaseCustomerState::Leave);
  ASSERT_TRUE(RunUntil([&] { return removed.size() == 1; }, 30)) << "walks out and is removed";
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(m.customers.empty());
}

TEST_F(LobbyTest, RefusedAndThenAdmittedItEntersOneAndAHalfToTwoSecondsLater) {
  double openAt = 1e9;
  TestCustomerManager& m = QuietManager([&] { return floor.Now() >= openAt; });
  TestCustomer& c = Walk(m);
  floor.Run(1);
  // The refusal has already happened in the second just run. From the opening, 1.5 s are fixed and
  // a poll adds up to 0.5 s, so opening just after a poll gives about 2 s.
  openAt = floor.Now() + 2;
  ASSERT_TRUE(RunUntil([&] { return c.enteredAt >= 0; }, 10));
  EXPECT_GE(c.enteredAt - openAt, 1.5 - 0.021);
  EXPECT_LE(c.enteredAt - openAt, 2.0 + 0.021);
}

TEST_F(LobbyTest, PatienceRunsOutBetweenFifteenAndTwentyFiveSecondsWhetherFirstOrBehind) {
  TestCustomerManager& m = QuietManager([] { return false; });
  TestCustomer& first = Walk(m);
  // The next Walk overwrites joined, so the first time is copied out.
  const double firstJoined = joined;
  TestCustomer& second = Walk(m);
  const double secondJoined = joined;
  double firstLeft = -1, secondLeft = -1;
  // The result is not checked here: a customer still in line after 40 s keeps its -1, and the
  // lower bounds below then fail.
  RunUntil(
      [&] {
        if (firstLeft < 0 && !InLine(*lobby, first)) firstLeft = floor.Now();
        if (secondLeft < 0 && !InLine(*lobby, second)) secondLeft = floor.Now();
        return firstLeft >= 0 && secondLeft >= 0;
      },
      40);
  // First and refused: the patience, a poll, and the 1.5 s grace. Behind: the patience and a poll.
  EXPECT_GE(firstLeft - firstJoined, 15 + 1.5);
  EXPECT_LE(firstLeft - firstJoined, 25 + 0.5 + 1.5 + 0.041);
  EXPECT_GE(secondLeft - secondJoined, 15);
  EXPECT_LE(secondLeft - secondJoined, 25 + 0.5 + 0.041);
  EXPECT_EQ(first.enteredAt, -1);
  EXPECT_FALSE(second.hasEntered);
  ASSERT_TRUE(RunUntil([&] { return removed.size() == 2; }, 30)) << "both walk out";
  EXPECT_TRUE(floor.errors.empty());
}

TEST_F(LobbyTest, RunningFollowsMovementFrameByFrameAndTheBillFollowsTheItems) {
  TestCustomerManager& m = QuietManager([] { return true; });
  TestCustomer& c = *m.CreateCustomer();
  CarryAnimationController& carry = *c.carryAnimationController;
  floor.world.Frame(FloorWorld::kFrame);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(carry.isRunning);
  c.TeleportTo(c.transform().position() + Vec3{0.00002f, 0, 0});
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(carry.isRunning);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(carry.isRunning) << "one frame standing still clears it";

  // The value table holds whole money; the tip grows by half of each item's value, rounded down.
  floor.world.BeginBatch();
  floor.world.CreateObject("values").AddComponent<ItemDataManager>().itemValues = {
      {ItemType::Juice1, Reward::Absolute(7)}, {ItemType::Juice2, Reward::Absolute(3)}};
  floor.world.EndBatch();
  c.AddToBill(floor.MakeItem(ItemType::Juice1));
  c.AddToBill(floor.MakeItem(ItemType::Juice2));
  c.AddToBill(floor.MakeItem(ItemType::Juice3));  // worth nothing here
  EXPECT_EQ(c.orderValue, 10);
  // Halves are rounded down: 7 adds 3 and 3 adds 1. The 5 is the tip already there before the
  // first item.
  EXPECT_EQ(c.tipValue, 5 + 3 + 1);
  // One below the limit, so that adding 7 to the bill or 3 to the tip would overflow a plain sum.
  c.orderValue = std::numeric_limits<int64_t>::max() - 1;
  c.tipValue = std::numeric_limits<int64_t>::max() - 1;
  c.AddToBill(floor.MakeItem(ItemType::Juice1));
  EXPECT_EQ(c.orderValue, std::numeric_limits<int64_t>::max()) << "a bill at the limit stays there";
  EXPECT_EQ(c.tipValue, std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace ps
