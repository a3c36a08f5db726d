#include "scenes/kit/level_up.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_textures.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/player_clothes.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/player.h"
#include "ui/hud_panel.h"
#include "ui/level_up_ui.h"

namespace ps::kit {
namespace {

constexpr const char* kLayer = "LevelUp";
// Below the floor, apart from the swipe hint's and the money flights' rigs, where the world's camera never
// looks. The view's camera draws after the world's and before the swipe hint's.
constexpr Vec3 kRigPosition{0, -240, 0};
constexpr int kCameraDepth = 3;
constexpr float kFieldOfView = 30;  // vertical, degrees
constexpr float kCameraPitch = 8;   // degrees down onto the pedestal
// The figure stands this far in front of the camera and this far below its eye line, so that it fills about
// the middle third of the screen between the ribbon and the card.
constexpr float kFigureDistance = 14.5f;
constexpr float kFigureDrop = 0.75f;
constexpr float kBackdropDistance = 40;
constexpr Vec2 kBackdropSize{120, 120};
constexpr int kRays = 14;
constexpr float kRayLength = 9;
constexpr float kRaySeconds = 24;  // one turn of the rays
constexpr float kPedestalRadius = 1.2f, kPedestalHeight = 0.3f;
constexpr const char* kLandingEvent = "Footstep";  // the jump's landing, where the new clothes come on

// Rays of light from the middle, bright at the centre and fading outwards; both faces, in the XZ plane.
MeshData Rays() {
  MeshData mesh;
  const float half = kPi / static_cast<float>(kRays) * 0.5f;
  for (int i = 0; i < kRays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(kRays);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({.position = {0, 0, 0}, .color = {1, 1, 1, 1}});
    for (const float edge : {a - half, a + half})
      mesh.vertices.push_back(
          {.position = {std::cos(edge) * kRayLength, 0, std::sin(edge) * kRayLength}, .color = {1, 1, 1, 0}});
    for (const uint32_t index : {base, base + 2, base + 1, base, base + 1, base + 2}) mesh.indices.push_back(index);
  }
  mesh.ComputeBounds();
  return mesh;
}

Material Flat(Color color, BlendMode blend) {
  Material m;
  m.color = color;
  m.unlit = true;
  m.blend = blend;
  m.castShadows = false;
  m.receiveShadows = false;
  return m;
}

// A plane facing the view's camera at a distance along its axis.
GameObject& Facing(World& world, const char* name, Transform& parent, Vec3 at) {
  GameObject& g = world.CreateObject(name, &parent);
  g.transform().SetLocalPosition(at);
  g.transform().SetLocalRotation(EulerDegrees(-90, 0, 0));
  return g;
}

FeedbackPlayer& Sound(GameObject& on, const char* sound, float volume) {
  auto& feedback = on.AddComponent<FeedbackPlayer>();
  feedback.entries.push_back(FeedbackEntry{.action = SoundFeedback{.soundId = sound, .volume = volume}});
  return feedback;
}

ParticleSystem& Effect(World& world, const char* name, Transform& parent, Vec3 at, ParticleSettings settings) {
  GameObject& g = world.CreateObject(name, &parent);
  g.transform().SetLocalPosition(at);
  return g.AddComponent<ParticleSystem>(std::move(settings));
}

// Glints rising round the figure while it celebrates.
ParticleSettings Glints() {
  ParticleSettings s = SparklePreset();
  s.looping = true;
  s.playOnAwake = false;
  s.bursts.clear();
  s.rate = 14;
  s.maxParticles = 60;
  s.radius = 1.1f;
  s.gravity = {0, 1.2f, 0};
  s.colorA = Color::Hex(0xFFE04A);
  return s;
}

}  // namespace

LevelUpUI& LevelUpScreen(World& world, GameObject& hud) {
  AddHudPanel(hud, "ui/level_up.xml");
  const int layer = Layers::Define(kLayer);
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->isMain) camera->cullingMask &= ~(1u << layer);

