/*
 * Assembles the whole scene from code: ground, street, walls, kitchen and hall first, then the
 * player, the strolling customers, the camera with its lights, and the selling card. Place puts a
 * model in the world, and Block makes it solid both for physics and for navigation. The builders
 * share the building's measurements, so floor, walls and counter line up. Objects needed by a
 * later step are handed on: the player goes to the camera step, the counter's spot to the card.
 */
#include "showcase/showcase_scene.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_manager.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/character_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"
#include "showcase/drag_walker.h"
#include "showcase/juice_card.h"
#include "showcase/stroller.h"

namespace ps {
namespace {

// The building: x from -6 to 6, z from -6 (front) to 8 (back); the kitchen lies behind the counter at z = 2.
constexpr float kHalfWidth = 6;
constexpr float kFront = -6;
constexpr float kBack = 8;
constexpr float kKitchenStart = 2;
// Divides the building's 12 by 14 evenly, and the kitchen's start falls on a tile edge.
constexpr float kTile = 2;  // the floor tiles' size

// Yaw is in degrees about the vertical axis. The object is returned so that a caller can pass it
// straight to Block or put a tween on it.
GameObject& Place(World& world, const char* model, Vec3 at, float yaw = 0) {
  GameObject& g = SpawnModel(world, model);
  g.transform().SetPositionAndRotation(at, YawDegrees(yaw));
  return g;
}

// A solid box the player bumps into and walkers go round.
void Block(GameObject& g, Vec3 size, Vec3 center = {0, 0.5f, 0}) {
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.center = center;
  // Centre and size match the collider's, so walkers avoid the same box that stops the player.
  g.AddComponent<NavMeshSource>(NavMeshSource::Kind::Blocking, center, size);
}

// The collider reaches 40 out from the origin with its top at y = 0, but the walkable source
// covers only the building: 12 by 14, centred at z = (-6 + 8) / 2 = 1. Customers therefore plan
// their walks indoors, while the ground outside is still solid.
void BuildGround(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.size = {80, 1, 80};
  floor.center = {0, -0.5f, 0};
  ground.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 1},
                                     Vec3{kHalfWidth * 2, 0.1f, kBack - kFront});
  // Tile centres run from -5 to 5 in x and from -5 to 7 in z, 42 tiles in all. Rows at -5, -3, -1
  // and 1 are hall, those at 3, 5 and 7 kitchen.
  for (float x = -kHalfWidth + kTile / 2; x < kHalfWidth; x += kTile)
    for (float z = kFront + kTile / 2; z < kBack; z += kTile)
      Place(world, z < kKitchenStart ? "floor_hall" : "floor_kitchen", {x, 0, z});
  // Grass and pavement to the edge of every view.
  GameObject& lawn = world.CreateObject("Lawn");
  // Lawn at -0.02, pavement at -0.01, floor tiles at 0 and road at 0.005: the small steps keep
  // overlapping flat surfaces from flickering through each other.
  lawn.transform().SetPosition({0, -0.02f, 0});
  Material grass;
  grass.color = Color::Hex(0x8CC862);
  grass.roughness = 0.95f;
  lawn.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane({80, 80}, 0)), grass);
  // A pavement border round the building.
  GameObject& pavement = world.CreateObject("Pavement");
  pavement.transform().SetPosition({0, -0.01f, 1});
  Material stone;
  stone.color = Color::Hex(0xD9CDB8);
  stone.roughness = 0.9f;
  // The extra 3 in each direction leaves a border 1.5 wide on every side.
  pavement.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane({kHalfWidth * 2 + 3, kBack - kFront + 3}, 0.6f)), stone);
}

