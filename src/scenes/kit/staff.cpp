/*
 * Builds staff and the objects that manage them by creating game objects, adding components and
 * wiring them together by reference. HiringDesk does the most: it places the desk and its pad,
 * copies the employee template into the waiting spot, and hands pad, camera, feedback, bubble and
 * price tables to one HiringManager. BuildStaffBot is what such a template runs on a new object;
 * it leaves the bot, its agent and its carry animation switched off. Steps turns the constant
 * price tables into the rows of HiringTables.
 */
#include "scenes/kit/staff.h"

#include <algorithm>

#include "actors/buffet_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "floor/carry_animation_controller.h"
#include "floor/enter_zone.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/worker_conveyor.h"
#include "framework/game_saver.h"
#include "framework/idle_moving.h"
#include "framework/look_at_camera.h"
#include "scenes/kit/parts.h"
#include "ui/hud_panel.h"

namespace ps::kit {
namespace {

constexpr float kStaffHeight = 1.8f;
constexpr float kStaffAcceleration = 14;
constexpr const char* kCarryRoot = "Hips/Spine/Chest/CarryRoot";

constexpr Vec3 kDeskSize{1.7f, 1.0f, 0.8f};
constexpr Vec3 kPadOffset{0, 0.01f, 1.7f};  // the pad's middle, in the desk's frame (its front is +z)
constexpr Vec3 kPadTrigger{1.4f, 1.5f, 1.4f};
constexpr Vec3 kWaitingSpot{0, 0, -0.85f};  // the waiting employee, behind the desk
constexpr float kBubbleHeight = 2.75f;
constexpr float kDotHeight = 2.75f;
constexpr float kPadSeconds = 1;
// The fill's smallest scale along z; a scale of exactly zero would flatten the part and leave its
// matrix without an inverse.
constexpr float kFillSliver = 0.001f;
constexpr float kPadIcon = 0.75f;  // the largest side of the pad's picture

// Steps of the three offers: prices relative to the restaurant's modifier, and the level each is offered from.
struct Step {
  float price;
  int32_t level;
};
// A row is a price and the level it needs: the first hire costs 1.5 times the modifier at level 0,
// the third 8 times at level 2. Steps reuses the last row for counts beyond the table.
constexpr Step kHireSteps[] = {{1.5f, 0}, {4, 1}, {8, 2}};
constexpr Step kCapacitySteps[] = {{1, 0}, {2.5f, 1}, {5, 2}};
constexpr Step kSpeedSteps[] = {{1, 0}, {2.5f, 1}, {5, 2}};

// Marks a HUD that already holds the hiring menu: every desk of a scene shares the one screen.
class HudPanelMark : public Component {};

// The pad's fill: the model's "Fill" part grows from the pad's back edge with the value the pad writes.
class DeskPadFill : public Component {
 public:
  Ref<EnterZone> zone;
  Ref<Transform> bar;
  void LateUpdate() override {
    const EnterZone* z = zone.Get();
    Transform* b = bar.Get();
    if (!z || !b) return;
    // Only z changes, so the bar grows in length alone: a fill of 0.4 gives 0.4, 0 gives 0.001 and
    // 1.2 is cut to 1.
    b->SetLocalScale({1, 1, std::max(std::clamp(z->Fill(), 0.0f, 1.0f), kFillSliver)});
  }
};

Material Flat(uint32_t hex, float roughness = 0.4f) {
  Material m;
  m.color = Color::Hex(hex);
  m.roughness = roughness;
  m.castShadows = false;
  return m;
}

// The speech bubble over the waiting employee: a white rounded card with a tail and the staff picture, which
// pops up while the player stands on the pad before anyone is hired.
Transform& Bubble(World& world, Transform& parent) {
  GameObject& bubble = world.CreateObject("Bubble", &parent);
  bubble.transform().SetLocalPosition({0, kBubbleHeight, kWaitingSpot.z});
  GameObject& face = world.CreateObject("Face", &bubble.transform());
  // Card, tail and picture hang under this one turning object, so they face the camera together
  // while the bubble's own transform stays free of that rotation.
  face.AddComponent<LookAtCamera>();
  Material card = Flat(0xFFFFFF, 0.5f);
  card.outline = 0.025f;
  GameObject& body = world.CreateObject("Card", &face.transform());
  body.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({0.9f, 0.7f, 0.08f}, 0.2f, 2)), card);
  GameObject& tail = world.CreateObject("Tail", &face.transform());
  tail.transform().SetLocalPosition({-0.18f, -0.38f, 0});
  tail.transform().SetLocalRotation(glm::angleAxis(glm::radians(35.0f), Vec3{0, 0, 1}));
  tail.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({0.16f, 0.22f, 0.06f}, 0.04f, 1)), card);
  GameObject& picture = SpawnModel(world, "icon_staff", &face.transform());
  picture.transform().SetLocalPosition({0, 0, -0.05f});
  // The icon is modelled lying flat, as the pad uses it; the quarter turn about x stands it
  // upright on the card.
  picture.transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3{1, 0, 0}));
  picture.transform().SetLocalScale(Vec3{0.55f});
  return bubble.transform();
}

