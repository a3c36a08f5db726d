#pragma once
// A small juice bar for the customer tests: a tiled 40 x 40 m floor, two juice counters with their lines, the
// juice bar's customers with their lobby at the door and a standing area in front, a pool of money pieces, and a
// stand-in for the player that keeps the counters topped up. Header-only, shared by the headless road test and
// the offscreen picture.
#include <vector>

#include "actors/line_manager.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_data_manager.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "restaurants/tutorial/tutorial_customer_manager.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/items.h"

namespace ps::test {

// Hands a juice to each counter with room, one every `everySeconds`, as the player would.
class CounterFeeder : public Component {
 public:
  std::vector<Ref<ItemSink>> sinks;
  float everySeconds = 0.8f;
  int handedIn = 0;
  void Start() override { StartRoutine(Feed()); }

 private:
  Routine Feed() {
    while (true) {
      for (const Ref<ItemSink>& sink : sinks)
        if (sink && sink->CanReceiveAmount() > 0) {
          GameObject& cup = world().Instantiate(kit::ItemTemplate(sink->itemType),
                                                sink->transform().position() + Vec3{0, 1.2f, 0}, Quat{1, 0, 0, 0});
          sink->AddItem(/*isBot=*/true, *cup.GetComponent<Item>(), false);
          ++handedIn;
        }
      co_await Seconds(everySeconds);
    }
  }
};

struct JuiceBarFloor {
  static constexpr int64_t kJuiceValue = 10;
  static constexpr float kHalf = 20;  // the floor's half width, metres

  explicit JuiceBarFloor(World& world, bool tiles = false) {
    world.BeginBatch();
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                       Vec3{2 * kHalf, 0.1f, 2 * kHalf});
    if (tiles)
      for (float x = -kHalf + 1; x < kHalf; x += 2)
        for (float z = -kHalf + 1; z < kHalf; z += 2)
          SpawnModel(world, z > 4 ? "floor_kitchen" : "floor_hall").transform().SetPosition({x, 0, z});
    world.CreateObject("Values").AddComponent<ItemDataManager>().itemValues = {
        {ItemType::Juice1, Reward::Absolute(kJuiceValue)}, {ItemType::Juice2, Reward::Absolute(kJuiceValue)}};
    auto& pool = world.CreateObject("MoneyPool").AddComponent<ObjectPooler>();
    pool.objectToPool = MoneyTemplate();
    pool.poolSize = 40;
    money = &pool;
    for (int i = 0; i < 2; ++i)
      counters.push_back(kit::Counter(world, {.item = i == 0 ? ItemType::Juice1 : ItemType::Juice2,
                                              .at = {.position = {i == 0 ? -3.0f : 3.0f, 0, 4}}}));
    std::vector<LineManager*> lines;
    for (const kit::CounterParts& c : counters) lines.push_back(&c.line);
    manager = &kit::TutorialCustomers(world, {.spawn = {-15, 0, -14},
                                              .lobby = {.position = {-5, 0, -11}, .yaw = -90},
                                              .leave = {15, 0, -14},
                                              .topLeft = {-7, 0, -5},
                                              .bottomRight = {7, 0, -9},
                                              .drinkLines = lines,
                                              .moneyPool = &pool});
    feeder = &world.CreateObject("Feeder").AddComponent<CounterFeeder>();
    for (const kit::CounterParts& c : counters) feeder->sinks.emplace_back(c.sink);
    world.EndBatch();
  }

  std::vector<kit::CounterParts> counters;
  TutorialCustomerManager* manager = nullptr;
  ObjectPooler* money = nullptr;
  CounterFeeder* feeder = nullptr;
};

}  // namespace ps::test
