#include "actors/line_manager.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "actors/table_counter.h"
#include "customer_fixture.h"
#include "engine/ui/world_text.h"

namespace ps {
namespace {

class LineTest : public CustomerTest {
 protected:
  struct Waiter {
    NavMeshAgent* agent;
    Transform* transform;
    int calls = 0;
  };
  // A standing waiter: an object with a switched-off agent, placed at `at`.
  Waiter& Add(Vec3 at) {
    GameObject& object = floor.world.CreateObject("waiter");
    object.transform().SetPosition(at);
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetEnabled(false);
    waiters.push_back(std::make_unique<Waiter>(Waiter{&agent, &object.transform()}));
    return *waiters.back();
  }
  void Enter(LineManager& line, Waiter& w) {
    line.EnterQueue({w.agent, w.transform, 0.8f, [&w] { ++w.calls; }});
  }
  // Held by pointer because the callback made in Enter keeps the waiter's address, which must stay
  // the same when the vector grows.
  std::vector<std::unique_ptr<Waiter>> waiters;
};

TEST_F(LineTest, WaitersStandOneMetreApartFacingTheHeadAndNewcomersAimBehindTheLast) {
  LineManager& line = Line({2, 0, 1}, 5, 90);  // runs out along +x
  for (int i = 0; i < 3; ++i) Enter(line, Add({-5, 0, static_cast<float>(i)}));
  // The three count as soon as they enter, before any has moved: from x = 2, three places of one
  // metre give x = 5.
  EXPECT_NEAR(glm::distance(line.GetEndOfTheLinePosition(), Vec3{5, 0, 1}), 0, 1e-4f);
  floor.Run(0.7);
  for (int i = 0; i < 3; ++i) {
    const Transform& t = *waiters[static_cast<size_t>(i)]->transform;
    EXPECT_NEAR(glm::distance(t.position(), Vec3{2.0f + static_cast<float>(i), 0, 1}), 0, 1e-3f) << "waiter " << i;
    EXPECT_NEAR(glm::dot(t.forward(), Vec3{-1, 0, 0}), 1, 1e-3f) << "waiter " << i << " faces the head";
  }
}

TEST_F(LineTest, RoomCountsReservationsAndTheOthersMoveUpAfterOneLeaves) {
  LineManager& line = Line({0, 0, 0});
  for (int i = 0; i < 3; ++i) Enter(line, Add({0, 0, static_cast<float>(i)}));
  Waiter& walkerA = Add({0, 0, 8});
  Waiter& walkerB = Add({0, 0, 9});
  line.ReserveQueue(*walkerA.agent);
  line.ReserveQueue(*walkerB.agent);
  // Three standing and two reserved fill the five places. When walkerA enters, it turns from
  // reserved to standing, and four plus one is still 5.
  EXPECT_FALSE(line.IsSpace());
  EXPECT_EQ(line.GetWaitingCount(), 5);
  Enter(line, walkerA);
  EXPECT_FALSE(line.IsSpace()) << "a reservation that arrives keeps its place";
  floor.Run(1);

  line.LeaveQueue(*waiters[0]->agent);
  EXPECT_TRUE(line.IsSpace());
  // Only those standing make up the length: three are left at one metre each, while walkerB's
  // reservation still takes up room.
  EXPECT_FLOAT_EQ(line.lineLength, 3);
  const Transform& second = *waiters[1]->transform;
  floor.Run(0.28);
  EXPECT_NEAR(second.position().z, 1, 1e-4f) << "nobody moves before 0.3 s";
  floor.Run(0.6);
  EXPECT_NEAR(second.position().z, 0, 1e-3f) << "the second is now first";
  EXPECT_NEAR(walkerA.transform->position().z, 2, 1e-3f);
}

TEST_F(LineTest, TheFirstHearsItIsFirstAfterEveryArrangementAndOnlyTheFirst) {
  LineManager& line = Line({0, 0, 0});
  Waiter& first = Add({0, 0, 0});
  Waiter& second = Add({0, 0, 1});
  Enter(line, first);
  floor.Run(0.08);
  EXPECT_EQ(first.calls, 0) << "0.1 s after the arrangement";
  floor.Run(0.04);
  EXPECT_EQ(first.calls, 1);
  Enter(line, second);
  // Enter has already arranged the line, so this is a second arrangement in the same frame. Each
  // brings its own call to the first waiter: 1 + 2 = 3.
  line.ArrangeQueue();
  floor.Run(0.2);
  EXPECT_EQ(first.calls, 3) << "again after each arrangement, though the first did not change";
  EXPECT_EQ(second.calls, 0);
}

TEST_F(LineTest, AWaiterAlreadyOnItsSpotIsNeitherMovedNorTurned) {
  LineManager& line = Line({0, 0, 0});
  Waiter& w = Add({0.03f, 0, 0.02f});
  // A rotation away from the line's direction, so that a turn towards the head would show.
  w.transform->SetRotation(YawDegrees(37));
  Enter(line, w);
  floor.Run(0.7);
  EXPECT_FLOAT_EQ(w.transform->position().x, 0.03f);
  EXPECT_NEAR(glm::dot(w.transform->rotation() * Vec3{0, 0, 1}, YawDegrees(37) * Vec3{0, 0, 1}), 1, 1e-5f);
}

TEST_F(LineTest, LeavingUnknownIsLoggedAndAFailingFirstCallIsCaught) {
  LineManager& line = Line({0, 0, 0});
  Waiter& w = Add({0, 0, 0});
  Enter(line, w);
  Waiter& stranger = Add({3, 0, 3});
  line.ReserveQueue(*stranger.agent);
  // The stranger holds a reservation but has not entered, so no waiter is found for it and the
  // logged index is -1.
  line.LeaveQueue(*stranger.agent);
  EXPECT_EQ(floor.errors, std::vector<std::string>{"Could not find waiter in line: -1"});
  EXPECT_EQ(line.lineWaiters.size(), 1u);
  EXPECT_FLOAT_EQ(line.lineLength, 1);
  EXPECT_TRUE(line.reservers.empty()) << "its reservation is gone all the same";

  // The only waiter leaves before it hears it is first: nobody is told, and that is no fault.
  line.LeaveQueue(*w.agent);
  floor.Run(0.5);
  EXPECT_EQ(floor.errors.size(), 1u);
  EXPECT_EQ(w.calls, 0);

  // A first waiter without a callback is a fault of its customer: logged, and the line stands as it was.
  Waiter& mute = Add({0, 0, 0});
  line.EnterQueue({mute.agent, mute.transform, 0.8f, {}});
  floor.Run(0.15);
  ASSERT_EQ(floor.errors.size(), 2u);
  EXPECT_NE(floor.errors[1].find("first-in-line"), std::string::npos);
  EXPECT_EQ(line.lineWaiters.size(), 1u);
}

// The free-table sign, with both counts from one stand-in.
struct Counts : Component, ICustomerCountProvider, ITableCountProvider {
  int32_t tables = 0, customers = 0;
  int32_t GetUnreservedCustomersInRestaurant() override { return customers; }
  int32_t GetSpaceInRestaurant() override { return tables; }
};

TEST_F(LineTest, TheSignShowsFreeTablesNeverBelowZeroAndWritesOnlyOnChange) {
  GameObject& holder = floor.world.CreateObject("counts");
  Counts& counts = holder.AddComponent<Counts>();
  GameObject& sign = floor.world.CreateObject("sign");
  WorldText& text = sign.AddComponent<WorldText>();
  text.text = "scene text";
  TableCounter& counter = sign.AddComponent<TableCounter>();
  counter.textMesh = text;
  counter.customerCountProvider = holder;
  counter.tableCountProvider = holder;

  counts.tables = 2;
  counts.customers = 3;  // a difference of -1 is what the sign starts with
  floor.Run(0.1);
  EXPECT_EQ(text.text, "scene text");

  // The difference 3 - 5 = -2 is not the -1 from before, so the sign is written, with 0 in place
  // of the negative number, and the error names both counts.
  counts.tables = 3;
  counts.customers = 5;
  floor.Run(0.1);
  EXPECT_EQ(text.text, "Free tables: 0");
  EXPECT_EQ(floor.errors, std::vector<std::string>{"TableCounter: value = 0.  3 5"});
  floor.Run(0.1);
  EXPECT_EQ(floor.errors.size(), 1u) << "logged once per change";

  // Only the customers change: 3 - 1 = 2 is shown as it is, with no new error.
  counts.customers = 1;
  floor.Run(0.05);
  EXPECT_EQ(text.text, "Free tables: 2");
  EXPECT_EQ(floor.errors.size(), 1u);
}

}  // namespace
}  // namespace ps