// Each call adds its own Glints object and its own FeedbackPlayer to the desk. HiringDesk calls it
// twice, so the returned reference is what tells the two players apart; a lookup by type on the
// desk would be ambiguous.
FeedbackPlayer& DeskFeedback(World& world, GameObject& desk, Transform& model, const char* sound, float punch) {
  GameObject& glints = world.CreateObject("Glints", &desk.transform());
  glints.transform().SetLocalPosition({0, 1.0f, 0});
  ParticleSettings sparkle = SparklePreset();
  sparkle.playOnAwake = false;
  auto& particles = glints.AddComponent<ParticleSystem>(sparkle);
  auto& feedback = desk.AddComponent<FeedbackPlayer>();
  feedback.entries.push_back({.action = SoundFeedback{.soundId = sound, .minPitch = 0.95f, .maxPitch = 1.1f}});
  PunchFeedback hit;
  hit.target = model;
  hit.amount = Vec3{punch};
  feedback.entries.push_back({.duration = 0.4f, .action = hit});
  Ref<ParticleSystem> effect(particles);
  // The closure keeps a Ref and looks the particle system up at play time, so a player that
  // outlives the glints does nothing here instead of touching a dead object.
  feedback.entries.push_back({.action = ParticlesFeedback{.play = [effect] {
                                if (ParticleSystem* p = effect.Get()) p->Play();
                              }}});
  return feedback;
}