// Pavement and a road in front, trees and bushes round the back and sides, lamps along the kerb.
void BuildStreet(World& world) {
  constexpr float kRoadZ = kFront - 5;
  // The road's row lies at z = -11 and the pavement's one tile nearer the building, at -9.
  for (float x = -15; x <= 15; x += kTile) {
    Place(world, "road_tile", {x, 0.005f, kRoadZ});
    Place(world, "pavement_tile", {x, 0.005f, kRoadZ + kTile});
  }
  for (float x : {-10.0f, -4.0f, 4.0f, 10.0f}) Place(world, "street_lamp", {x, 0, kRoadZ + 2.6f}, 180);
  const Vec3 trees[] = {{-9, 0, 10.5f}, {-4, 0, 11.5f}, {1.5f, 0, 10.8f}, {6.5f, 0, 11.2f}, {10, 0, 9.5f},
                        {-9.5f, 0, 4},  {9.5f, 0, 3},   {-10, 0, -3},     {10.5f, 0, -4}};
  // The angle grows with the index, so copies of one model don't all face the same way, yet the
  // layout is the same on each run.
  for (size_t i = 0; i < std::size(trees); ++i) Place(world, "tree", trees[i], 37.0f * static_cast<float>(i));
  const Vec3 bushes[] = {{-7.5f, 0, 8.8f},  {7.6f, 0, 7.5f},  {-7.8f, 0, 0.5f}, {7.7f, 0, -1.5f},
                         {-7.4f, 0, -6.5f}, {7.5f, 0, -6.8f}, {3.5f, 0, 10.2f}};
  for (size_t i = 0; i < std::size(bushes); ++i) Place(world, "bush", bushes[i], 53.0f * static_cast<float>(i));
  Place(world, "bench", {-3, 0, kRoadZ + 2.7f}, 180);
}

void BuildWalls(World& world) {
  // Panels are 2 wide, so centres at -5, -3 and on to 5 close the back wall without gaps.
  for (float x = -kHalfWidth + 1; x < kHalfWidth; x += 2)
    Block(Place(world, "wall_window", {x, 0, kBack + 0.1f}), {2, 1.7f, 0.3f}, {0, 0.85f, 0});
  // A yaw of 90 turns the panels to run along z on both sides.
  for (float z = kFront + 1; z < kBack; z += 2)
    for (float side : {-1.0f, 1.0f})
      Block(Place(world, "wall_window", {side * (kHalfWidth + 0.1f), 0, z}, 90), {2, 1.7f, 0.3f}, {0, 0.85f, 0});
  // The front leaves x from -2 to 2 open for the door, which gets no Block and so can be walked
  // through.
  for (float x : {-5.0f, -3.0f, 3.0f, 5.0f})
    Block(Place(world, "wall_window", {x, 0, kFront - 0.1f}), {2, 1.7f, 0.3f}, {0, 0.85f, 0});
  Place(world, "door", {0, 0, kFront - 0.1f});
}

void BuildKitchen(World& world) {
  // Three counters form one barrier from x = -3 to 3; the way into the kitchen is round either
  // end.
  for (float x : {-2.0f, 0.0f, 2.0f}) Block(Place(world, "counter", {x, 0, kKitchenStart + 0.5f}), {2, 1, 0.8f});
  const char* presses[] = {"juice_press1", "juice_press2", "juice_press3"};
  // The presses stand at x = -3.5, 0 and 3.5. Their box centre is half the height, 0.8 of 1.6, so
  // the box rests on the floor.
  for (int i = 0; i < 3; ++i)
    Block(Place(world, presses[i], {-3.5f + 3.5f * static_cast<float>(i), 0, 6}, 180), {1.4f, 1.6f, 1.0f},
          {0, 0.8f, 0});
  Block(Place(world, "trash_bin", {4.9f, 0, 3.4f}, 180), {0.6f, 1, 0.6f});
  // Jar and cups sit just above the counters' boxes, which are 1 high, and need no Block of their
  // own.
  Place(world, "tip_jar", {2.4f, 1.05f, kKitchenStart + 0.45f}, 180);
  Block(Place(world, "dish_washer", {-4.8f, 0, 3.6f}, 90), {1.2f, 1.2f, 1.2f}, {0, 0.6f, 0});
  const char* cups[] = {"item_juice1", "item_juice2", "item_juice3"};
  // Six cups run from x = -2.6 to 0.15, going through the three kinds twice and staying clear of
  // the jar at 2.4.
  for (int i = 0; i < 6; ++i)
    Place(world, cups[i % 3], {-2.6f + static_cast<float>(i) * 0.55f, 1.05f, kKitchenStart + 0.45f});
}

