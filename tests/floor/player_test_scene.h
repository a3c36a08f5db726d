#pragma once
// A floor for the player's tests: the hub and both stores, a main camera looking down at 50 degrees, a ground
// slab, and the player placed by the scene kit at the origin. Tests add the managers they need first.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "scenes/kit/player.h"
#include "support/temp_dir.h"

namespace ps {

class PlayerScene {
 public:
  static constexpr double kFrame = 0.02;
  using Extra = std::function<void(World&)>;

  PlayerScene() {
    Log::SetObserver([this](LogLevel level, std::string_view message) {
      (level == LogLevel::Error ? errors : warnings).emplace_back(message);
    });
  }
  ~PlayerScene() {
    world.Shutdown();
    Log::SetObserver({});
  }
  PlayerScene(const PlayerScene&) = delete;
  PlayerScene& operator=(const PlayerScene&) = delete;

  // Everything is built in one batch; `before` runs first (managers), `after` once the player stands.
  void Build(float cameraYaw = 0, const Extra& before = {}, const kit::PlayerOptions& options = {}) {
    world.Get<Tweens>().defaultEase = Ease::InOutSine;
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    auto& data = world.CreateObject("data").AddComponent<DataHandler>();
    data.initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    if (before) before(world);
    GameObject& cam = world.CreateObject("MainCamera");
    cam.AddComponent<Camera>().isMain = true;
    cam.transform().SetRotation(EulerDegrees(50, cameraYaw, 0));
    GameObject& ground = world.CreateObject("Ground");
    auto& slab = ground.AddComponent<BoxCollider>();
    slab.size = {80, 1, 80};
    slab.center = {0, -0.5f, 0};
    parts_.emplace(kit::Player(world, kit::Spot{}, options));
    world.EndBatch();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Run(double seconds) {
    const double end = world.time().time + seconds - 1e-9;
    while (world.time().time < end) world.Frame(kFrame);
  }
  double Now() const { return world.time().time; }
  // The player the kit placed; Build first.
  kit::PlayerParts& player() { return parts_.value(); }
  Vec3 Position() { return player().player.transform().position(); }
  bool Warned(std::string_view text) const {
    for (const std::string& w : warnings)
      if (w.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  std::vector<std::string> warnings;
  std::vector<std::string> errors;

 private:
  std::optional<kit::PlayerParts> parts_;
};

}  // namespace ps
