/*
 * Assembles a restaurant's boosters: boxes that give money or speed, a rain of money and, if the
 * definition asks for one, a speed machine. Boosters creates one pool of bills first and hands it
 * to both the rain and the money box manager, then gives both box managers to the spawn manager
 * along with the places to use. No box is built at that point: each manager holds a template from
 * BoosterBoxTemplate, whose function fits out an object passed to it with its pad, ring, camera
 * and feedbacks.
 */
#include "scenes/kit/boosters.h"

#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/world_text.h"
#include "floor/enter_zone.h"
#include "floor/money.h"
#include "floor/money_emitter.h"
#include "floor/object_pooler.h"
#include "framework/idle_moving.h"
#include "progression/boost_spawn_manager.h"
#include "progression/money_box_manager.h"
#include "progression/money_rain.h"
#include "progression/speed_boost_machine.h"
#include "progression/speed_boost_manager.h"
#include "scenes/kit/parts.h"
#include "ui/hud_panel.h"

namespace ps::kit {
namespace {

constexpr Vec3 kBoxPadTrigger{1.3f, 1.5f, 1.3f};
constexpr float kBoxPadSeconds = 0.6f;
constexpr float kBoxLift = 0.12f;  // the box floats over its pad
constexpr float kBobHeight = 0.08f;
constexpr float kBobSeconds = 0.9f;
constexpr Vec3 kRingOffset{0, 1.55f, 0};
constexpr Vec3 kBoxCameraOffset{0, 9, -7.5f};
constexpr Vec3 kBoxCameraTarget{0, 0.5f, -2.6f};  // short of the box, which shows above its menu
constexpr float kBoxCameraFieldOfView = 40;
constexpr float kShrinkSeconds = 0.35f;
constexpr int kRainPool = 200;
// 1440 units of ten seconds make 14,400 seconds, which is the four hours.
constexpr int32_t kMostPiecesIncome = 1440;  // four hours of offline income, in its ten-second units

// The amount at which a cash burst or a rain uses the most pieces: a box of four hours' income.
Reward MostPiecesAt() {
  Reward reward;
  reward.incomeValue = kMostPiecesIncome;
  return reward;
}

constexpr Vec3 kMachineSize{1.1f, 2.0f, 0.9f};
// The pad lies on the machine's +z side, and the focus camera's offset and target are on that side
// too, so all three must move together if the machine's front changes.
constexpr Vec3 kMachinePad{0, 0, 1.5f};
constexpr Vec3 kMachinePadTrigger{1.4f, 1.5f, 1.4f};
constexpr float kMachinePadSeconds = 1;
constexpr Vec3 kMachineCameraOffset{0, 13, 11};
constexpr Vec3 kMachineCameraTarget{0, 0.8f, 2.6f};  // in front of the machine, which shows whole above its menu
constexpr float kMachineCameraFieldOfView = 40;
constexpr Vec3 kMachineLabel{0, 2.85f, 0};

// A puff and a shrink of the box's model as it goes.
FeedbackPlayer& ExitFeedback(World& world, GameObject& box, Transform& model) {
  GameObject& puffs = world.CreateObject("ExitPuff", &box.transform());
  puffs.transform().SetLocalPosition({0, 0.4f, 0});
  ParticleSettings puff = PuffPreset();
  // Without this the puff would go off when the box appears instead of when it leaves.
  puff.playOnAwake = false;
  auto& particles = puffs.AddComponent<ParticleSystem>(puff);
  auto& feedback = box.AddComponent<FeedbackPlayer>();
  feedback.entries.push_back({.action = SoundFeedback{.soundId = "drop"}});
  // The feedback plays long after this function returns, so it keeps Refs and looks both objects
  // up again at that moment, skipping whichever is gone. The world is held by plain pointer and
  // has to outlive the box.
  const Ref<ParticleSystem> effect(particles);
  const Ref<Transform> shrink(model);
  World* w = &world;
  feedback.entries.push_back({.action = ParticlesFeedback{.play = [effect, shrink, w] {
                                if (ParticleSystem* p = effect.Get()) p->Play();
                                if (Transform* t = shrink.Get())
                                  w->Get<Tweens>().Scale(*t, 0, kShrinkSeconds).SetEase(Ease::InBack);
                              }}});
  return feedback;
}

SpeedBoostMachine& Machine(World& world, const Spot& at) {
  GameObject& root = Empty(world, "SpeedBoostMachine", at);
  GameObject& model = Model(world, "speed_boost_machine", {.parent = &root.transform()});
  // Centred at half its height, so the 2 m block stands on the floor, from y = 0 to y = 2.
  Block(root, kMachineSize, {0, kMachineSize.y / 2, 0});
  EnterPad(world, root, "SpeedBoostPad", kMachinePad, kMachinePadTrigger, kMachinePadSeconds);
  GameObject& label = Empty(world, "FreeUseTime", {.position = kMachineLabel, .parent = &root.transform()});
  auto& text = label.AddComponent<WorldText>();
  text.size = 0.38f;
  auto& machine = root.AddComponent<SpeedBoostMachine>();
  machine.focusCamera =
      FocusCamera(world, root, "FocusCamera", kMachineCameraOffset, kMachineCameraTarget, kMachineCameraFieldOfView);
  machine.timerTextmesh = text;
  machine.model = model;
  return machine;
}

}  // namespace

Template BoosterBoxTemplate(MoneyBoxType type) {
  const bool money = type != MoneyBoxType::SpeedBoost;
  // Type and money are captured by value, because the function runs after this call has ended.
  return Template{
      money ? "MoneyBox" : "SpeedBox", [type, money](GameObject& box) {
        World& world = box.world();
        // The box is nested in three levels: the root carries the pad, ring and camera, the holder
        // bobs and takes the starting punch, and the model inside is what shrinks on exit. This
        // way the shrink has a transform to itself and leaves the puff, a child of the root, at
        // full size.
        GameObject& holder = Empty(world, "Body", {.position = {0, kBoxLift, 0}, .parent = &box.transform()});
        GameObject& model = Model(world, money ? "money_box" : "speed_box", {.parent = &holder.transform()});
        auto& bob = holder.AddComponent<IdleMoving>();
        bob.loopDuration = kBobSeconds;
        bob.intensity = kBobHeight;
        EnterZone& pad = EnterPad(world, box, "BoxPad", {0, 0, 0}, kBoxPadTrigger, kBoxPadSeconds);
        MeshRenderer& ring = ProgressDisc(world, box.transform(), kRingOffset);
        // The ring here shows the box's countdown, so it is visible from the start and begins
        // full; it is the disc's parent object that has to be switched on.
        ring.transform().parent()->gameObject().SetActive(true);
        ring.material.value = 1;
        VirtualCamera& camera =
            FocusCamera(world, box, "FocusCamera", kBoxCameraOffset, kBoxCameraTarget, kBoxCameraFieldOfView);
        FeedbackPlayer& start = SoundAndPunch(box, "pickup", &holder.transform(), 0.3f);
        FeedbackPlayer& exit = ExitFeedback(world, box, model.transform());
        // Both kinds of box are reached through the base type, so the wiring after the branch is
        // written once. A money box gets a MoneyBox alone, not a second BoostBox beside it.
        BoostBox* boostBox = nullptr;
        if (money) {
          auto& emitter = box.AddComponent<MoneyEmitter>();
          emitter.moneySpawnOffset = {0, 0.8f, 0};
          // A box's bills are a gift, like a money rain's: money, but no experience.
          emitter.receiveExperience = false;
          auto& moneyBox = box.AddComponent<MoneyBox>();
          moneyBox.type = type;
          moneyBox.emitter = emitter;
          boostBox = &moneyBox;
        } else {
          boostBox = &box.AddComponent<BoostBox>();
        }
        boostBox->enterZone = pad;
        boostBox->countdownRenderer = ring;
        boostBox->focusCamera = camera;
        boostBox->onStartFeedback = start;
        boostBox->onExitFeedback = exit;
      }};
}

// Turns bare positions into spawn points in the same order, leaving needEnabled at its default; no
// positions give an empty list.
std::vector<BoosterSpawnPoint> SpawnPoints(std::span<const Vec3> points) {
  std::vector<BoosterSpawnPoint> spawnPoints;
  for (Vec3 point : points) spawnPoints.push_back({{point}});
  return spawnPoints;
}

BoostersParts Boosters(World& world, GameObject& hud, const BoostersDef& def) {
  AddHudPanel(hud, "ui/boosters.xml");
  GameObject& root = world.CreateObject("Boosters");

  auto& pool = world.CreateObject("BoosterMoney", &root.transform()).AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  // These 200 bills are shared: a rain and a money box paying out at the same time draw on the
  // same pool.
  pool.poolSize = kRainPool;

  auto& rain = world.CreateObject("MoneyRain", &root.transform()).AddComponent<MoneyRain>();
  rain.pooler = pool;
  rain.referenceMaxValue = MostPiecesAt();

  auto& boxes = world.CreateObject("MoneyBoxManager", &root.transform()).AddComponent<MoneyBoxManager>();
  // The definition's type must be one of the money kinds, since SpeedBoost would yield a box
  // without an emitter.
  boxes.boxTemplate = BoosterBoxTemplate(def.moneyBox);
  boxes.moneyPooler = pool;
  boxes.maxAmountForMaxPieces = MostPiecesAt();
  boxes.freeBoxesWhenOpenedIn = def.freeBoxesWhenOpenedIn;

  auto& speed = world.CreateObject("SpeedBoostManager", &root.transform()).AddComponent<SpeedBoostManager>();
  speed.boxTemplate = BoosterBoxTemplate(MoneyBoxType::SpeedBoost);
  speed.freeBoxesWhenOpenedIn = def.freeBoxesWhenOpenedIn;

  auto& spawner = world.CreateObject("BoostSpawnManager", &root.transform()).AddComponent<BoostSpawnManager>();
  spawner.moneyBoxManager = boxes;
  spawner.speedBoostManager = speed;
  int index = 0;
  for (const BoosterSpawnPoint& point : def.spawnPoints) {
    GameObject& marker = Empty(world, "BoosterSpawn" + std::to_string(index++), point.at);
    BoostSpawnManager::SpawnLocation location{.location = marker.transform()};
    // A point without a condition leaves the location's own default in place.
    if (point.needEnabled) location.needEnabled = *point.needEnabled;
    spawner.spawnLocations.push_back(location);
  }

  // Stays null when the definition has no machine, and is returned that way, so callers must check
  // it before use. The machine's HUD panel is likewise added only together with the machine.
  SpeedBoostMachine* machine = nullptr;
  if (def.machine) {
    AddHudPanel(hud, "ui/speed_boost.xml");
    machine = &Machine(world, *def.machine);
  }
  return {spawner, boxes, speed, rain, machine};
}

}  // namespace ps::kit
