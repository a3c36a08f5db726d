#pragma once
// A small world for the production floor's tests: a hub, the tween engine with the game's default ease, a
// data folder, and the warnings and errors logged while it stands. Header-only: only the game's tests use it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/item.h"
#include "framework/hub.h"
#include "support/temp_dir.h"

namespace ps {

class FloorWorld {
 public:
  static constexpr double kFrame = 0.02;

  FloorWorld() {
    Log::SetObserver([this](LogLevel level, std::string_view message) {
      (level == LogLevel::Error ? errors : warnings).emplace_back(message);
    });
    world.CreateObject("hub").AddComponent<Hub>();
    world.Get<Tweens>().defaultEase = Ease::InOutSine;
  }
  ~FloorWorld() { Log::SetObserver({}); }
  FloorWorld(const FloorWorld&) = delete;
  FloorWorld& operator=(const FloorWorld&) = delete;

  Item& MakeItem(ItemType type, float height = 1, Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(std::string("item ") + std::to_string(static_cast<int>(type)), parent);
    Item& item = object.AddComponent<Item>();
    item.itemType = type;
    item.size = {1, height, 1};
    return item;
  }
  Template ItemTemplate(ItemType type, float height = 1) {
    return Template{"item", [type, height](GameObject& o) {
                      Item& item = o.AddComponent<Item>();
                      item.itemType = type;
                      item.size = {1, height, 1};
                    }};
  }
  // Frames of kFrame until the game clock has reached `seconds` from now.
  void Run(double seconds) {
    const double end = world.time().time + seconds - 1e-9;
    while (world.time().time < end) world.Frame(kFrame);
  }
  // Frames of kFrame until `condition` holds or `limit` seconds have passed; answers whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    const double end = Now() + limit;
    while (!condition() && Now() < end) world.Frame(kFrame);
    return condition();
  }
  double Now() const { return world.time().time; }
  bool Warned(std::string_view text) const {
    for (const std::string& w : warnings)
      if (w.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
};

}  // namespace ps
