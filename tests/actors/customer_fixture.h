#pragma once
// A floor for the customer tests: a walkable 40 x 40 m square, a lobby queue and a customer manager of a test
// restaurant whose admission and arrival rate the test sets. Customers are the kit's figure with a customer that
// notes when it is admitted and then, if asked, walks out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "actors/common_customer_manager.h"
#include "actors/line_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "scenes/kit/customers.h"
#include "support/floor_world.h"
#include "support/nav_test_scene.h"

namespace ps {

class TestCustomer : public BaseCustomer {
 public:
  double enteredAt = -1;
  bool leaveOnEntry = true;
  void EnterRestaurant() override {
    enteredAt = world().time().time;
    if (leaveOnEntry) baseStateMachine.SetState(BaseCustomerState::Leave);
  }
};

class TestCustomerManager : public CommonCustomerManager<TestCustomerManager, TestCustomer> {
 public:
  std::function<bool()> admit = [] { return true; };
  float rate = 12;
  bool leaveOnEntry = true;
  void SetCustomer(TestCustomer& customer) override { customer.leaveOnEntry = leaveOnEntry; }
  bool CanTakeCustomer() override { return admit(); }
  float GetTargetCustomersPerMinute() override { return rate; }
};

class CustomerTest : public ::testing::Test {
 protected:
  static constexpr Vec3 kLobby{0, 0, 4};
  static constexpr Vec3 kSpawn{0, 0, 12};
  static constexpr Vec3 kLeave{0, 0, -12};

  CustomerTest() { navtest::Floor(floor.world, {0, 0, 0}, {40, 0.2f, 40}); }

  // The lobby queue runs out from its head along +z, towards the spawn point.
  LineManager& Line(Vec3 at, int maxCount = 5, float yaw = 0) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.CreateObject("line");
    object.transform().SetPositionAndRotation(at, YawDegrees(yaw));
    LineManager& line = object.AddComponent<LineManager>();
    line.maxCount = maxCount;
    floor.world.EndBatch();
    return line;
  }

  TestCustomerManager& Manager(std::function<void(TestCustomerManager&)> setup) {
    lobby = &Line(kLobby, lobbyPlaces);
    floor.world.BeginBatch();
    GameObject& spawn = floor.world.CreateObject("spawn");
    spawn.transform().SetPosition(kSpawn);
    GameObject& leave = floor.world.CreateObject("leave");
    leave.transform().SetPosition(kLeave);
    auto& m = floor.world.CreateObject("customers").AddComponent<TestCustomerManager>();
    m.customerTemplate = kit::CustomerTemplate<TestCustomer>();
    m.spawnLocation = spawn.transform();
    m.leaveLocation = leave.transform();
    m.spawnOffsetRadius = 1;
    m.lobbyLineManager = *lobby;
    setup(m);
    floor.world.EndBatch();
    Hub::on(HubEvent::CustomerRemoved,
            HubListener(&floor.world.CreateObject("removals"), 1,
                        [this](const HubPayload& p) { removed.push_back(PayloadObject<Object>(p)); }));
    return m;
  }

  // Frames until the condition holds or `limit` seconds have passed; whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    return floor.RunUntil(condition, limit);
  }
  // The times at which the manager created customers, run for `seconds`; `created` counts them all.
  std::vector<double> SpawnTimes(TestCustomerManager& m, double seconds, size_t* created = nullptr) {
    std::vector<double> times;
    size_t made = 0;
    const double end = floor.Now() + seconds;
    while (floor.Now() < end) {
      floor.world.Frame(FloorWorld::kFrame);
      // Customers leave the list only when removed: the list plus the removals is everyone created.
      made = m.customers.size() + removed.size();
      while (times.size() < made) times.push_back(floor.Now());
    }
    if (created) *created = std::max(made, times.size());
    return times;
  }
  bool InLine(const LineManager& line, const BaseCustomer& c) const {
    return std::any_of(line.lineWaiters.begin(), line.lineWaiters.end(),
                       [&](const LineWaiter& w) { return w.agent.Is(c.agent.Get()); });
  }

  FloorWorld floor;
  LineManager* lobby = nullptr;
  int lobbyPlaces = 5;
  std::vector<const Object*> removed;
};

}  // namespace ps