std::vector<UpgradeLevelData> Steps(const Step* steps, size_t available, int count) {
  std::vector<UpgradeLevelData> rows;
  // A negative count is raised to 0 before the cast; cast directly, -1 would become a huge size_t
  // and the loop would run nearly without end.
  for (size_t i = 0; i < static_cast<size_t>(std::max(count, 0)); ++i) {
    // Indices past the table stay on its last row, so `available` must be at least 1. With three
    // hire rows, i = 3 uses {8, 2} doubled once for a price of 16, and i = 4 doubles it twice for
    // 32; the level needed stays 2.
    const Step& s = steps[std::min(i, available - 1)];
    UpgradeLevelData row;
    // Past the table's end each step costs twice the one before.
    row.price2 = Price(s.price * static_cast<float>(1u << (i >= available ? i - available + 1 : 0)));
    row.levelNeeded = s.level;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

CommonStaffManager& StaffBoard(World& world) {
  return world.CreateObject("StaffBoard").AddComponent<CommonStaffManager>();
}

StaffAreaPrioritizerManager& StaffAreas(World& world) {
  return world.CreateObject("StaffAreas").AddComponent<StaffAreaPrioritizerManager>();
}

FoodFillerStaffManager& FoodFillerBoard(World& world, const FoodFillerBoardDef& def) {
  GameObject& root = world.CreateObject("FoodFillerBoard");
  GameObject& point = Marker(world, "FoodFillerCheckPoint", {.position = def.checkPoint});
  auto& board = root.AddComponent<FoodFillerStaffManager>();
  board.buffetFillerCheckPoint = point.transform();
  for (ItemSink* counter : def.counters) board.foodSinks.emplace_back(counter);
  board.customSources = !def.sources.empty();
  for (ItemSource* source : def.sources) board.foodSources.emplace_back(source);
  return board;
}

BuffetStaffManager& BuffetStaffSettings(World& world, const BuffetStaffSettingsDef& def) {
  auto& settings = world.CreateObject("BuffetStaffSettings").AddComponent<BuffetStaffManager>();
  settings.pizzaCooker = def.pizzaLine;
  for (ItemSource* source : def.foodLines) settings.buffetTableSources.emplace_back(source);
  return settings;
}

void BuildStaffBot(GameObject& object, StaffBase& bot, const StaffLook& look) {
  World& world = object.world();
  object.SetLayer(Layers::Define("Staff"));
  GameObject& figure = SpawnModel(world, look.model, &object.transform());
  auto& animator = figure.AddComponent<Animator>();
  animator.SetController("worker");

  auto& agent = object.AddComponent<NavMeshAgent>();
  // Copied here, so the bot's speedInMinLevel must hold its value before BuildStaffBot runs.
  agent.speed = bot.speedInMinLevel;
  agent.radius = kStaffRadius;
  agent.stoppingDistance = kStaffStopping;
  agent.acceleration = kStaffAcceleration;
  agent.SetEnabled(false);

  auto& carry = object.AddComponent<CarryAnimationController>();
  carry.animator = animator;
  carry.controlRunningAnimations = true;
  carry.SetEnabled(false);  // the waiting employee waves; work switches it on

  // A model without this bone path gives null; the pile then hangs on the bot's own transform,
  // down at its feet, instead of in its hands.
  Transform* carryRoot = figure.transform().Find(kCarryRoot);
  auto& stacker = object.AddComponent<Stacker>();
  stacker.isBot = true;
  stacker.manualOnly = true;
  stacker.maxStackSize = look.capacity;
  stacker.carryAnimationController = carry;
  stacker.stackRoot = carryRoot ? carryRoot : &object.transform();
  if (!look.autoStacking.empty()) {
    // Piles notice a carrier that moves with a body; the bot's own walk moves it, never the physics.
    stacker.itemTypeWhiteListForAutoStacking = look.autoStacking;
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& touch = object.AddComponent<CapsuleCollider>();
    touch.isTrigger = true;
    touch.radius = kStaffRadius;
    touch.height = kStaffHeight;
    touch.center = {0, kStaffHeight / 2, 0};
  }

  bot.agent = agent;
  bot.animator = animator;
  bot.staffType = look.type;
  bot.carryAnimationController = carry;
  bot.stacker = stacker;
  bot.maxCarryCapacity = look.capacity;
  bot.originalMaxCarryCapacity = look.capacity;
  bot.SetEnabled(false);  // the desk puts it to work
}

std::shared_ptr<HiringStats> HiringTables(const std::string& saveId, int hires, int capacitySteps, int speedSteps) {
  auto stats = std::make_shared<HiringStats>();
  stats->saveDataId = saveId;
  // std::size travels with each table, so a row can be added to one without touching Steps. The
  // default of three takes each table's rows as they are; a fourth hire would continue at 16.
  stats->hiringData = Steps(kHireSteps, std::size(kHireSteps), hires);
  stats->capacityData = Steps(kCapacitySteps, std::size(kCapacitySteps), capacitySteps);
  stats->speedData = Steps(kSpeedSteps, std::size(kSpeedSteps), speedSteps);
  return stats;
}

HiringManager& HiringDesk(World& world, const HiringDeskDef& def) {
  // The batch stays open until EndBatch at the bottom; the function has a single way out, and a
  // return added in between would leave it open.
  world.BeginBatch();
  GameObject& desk = Empty(world, "HiringDesk", def.at);
  GameObject& model = Model(world, "hiring_desk", {.parent = &desk.transform()});
  Block(desk, kDeskSize, {0, kDeskSize.y / 2, 0});

  GameObject& padObject = Empty(world, "HiringPad", {.position = kPadOffset, .parent = &desk.transform()});
  auto& trigger = padObject.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kPadTrigger;
  trigger.center = {0, kPadTrigger.y / 2, 0};
  padObject.AddComponent<MeshRenderer>();  // holds the fill value the pad writes
  GameObject& padModel = Model(world, "upgrade_pad", {.parent = &padObject.transform()});
  auto& pad = padObject.AddComponent<EnterZone>();
  pad.targetObject = desk;
  pad.triggerDuration = kPadSeconds;
  // The pad's picture: a member of staff, turned to read from the hall whichever way the desk stands.
  const Bounds icon = world.Get<ModelLibrary>().Get("icon_staff").bounds;
  // Scales the wider of x and z to 0.75: an icon 1.5 wide and 1 deep gets 0.5. The 0.01 floor
  // keeps an icon without extent from dividing by zero.
  const float iconScale = kPadIcon / std::max({icon.max.x - icon.min.x, icon.max.z - icon.min.z, 0.01f});
  GameObject& picture = SpawnModel(world, "icon_staff", &padObject.transform());
  // Subtracting the scaled lowest point puts the icon's underside 0.05 above the pad's origin
  // wherever the model's own origin lies: with min.y = -0.2 and a scale of 0.5 the offset is 0.05
  // + 0.1 = 0.15.
  picture.transform().SetLocalPosition({0, 0.05f - icon.min.y * iconScale, 0.1f});
  picture.transform().SetLocalRotation(glm::angleAxis(glm::radians(def.at.yaw), Vec3{0, 1, 0}));
  picture.transform().SetLocalScale(Vec3{iconScale});
  // The fill is added only if the model has this part; the pad itself doesn't depend on it.
  if (Transform* bar = padModel.transform().Find("Fill")) {
    auto& fill = padObject.AddComponent<DeskPadFill>();
    fill.zone = pad;
    fill.bar = *bar;
  }

  // While the menu is open the camera frames the desk and its employee in the upper part of the screen.
  VirtualCamera& camera = FocusCamera(world, desk, "HiringCamera", {0, 11, 9}, {0, 0.5f, 3.0f}, 40);

  // Has no desk as parent, so def.spawn is a point in the world, unlike the pad and the waiting
  // employee, whose places are in the desk's frame.
  GameObject& spawn = Empty(world, "StaffSpawn", {.position = def.spawn});
  GameObject& waiting = world.Instantiate(def.employee, &desk.transform());
  waiting.transform().SetLocalPosition(kWaitingSpot);

  auto& manager = desk.AddComponent<HiringManager>();
  manager.hiringButtonData = {
      {.title = def.hireTitle, .elementID = HiringManager::kHireRowName, .description = def.hireDescription},
      {.title = "Capacity", .elementID = "CapacityRoot", .description = "Staff carry one more"},
      {.title = "Speed", .elementID = "SpeedRoot", .description = "Staff walk faster"},
  };
  manager.focusCamera = camera;
  manager.spawnLocation = spawn.transform();
  manager.employeeTemplate = def.employee;
  manager.hireFeedback = DeskFeedback(world, desk, model.transform(), "unlock", 0.2f);
  manager.upgradeFeedback = DeskFeedback(world, desk, model.transform(), "upgrade", 0.12f);
  // The employee template must add a component derived from StaffBase, as StaffTemplate does
  // through its BotT.
  manager.nextEmployee = waiting.GetComponent<StaffBase>();
  manager.notificationDot = NotificationDot(world, desk.transform(), {0.75f, kDotHeight, 0});
  // Save ids are unique across the game: a desk without its own tables is saved under its scene and place.
  manager.hiringStats =
      def.stats ? def.stats : HiringTables(GameSaver::GetId(world.activeScene() + "HiringDesk", desk.transform()));
  manager.enterZone = pad;
  manager.bubbleModel = Bubble(world, desk.transform());
  manager.missionTargetType = def.target;

  // The mark goes on the HUD along with the panel, so a second desk given the same HUD finds it
  // and adds no second menu; a desk without a HUD skips both.
  if (def.hud && !def.hud->GetComponent<HudPanelMark>()) {
    AddHudPanel(*def.hud, "ui/hiring_menu.xml");
    def.hud->AddComponent<HudPanelMark>();
  }
  world.EndBatch();
  return manager;
}

}  // namespace ps::kit
