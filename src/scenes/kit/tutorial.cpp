#include "scenes/kit/tutorial.h"

#include <array>

#include "engine/effects/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/upgrader.h"
#include "progression/tutorial_arrow.h"
#include "progression/tutorial_cheater.h"
#include "progression/tutorial_event_emitter.h"

namespace ps::kit {

namespace {

const Color kArrowColor = Color::Hex(0xFFC21F);       // warm sunflower, brighter than anything on the floor
const Color kArrowGlow = Color::Hex(0x6B3C00);        // a little light of its own, so shade never dulls it
constexpr Color kLineColor{1.0f, 0.8f, 0.2f, 0.92f};  // the dashes: the arrow's own yellow
constexpr float kArrowThickness = 0.22f;
constexpr float kArrowScale = 1.35f;  // big enough to find at a glance on a phone

// The arrow's outline in (x, z) metres, the tip at -z: stood up, the tip points at the floor.
MeshData ArrowMesh() {
  const std::array<Vec2, 7> outline{{{0, -0.8f},
                                     {0.55f, -0.16f},
                                     {0.21f, -0.16f},
                                     {0.21f, 0.55f},
                                     {-0.21f, 0.55f},
                                     {-0.21f, -0.16f},
                                     {-0.55f, -0.16f}}};
  const std::vector<Vec2> rounded = RoundCorners(outline, 0.07f, 3);
  return Extrusion(rounded, kArrowThickness, 0.07f, 3);
}

}  // namespace

TutorialArrow& TutorialArrowOver(World& world, const Transform& target, float height) {
  world.BeginBatch();
  GameObject& root = world.CreateObject("TutorialArrow");
  const Vec3 at = target.position();
  root.transform().SetPosition({at.x, 0, at.z});
  GameObject& model = world.CreateObject("Model", &root.transform());
  model.transform().SetLocalPosition({0, height, 0});
  GameObject& shape = world.CreateObject("Arrow", &model.transform());
  // Stood up with its bevelled face to the camera, centred on its thickness.
  shape.transform().SetLocalRotation(EulerDegrees(-90, 0, 0));
  shape.transform().SetLocalPosition({0, 0, -kArrowThickness * kArrowScale / 2});
  shape.transform().SetLocalScale(Vec3{kArrowScale});
  Material paint;
  paint.color = kArrowColor;
  paint.emission = kArrowGlow;
  paint.roughness = 0.35f;
  paint.outline = 0.035f;
  shape.AddComponent<MeshRenderer>(MakeMesh(ArrowMesh()), paint);
  auto& arrow = root.AddComponent<TutorialArrow>();
  arrow.model = model.transform();
  root.SetActive(false);
  world.EndBatch();
  return arrow;
}

GameObject& TutorialTarget(GameObject& source, TutorialEventType type) {
  auto& emitter = source.AddComponent<TutorialEventEmitter>();
  emitter.tutorialEventType = type;
  return source;
}

TutorialCheater& PadBlocker(Upgrader& pad) {
  auto& cheat = pad.gameObject().AddComponent<TutorialCheater>();
  cheat.pad = pad;
  cheat.hiddenChildren = {"Price", "InfoTile"};  // this kit's price text and information post
  return cheat;
}

TutorialStep Step(World& world, GameObject& target, TutorialEventType type, std::string text, float arrowHeight) {
  TutorialStep step;
  step.arrow = TutorialArrowOver(world, target.transform(), arrowHeight);
  step.eventType = type;
  step.target = TutorialTarget(target, type);
  step.text = std::move(text);
  return step;
}

TutorialEventManager& Tutorial(World& world, Transform& player, std::vector<TutorialStep> steps) {
  world.BeginBatch();
  GameObject& root = world.CreateObject("Tutorial");
  auto& manager = root.AddComponent<TutorialEventManager>();
  manager.player = player;
  manager.tutorialSteps = std::move(steps);
  manager.lineRendererHeight = 0.04f;  // just over the floor tiles
  manager.lineRendererMoveSpeed = 1.2f;

  GameObject& lineObject = world.CreateObject("GuideLine", &root.transform());
  auto& line = lineObject.AddComponent<LineRenderer>();
  line.width = 0.32f;
  line.color = kLineColor;
  line.dashed = true;
  line.dashLength = 0.5f;
  line.gapLength = 0.32f;
  manager.lineRenderer = line;

  world.EndBatch();
  return manager;
}

}  // namespace ps::kit
