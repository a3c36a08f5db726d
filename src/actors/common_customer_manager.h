#pragma once
// The arrival side of every restaurant's customer road, shared by the five customer managers. It creates
// customers around a spawn point, paces arrivals against the restaurant's target rate, hands every new customer
// the lobby queue and the admission question, keeps the live customers and drops them when they are removed,
// gives each agent an avoidance priority of its own, and counts the admitted customers still without a table.
// The restaurant supplies what a new customer is given, when the lobby may let the next one in, and the rate.
//
// T is the restaurant's manager itself (the type its single instance is published under); CustomerT its
// customer, a BaseCustomer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "actors/base_customer.h"
#include "actors/count_providers.h"
#include "actors/line_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "floor/money_emitter.h"
#include "floor/object_pooler.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

template <class T, class CustomerT>
class CommonCustomerManager : public SingletonBehavior<T>, public ICustomerCountProvider {
  static_assert(std::is_base_of_v<BaseCustomer, CustomerT>, "customers are BaseCustomers");

 public:
  static constexpr float kPollSeconds = 0.1f;  // a full lobby is looked at again after this
  static constexpr float kStartSeconds = 3;    // after the first two frames, before the first customer
  static constexpr float kGapMin = 0.7f;       // the gap after a spawn, in mean gaps 60 / rate
  static constexpr float kGapMax = 1.3f;
  static constexpr float kLeaveRadius = 5;  // metres around the leave location
  static constexpr size_t kMaxPriorities = 75;
  static constexpr int kPriorityMin = 10;  // avoidance priorities handed out, inclusive
  static constexpr int kPriorityMax = 89;

  Template customerTemplate;  // makes one CustomerT
  Ref<Transform> spawnLocation;
  Ref<Transform> leaveLocation;
  float spawnOffsetRadius = 5;  // metres
  int32_t initialCustomers = 0;
  bool prePopulate = true;
  bool useRandomColor = false;
  std::vector<Color> randomColors;  // not empty while useRandomColor is on
  Ref<ObjectPooler> moneyPooler;
  Ref<LineManager> lobbyLineManager;
  std::vector<Ref<CustomerT>> customers;  // live, in creation order
  int32_t randomColorIndex = 0;
  std::vector<int> agentPriories;  // in use by live customers

  void Awake() override { this->RegisterInstance(); }

  int32_t GetUnreservedCustomersInRestaurant() override {
    return static_cast<int32_t>(std::count_if(customers.begin(), customers.end(), [](const Ref<CustomerT>& c) {
      return c && c->hasEntered && !c->hasReservedTable;
    }));
  }

  // The start step; restaurant managers run it first in theirs.
  void Start() override {
    Hub::on(HubEvent::CustomerRemoved, HubListener(this, &CommonCustomerManager::OnCustomerRemoved));
    this->StartRoutine(HandleCustomers());
  }

  virtual void SetCustomer(CustomerT& customer) = 0;
  virtual bool CanTakeCustomer() = 0;
  virtual float GetTargetCustomersPerMinute() = 0;

  bool CanEnterRestaurant() { return CanTakeCustomer(); }

