/*
 * Builds the portal as one root object that carries the arch model, a solid block, drifting motes,
 * the pad and the framing camera. Portal() puts these together first and adds the WorldPortal
 * component last, because that component is handed the pad, the camera and the travel effect. The
 * swirl moves by itself every frame, while the travel effect stays idle until something plays it.
 */
#include "scenes/kit/portal.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "floor/enter_zone.h"
#include "framework/idle_moving.h"
#include "progression/world_portal.h"
#include "scenes/kit/parts.h"
#include "scenes/loading/loading_scene.h"
#include "ui/hud_panel.h"

namespace ps::kit {
namespace {

// Sizes only the solid block; the visible model is not scaled by it.
constexpr Vec3 kArchSize{2.4f, 2.7f, 0.9f};
constexpr Vec3 kPadTrigger{1.5f, 1.5f, 1.5f};
constexpr float kSwirlDegreesPerSecond = -70;  // clockwise, as the camera sees the front
constexpr float kSwirlPulse = 0.04f;           // of its size, breathing in and out
constexpr float kSwirlPulseSeconds = 1.6f;
constexpr float kTravelDelay = 0.45f;  // the shimmer rises before the scene goes

// Turns the swirl in its plane and lets it breathe.
class PortalSwirl : public Component {
 public:
  // Keeps the model's own rotation, so that the spin is added to it and turns about the swirl's
  // local z.
  void Awake() override { rest_ = transform().localRotation(); }
  // Angle and scale come from the world's time, not from the last frame, so uneven frames add up
  // no error. At t = 0.4 s the angle is -28 degrees and the sine is at its peak, giving a scale of
  // 1.04. The scale is overwritten, so one set on the node would be lost.
  void LateUpdate() override {
    const auto t = static_cast<float>(world().time().time);
    transform().SetLocalRotation(rest_ * EulerDegrees(0, 0, t * kSwirlDegreesPerSecond));
    const float pulse = 1 + kSwirlPulse * std::sin(t * 2 * kPi / kSwirlPulseSeconds);
    transform().SetLocalScale(Vec3{pulse, pulse, 1});
  }

 private:
  Quat rest_{1, 0, 0, 0};
};

// Soft violet motes that rise through the arch for ever.
ParticleSystem& Motes(World& world, Transform& parent) {
  GameObject& object = world.CreateObject("PortalMotes", &parent);
  object.transform().SetLocalPosition({0, 0.3f, 0.1f});
  ParticleSettings s = SparklePreset();
  s.looping = true;
  s.playOnAwake = true;
  // Without the preset's bursts only the steady rate emits: 7 a second living at most 2 s is about
  // 14 motes at once, well under the cap of 40.
  s.bursts.clear();
  s.rate = 7;
  s.duration = 1;
  s.maxParticles = 40;
  s.lifetime = {1.2f, 2.0f};
  s.speed = {0.05f, 0.2f};
  s.size = {0.08f, 0.18f};
  s.radius = 0.7f;
  // Upward, so the motes speed up as they rise.
  s.gravity = {0, 0.9f, 0};
  s.colorA = Color::Hex(0xB9A4FF);
  s.colorB = Color::Hex(0xFFFFFF);
  return object.AddComponent<ParticleSystem>(s);
}

FeedbackPlayer& TravelEffect(World& world, GameObject& portal) {
  GameObject& glints = world.CreateObject("TravelGlints", &portal.transform());
  glints.transform().SetLocalPosition({0, 1.2f, 0.3f});
  ParticleSettings burst = SparklePreset();
  // Silent until the effect's particle entry plays it.
  burst.playOnAwake = false;
  burst.colorA = Color::Hex(0xC8B6FF);
  burst.radius = 0.9f;
  auto& particles = glints.AddComponent<ParticleSystem>(burst);
  auto& effect = portal.AddComponent<FeedbackPlayer>();
  effect.entries.push_back({.action = SoundFeedback{.soundId = "travel"}});
  effect.entries.push_back({.action = HapticFeedback{.seconds = 0.05f}});
  // The closure outlives this function, so it holds a Ref and does nothing once the particle
  // system is gone.
  Ref<ParticleSystem> shimmer(particles);
  effect.entries.push_back({.action = ParticlesFeedback{.play = [shimmer] {
                              if (ParticleSystem* p = shimmer.Get()) p->Play();
                            }}});
  // The delay leaves the glints 0.45 s on screen before the scene load.
  effect.entries.push_back({.delay = kTravelDelay, .action = SceneFeedback{.scene = kFoodMallScene}});
  return effect;
}

}  // namespace

PortalParts Portal(World& world, GameObject& hud, const Spot& at, const PortalOptions& options) {
  AddHudPanel(hud, "ui/world_portal.xml");
  GameObject& root = Empty(world, "WorldPortal", at);
  GameObject& model = Model(world, "portal", {.parent = &root.transform()});
  // Raised by half its height, 1.35, so that the block stands on the ground instead of sinking
  // into it.
  Block(root, kArchSize, {0, kArchSize.y / 2, 0});
  // A model without a "Swirl" or "Gem" node still makes a working portal, just without that
  // motion.
  if (Transform* swirl = model.transform().Find("Swirl")) swirl->gameObject().AddComponent<PortalSwirl>();
  if (Transform* gem = model.transform().Find("Gem")) {
    auto& bob = gem->gameObject().AddComponent<IdleMoving>();
    bob.loopDuration = 1.2f;
    bob.intensity = 0.08f;
  }
  Motes(world, root.transform());

  EnterZone& zone = EnterPad(world, root, "PortalPad", options.padOffset, kPadTrigger, options.padSeconds);
  VirtualCamera& camera =
      FocusCamera(world, root, "PortalCamera", options.cameraOffset, options.cameraTarget, options.cameraFieldOfView);

  auto& portal = root.AddComponent<WorldPortal>();
  portal.focusCamera = camera;
  portal.enterZone = zone;
  portal.loadingSceneFeedback = TravelEffect(world, root);
  portal.staticDestinationScene = options.destination;
  portal.setAlreadyAsCurrent = options.setAsCurrent && options.destination != kFoodMallScene;
  portal.fallbackScene = kMainLoadingScene;
  // The parts are references to components the world's objects own, valid only as long as those
  // exist.
  return {portal, zone, camera};
}

}  // namespace ps::kit