  GameObject& rig = world.CreateObject("LevelUpView");
  rig.transform().SetPosition(kRigPosition);
  GameObject& eye = world.CreateObject("LevelUpCamera", &rig.transform());
  eye.transform().SetLocalRotation(EulerDegrees(kCameraPitch, 0, 0));
  auto& camera = eye.AddComponent<Camera>();
  camera.clearDepthOnly = true;
  camera.cullingMask = 1u << layer;
  camera.depth = kCameraDepth;
  camera.fieldOfView = kFieldOfView;
  camera.farPlane = kBackdropDistance * 2;

  // What the view shows, along the camera's axis.
  GameObject& stage = world.CreateObject("LevelUpStage", &eye.transform());
  GameObject& backdrop = Facing(world, "Backdrop", stage.transform(), {0, 0, kBackdropDistance});
  backdrop.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane(kBackdropSize, 0)),
                                      Flat(Color::Hex(0x1E2B4F, 0.65f), BlendMode::Alpha));
  GameObject& rays = Facing(world, "Rays", stage.transform(), {0, 0.2f, kFigureDistance + 6});
  rays.AddComponent<MeshRenderer>(MakeMesh(Rays()), Flat(Color::Hex(0xFFD86B, 0.55f), BlendMode::Additive));
  world.Get<Tweens>()
      .LocalRotate(rays.transform(), {0, 360, 0}, kRaySeconds, RotateMode::WorldAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);

  GameObject& floor = world.CreateObject("Floor", &stage.transform());
  floor.transform().SetLocalPosition({0, -kFigureDrop, kFigureDistance});
  floor.transform().SetLocalRotation(EulerDegrees(-kCameraPitch, 0, 0));  // level again
  Material pedestal;
  pedestal.color = Color::Hex(0xFFF1D6);
  pedestal.roughness = 0.5f;
  pedestal.outline = 0.03f;
  GameObject& top = world.CreateObject("Pedestal", &floor.transform());
  top.transform().SetLocalPosition({0, -kPedestalHeight, 0});
  top.AddComponent<MeshRenderer>(MakeMesh(Cylinder(kPedestalRadius, kPedestalRadius, kPedestalHeight, 32, 0.06f)),
                                 pedestal);
  Material rim = pedestal;
  rim.color = Color::Hex(0xFFC83D);
  GameObject& ring = world.CreateObject("PedestalRim", &floor.transform());
  ring.transform().SetLocalPosition({0, -kPedestalHeight - 0.18f, 0});
  ring.AddComponent<MeshRenderer>(MakeMesh(Cylinder(kPedestalRadius + 0.12f, kPedestalRadius + 0.12f, 0.2f, 32, 0.05f)),
                                  rim);

  PlayerClothes& clothes = PlayerFigure(world, {{0, 0, 0}, 180, &floor.transform()});

  ParticleSettings burst = ConfettiPreset();
  burst.playOnAwake = false;
  ParticleSystem& confetti = Effect(world, "LevelUpConfetti", floor.transform(), {0, 2.2f, 0}, burst);
  ParticleSystem& glints = Effect(world, "LevelUpGlints", floor.transform(), {0, 0.2f, 0}, Glints());
  rig.SetLayerRecursively(layer);

  GameObject& object = world.CreateObject("LevelUpUI");
  auto& screen = object.AddComponent<LevelUpUI>();
  screen.renderingRoot = rig;
  screen.playerClothes = clothes;
  screen.particles1 = {confetti, glints};
  screen.levelUpStartFeedback = Sound(object, "level_up", 0.9f);
  screen.upgradeFeedback = Sound(object, "upgrade", 0.9f);
  screen.levelUpEndFeedback = Sound(object, "button", 0.7f);
  screen.firstLevelUpLabelText = "Your first promotion!";

  // The landing of the jump dresses the figure and shows the new title.
  if (Animator* animator = clothes.GetCurrentanimator()) {
    const Ref<Animator> self(*animator);
    const Ref<LevelUpUI> ui(screen);
    animator->onEvent = [self, ui](std::string_view name) {
      const Animator* a = self.Get();
      if (name == kLandingEvent && a && a->CurrentStateName() == "Jump")
        if (LevelUpUI* s = ui.Get()) s->SetClothes();
    };
  }
  return screen;
}

}  // namespace ps::kit