  // Creates, lists and prepares one customer without starting it; nullptr when the template makes none.
  CustomerT* CreateCustomer() {
    World& world = this->world();
    Random& random = world.random();
    const Vec2 spawn = random.InsideUnitCircle() * spawnOffsetRadius;
    const Vec3 at =
        (spawnLocation ? spawnLocation->position() : this->transform().position()) + Vec3{spawn.x, 0, spawn.y};
    GameObject& object = world.Instantiate(customerTemplate, at, Quat{1, 0, 0, 0}, &this->transform());
    CustomerT* customer = object.GetComponent<CustomerT>();
    if (!customer) {
      LogError("{}: the customer template makes no customer", this->gameObject().name());
      world.Destroy(object);
      return nullptr;
    }
    customers.emplace_back(customer);
    if (NavMeshAgent* agent = customer->agent.Get()) agent->avoidancePriority = GetPriority();
    const Vec2 leave = random.InsideUnitCircle() * kLeaveRadius;
    customer->leavePosition =
        (leaveLocation ? leaveLocation->position() : this->transform().position()) + Vec3{leave.x, 0, leave.y};
    if (MoneyEmitter* emitter = customer->moneyEmitter.Get()) emitter->pooler = moneyPooler;
    if (useRandomColor) Tint(*customer);
    customer->lobbyLineManager = lobbyLineManager;
    Ref<T> self(static_cast<T*>(this));
    customer->CanEnterRestaurant = [self] { return self && self->CanEnterRestaurant(); };
    SetCustomer(*customer);
    return customer;
  }

  int GetPriority() {
    Random& random = this->world().random();
    if (agentPriories.size() > kMaxPriorities) {
      LogWarning("Agent priories is getting too big");
      return random.Range(kPriorityMin, kPriorityMax + 1);
    }
    int priority = 0;
    do {
      priority = random.Range(kPriorityMin, kPriorityMax + 1);
    } while (std::find(agentPriories.begin(), agentPriories.end(), priority) != agentPriories.end());
    agentPriories.push_back(priority);
    return priority;
  }

  void ReleasePriority(int priority) {
    const auto it = std::find(agentPriories.begin(), agentPriories.end(), priority);
    if (it != agentPriories.end()) agentPriories.erase(it);
  }

  // The wait after a spawn at a rate of customers per minute, before the 0.1 s poll.
  static float SpawnGapBounds(float rate, bool upper) {
    const float mean = 60.0f / rate;
    return upper ? kGapMax * mean : kGapMin * mean;
  }

 protected:
  // The spawn routine: a start-up burst, then one customer per pass while the lobby has room.
  Routine HandleCustomers() {
    co_await NextFrame();
    co_await NextFrame();
    co_await Seconds(kStartSeconds);
    for (int32_t i = 0; i < initialCustomers; ++i)
      if (CustomerT* c = CreateCustomer()) c->StartFromBeginning();
    co_await Seconds(kPollSeconds);
    while (true) {
      const LineManager* lobby = lobbyLineManager.Get();
      if (!lobby || !lobby->IsSpace()) {
        co_await Seconds(kPollSeconds);
        continue;
      }
      if (CustomerT* c = CreateCustomer()) c->StartFromBeginning();
      float rate = GetTargetCustomersPerMinute();
      // No rate (no tables yet) has no gap: wait until the restaurant asks for customers again.
      while (!(rate > 0)) {
        co_await Seconds(kPollSeconds);
        rate = GetTargetCustomersPerMinute();
      }
      co_await Seconds(this->world().random().Range(SpawnGapBounds(rate, false), SpawnGapBounds(rate, true)));
      co_await Seconds(kPollSeconds);
    }
  }

 private:
  void Tint(CustomerT& customer) {
    if (randomColors.empty()) {
      LogError("{}: useRandomColor is on with no colours", this->gameObject().name());
      return;
    }
    randomColorIndex += this->world().random().Range(1, 3);
    const auto index = static_cast<size_t>(randomColorIndex) % randomColors.size();
    if (MeshRenderer* body = customer.skinnedMeshRenderer.Get()) body->material.color = randomColors[index];
  }

  void OnCustomerRemoved(const HubPayload& payload) {
    const CustomerT* removed = PayloadObject<CustomerT>(payload);
    if (!removed) return;
    const auto it =
        std::find_if(customers.begin(), customers.end(), [removed](const Ref<CustomerT>& c) { return c.Is(removed); });
    if (it == customers.end()) return;
    customers.erase(it);
    if (const NavMeshAgent* agent = removed->agent.Get()) ReleasePriority(agent->avoidancePriority);
  }
};

}  // namespace ps
