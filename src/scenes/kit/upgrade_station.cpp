/*
 * Assembles the booth where the player's upgrades are offered: a solid block with a model, a
 * trigger pad in front of it, a focus camera, a notification dot and the upgrade effects. The
 * pad's zone targets the booth, which carries the manager that holds the stats, camera, dot and
 * feedback. While the game runs, a small component copies the zone's fill to the pad model every
 * frame. Another keeps a reference to the pad, so that it can be found again from the manager
 * alone.
 */
#include "scenes/kit/upgrade_station.h"

#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/world.h"
#include "floor/enter_zone.h"
#include "floor/player_upgrade_manager.h"
#include "framework/game_handler.h"
#include "framework/idle_moving.h"
#include "framework/look_at_camera.h"
#include "scenes/kit/parts.h"

namespace ps::kit {
namespace {

constexpr Vec3 kBoothSize{1.3f, 1.2f, 0.9f};
constexpr Vec3 kPadTrigger{1.4f, 1.5f, 1.4f};
constexpr float kFillSliver = 0.001f;  // an empty fill is flattened, not removed
constexpr const char* kDefaultSaveId = "PlayerUpgrades";

// The pad's fill: the model's "Fill" part grows from the pad's back edge with the value the pad writes.
class PadFill : public Component {
 public:
  Ref<EnterZone> zone;
  Ref<Transform> bar;
  // Runs in the late update, and does nothing once the zone or the bar is gone. The fill is
  // clamped before it becomes the depth scale: 0.5 gives half the length, 1.3 gives 1, and 0 gives
  // 0.001.
  void LateUpdate() override {
    const EnterZone* z = zone.Get();
    Transform* b = bar.Get();
    if (!z || !b) return;
    const float fill = std::clamp(z->Fill(), 0.0f, 1.0f);
    b->SetLocalScale({1, 1, std::max(fill, kFillSliver)});
  }
};

// Remembers the station's pad for the floor plan.
class StationPad : public Component {
 public:
  Ref<EnterZone> pad;
};

// The component sits on the booth but the punch targets the model, so the booth's block and the
// pad, which are not under the model, keep their size.
FeedbackPlayer& UpgradeFeedback(World& world, GameObject& booth, Transform& model) {
  GameObject& glints = world.CreateObject("UpgradeGlints", &booth.transform());
  glints.transform().SetLocalPosition({0, 0.2f, 0});
  ParticleSettings sparkle = SparklePreset();
  sparkle.playOnAwake = false;
  auto& particles = glints.AddComponent<ParticleSystem>(sparkle);
  auto& feedback = booth.AddComponent<FeedbackPlayer>();
  feedback.entries.push_back({.action = SoundFeedback{.soundId = "upgrade", .minPitch = 0.95f, .maxPitch = 1.1f}});
  PunchFeedback punch;
  punch.target = model;
  punch.amount = Vec3{0.18f};
  feedback.entries.push_back({.duration = 0.4f, .action = punch});
  // The lambda captures a Ref instead of a pointer, so playing the feedback after the particles
  // are destroyed does nothing.
  Ref<ParticleSystem> effect(particles);
  feedback.entries.push_back({.action = ParticlesFeedback{.play = [effect] {
                                if (ParticleSystem* p = effect.Get()) p->Play();
                              }}});
  return feedback;
}

}  // namespace

// Every restaurant keeps its own player upgrades: the default record is named after the scene's restaurant. The
// game object is looked up among the objects, since the scene's batch has not woken it yet.
std::shared_ptr<PlayerUpgradeStats> DefaultPlayerUpgrades(World& world) {
  // With no game handler in the scene the record is plain "PlayerUpgrades", so all scenes without
  // one share that id.
  const GameHandler* game = world.FindObjectOfType<GameHandler>(/*includeInactive=*/true);
  return PlayerUpgradeStats::Load(
      world, game ? std::string(RestaurantTypeName(game->restaurantType)) + kDefaultSaveId : kDefaultSaveId);
}

PlayerUpgradeManager& UpgradeStation(World& world, const Spot& at, std::shared_ptr<PlayerUpgradeStats> stats,
                                     const UpgradeStationOptions& options) {
  GameObject& booth = Empty(world, "UpgradeStation", at);
  GameObject& model = Model(world, options.model, {.parent = &booth.transform()});
  Block(booth, kBoothSize, {0, kBoothSize.y / 2, 0});

  GameObject& padObject = Empty(world, "UpgradePad", {.position = options.padOffset, .parent = &booth.transform()});
  auto& trigger = padObject.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kPadTrigger;
  // Raised by half its height, 0.75, so the trigger spans from the pad's floor up to 1.5.
  trigger.center = {0, kPadTrigger.y / 2, 0};
  padObject.AddComponent<MeshRenderer>();  // holds the fill value the pad writes
  GameObject& padModel = Model(world, "upgrade_pad", {.parent = &padObject.transform()});
  auto& pad = padObject.AddComponent<EnterZone>();
  pad.targetObject = booth;
  pad.triggerDuration = options.padSeconds;
  // A pad model without a "Fill" part simply gets no moving bar; the zone works the same.
  if (Transform* bar = padModel.transform().Find("Fill")) {
    auto& fill = padObject.AddComponent<PadFill>();
    fill.zone = pad;
    fill.bar = *bar;
  }

  VirtualCamera& camera =
      FocusCamera(world, booth, "UpgradeCamera", options.cameraOffset, options.cameraTarget, options.cameraFieldOfView);

  auto& manager = booth.AddComponent<PlayerUpgradeManager>();
  // Null stats mean the restaurant's default record; a table passed in is used as it is, and the
  // default is then not loaded.
  manager.stats = stats ? std::move(stats) : DefaultPlayerUpgrades(world);
  manager.focusCamera = camera;
  manager.notificationDot = NotificationDot(world, booth.transform(), {0, options.dotHeight, 0});
  manager.upgradeFeedback = UpgradeFeedback(world, booth, model.transform());
  booth.AddComponent<StationPad>().pad = pad;
  return manager;
}

// Null when the manager's object was not built by UpgradeStation, or when the pad has since been
// destroyed, so callers must check the result.
EnterZone* UpgradeStationPad(PlayerUpgradeManager& station) {
  const StationPad* pad = station.gameObject().GetComponent<StationPad>();
  return pad ? pad->pad.Get() : nullptr;
}

}  // namespace ps::kit