void BuildHall(World& world) {
  // The order matters: the pizza goes on the first table, the bills on the second and the dirty
  // plates on the third.
  const Vec3 tables[] = {{-3.2f, 0, -1.2f}, {3.2f, 0, -1.2f}, {-3.2f, 0, -4.2f}, {3.2f, 0, -4.2f}};
  for (const Vec3& t : tables) Block(Place(world, "table", t), {1.3f, 0.8f, 1.3f}, {0, 0.4f, 0});
  Tweens& tweens = world.Get<Tweens>();
  for (int i = 0; i < 3; ++i) {
    GameObject& bill =
        Place(world, "bill", tables[1] + Vec3{-0.3f + 0.3f * static_cast<float>(i), 0.9f, 0.1f}, 30.0f * i);
    // One full turn every 2 seconds without end; linear easing keeps the speed even where one loop
    // meets the next.
    tweens.Rotate(bill.transform(), {0, 360, 0}, 2, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
  Place(world, "item_dirty_plates", tables[2] + Vec3{0, 0.8f, 0});
  Place(world, "item_pizza", tables[0] + Vec3{0, 0.8f, 0});
  for (const Vec3& p : {Vec3{-5.2f, 0, -5.2f}, Vec3{5.2f, 0, -5.2f}, Vec3{-5.2f, 0, 1.2f}, Vec3{5.2f, 0, 1.2f}})
    Block(Place(world, "plant", p), {0.7f, 1, 0.7f});
  // Lamps and pad get no Block, so nothing stops at them.
  for (const Vec3& p : {Vec3{-5.3f, 0, -2.7f}, Vec3{5.3f, 0, -2.7f}}) Place(world, "lamp_floor", p);
  Place(world, "upgrade_pad", {0, 0.01f, -2.8f});
}

// The controller's centre is half its height, which puts its foot at the player's origin. The
// figure hangs on a child, Body, so DragWalker can turn it without turning the controller.
GameObject& BuildPlayer(World& world) {
  GameObject& player = world.CreateObject("Player");
  player.transform().SetPosition({0, 0, -0.5f});
  auto& controller = player.AddComponent<CharacterController>();
  controller.radius = 0.35f;
  controller.height = 1.8f;
  controller.center = {0, 0.9f, 0};
  GameObject& body = world.CreateObject("Body", &player.transform());
  SpawnModel(world, "player", &body.transform());
  auto& animator = body.AddComponent<Animator>();
  animator.SetController("worker");
  Transform* carry = body.transform().Find("player/Hips/Spine/Chest/CarryRoot");
  // The skeleton may hang under a "player" node or directly under Body. If neither path is found,
  // the cups are skipped.
  if (!carry) carry = body.transform().Find("Hips/Spine/Chest/CarryRoot");
  const char* cups[] = {"item_juice1", "item_juice2", "item_juice3"};
  for (int i = 0; carry && i < 3; ++i) {
    GameObject& cup = SpawnModel(world, cups[i], carry);
    // The cups stack at heights 0, 0.32 and 0.64 above the carry point.
    cup.transform().SetLocalPosition({0, 0.32f * static_cast<float>(i), 0});
  }
  auto& walker = player.AddComponent<DragWalker>();
  walker.body = Ref<Transform>(body.transform());
  walker.animator = Ref<Animator>(animator);
  return player;
}

// All customers get the same eight spots, which keep clear of the tables' boxes: at x = 1.8 a spot
// is 0.75 from the table edge at 2.55.
void BuildCustomers(World& world) {
  const std::vector<Vec3> spots = {{-1.8f, 0, -1.2f}, {1.8f, 0, -1.2f},  {-1.8f, 0, -4.2f}, {1.8f, 0, -4.2f},
                                   {0, 0, 0.8f},      {-4.5f, 0, -2.7f}, {4.5f, 0, -2.7f},  {0, 0, -5}};
  for (int i = 0; i < 4; ++i) {
    GameObject& c = world.CreateObject("Customer");
    // Customers begin at spots 0, 2, 4 and 6, so no two start in the same place.
    c.transform().SetPosition(spots[static_cast<size_t>(i * 2)]);
    GameObject& figure = world.CreateObject("Figure", &c.transform());
    BuildCharacter(figure, RandomCustomerLook(world.random()));
    auto& animator = figure.AddComponent<Animator>();
    animator.SetController("customer");
    auto& agent = c.AddComponent<NavMeshAgent>();
    agent.speed = 1.6f;
    // Priorities 40 to 43 differ, so no two customers are equals when they avoid each other.
    agent.avoidancePriority = 40 + i;
    auto& stroller = c.AddComponent<Stroller>();
    stroller.spots = spots;
    stroller.animator = Ref<Animator>(animator);
  }
}

// Needs a player that already carries its DragWalker, which is dereferenced here without a check.
void BuildCameraAndLight(World& world, GameObject& player) {
  GameObject& cam = world.CreateObject("MainCamera");
  auto& camera = cam.AddComponent<Camera>();
  camera.isMain = true;
  camera.fieldOfView = 48;
  camera.farPlane = 120;
  camera.background = Color::Hex(0xA8D8EA);
  cam.AddComponent<CameraBrain>();
  GameObject& rig = world.CreateObject("PlayingCamera");
  auto& follow = rig.AddComponent<VirtualCamera>();
  follow.follow = Ref<Transform>(player.transform());
  follow.followOffset = {0, 16.5f, -13.8f};  // 21.5 m away, looking down at 50 degrees: about 11 m across
  follow.viewAngles = {50, 0, 0};
  follow.fieldOfView = 48;
  follow.damping = 0.35f;
  // The walker reads its yaw from the main camera's object, not from the PlayingCamera rig.
  player.GetComponent<DragWalker>()->cameraTransform = Ref<Transform>(cam.transform());

  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3{0.45f, -1.0f, 0.35f})));
  auto& light = sun.AddComponent<Light>();
  light.color = Color::Hex(0xFFE9C9);
  light.intensity = 0.9f;
  GameObject& sky = world.CreateObject("Sky");
  auto& fill = sky.AddComponent<Light>();
  fill.kind = Light::Kind::Ambient;
  fill.skyColor = Color::Hex(0xA9CBF2);
  fill.groundColor = Color::Hex(0xE6CBA5);
  fill.intensity = 0.7f;
}

void BuildCard(World& world, GameObject& counter) {
  GameObject& card = world.CreateObject("Card");
  // JuiceCard looks its document up on its own object, so both components belong on this one.
  card.AddComponent<UiDocumentComponent>("ui/card.xml", 10);
  card.AddComponent<JuiceCard>().counter = Ref<Transform>(counter.transform());
}

}  // namespace

void BuildShowcaseScene(World& world) {
  // Set before the builders spawn their models.
  world.Get<ModelLibrary>().UsePalette("juice_bar");
  BuildGround(world);
  BuildStreet(world);
  BuildWalls(world);
  BuildKitchen(world);
  BuildHall(world);
  GameObject& player = BuildPlayer(world);
  BuildCustomers(world);
  BuildCameraAndLight(world, player);
  // An empty marker at the middle counter's position, which gives the card a place for its
  // particles.
  GameObject& counter = world.CreateObject("CounterSpot");
  counter.transform().SetPosition({0, 0, kKitchenStart + 0.5f});
  BuildCard(world, counter);
  world.Get<SoundManager>().SetSceneMusic(kShowcaseScene, "music_juice_bar");
}

}  // namespace ps
