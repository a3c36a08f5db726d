#include "scenes/kit/ground.h"

#include <cmath>
#include <cstdint>

#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/world.h"
#include "scenes/kit/decor.h"
#include "scenes/kit/kit.h"

namespace ps::kit {
namespace {

constexpr float kWallHeight = 1.7f;  // the blocking box of a wall slot: the player bumps, agents go round
constexpr float kWallThickness = 0.3f;
constexpr float kWallOffset = 0.1f;   // walls stand this far outside the floor's edge
constexpr float kDoorOpenYaw = -100;  // degrees the door leaf stands open, into the room
constexpr float kLawnSize = 240;      // metres on a side: past the edge of the widest view
constexpr float kPavementMargin = 1.5f;
constexpr float kKerbToLamp = 2.6f;
constexpr float kLampSpacing = 8;
constexpr float kStreetReach = 22;
constexpr const char* kGroundTag =
    "Ground";  // what falling things land on  // metres the road and pavement run on past each side of the building

// A solid, walkable slab under an area: the player stands on it and agents plan paths over it.
void WalkableGround(World& world, const char* name, const Area& area) {
  GameObject& ground = world.CreateObject(name);
  ground.SetTag(kGroundTag);
  const Vec3 c = area.Center();
  auto& box = ground.AddComponent<BoxCollider>();
  box.size = {area.Width(), 1, area.Depth()};
  box.center = {c.x, -0.5f, c.z};
  ground.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{c.x, -0.05f, c.z},
                                     Vec3{area.Width(), 0.1f, area.Depth()});
}

void Tiles(World& world, const std::string& model, const Area& area) {
  for (float x = area.xMin + kFloorTile / 2; x < area.xMax; x += kFloorTile)
    for (float z = area.zMin + kFloorTile / 2; z < area.zMax; z += kFloorTile) Model(world, model, {{x, 0, z}});
}

// A flat coloured sheet on the ground that casts no shadow.
void Sheet(World& world, const char* name, Vec2 size, float radius, Vec3 at, uint32_t color) {
  GameObject& sheet = world.CreateObject(name);
  sheet.transform().SetPosition(at);
  Material m;
  m.color = Color::Hex(color);
  m.roughness = 0.95f;
  m.castShadows = false;
  sheet.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane(size, radius)), m);
}

// A wall slot of 2 m, centred on `at` and turned by yaw: a window in every other one.
void WallSlot(World& world, Vec3 at, float yaw, bool window) {
  GameObject& wall = Model(world, window ? "wall_window" : "wall_plain", {at, yaw});
  Block(wall, {kFloorTile, kWallHeight, kWallThickness}, {0, kWallHeight / 2, 0});
}

// A small, fixed scatter: the same street every time, not a grid.
float Jitter(int i, float amount) {
  const float s = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
  return (s - std::floor(s) - 0.5f) * 2 * amount;
}

void TreeRow(World& world, Vec3 from, Vec3 step, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    const Vec3 at = from + step * static_cast<float>(i) + Vec3{Jitter(seed + i, 0.8f), 0, Jitter(seed + 31 * i, 0.8f)};
    Model(world, (seed + i) % 3 == 2 ? "bush" : "tree", {at, Jitter(seed * 7 + i, 180.0f)});
  }
}

}  // namespace

void Floor(World& world, const FloorSetup& setup) {
  Tiles(world, setup.kitchenTile, setup.kitchen);
  Tiles(world, setup.hallTile, setup.hall);
  WalkableGround(world, "KitchenFloor", setup.kitchen);
  WalkableGround(world, "HallFloor", setup.hall);
}

void Walls(World& world, const WallsSetup& setup) {
  const Area& b = setup.building;
  int slot = 0;
  for (float x = b.xMin + kFloorTile / 2; x < b.xMax; x += kFloorTile, ++slot)
    WallSlot(world, {x, 0, b.zMax + kWallOffset}, 0, setup.windowsAtBack && slot % 2 == 0);
  slot = 0;
  for (float z = b.zMin + kFloorTile / 2; z < b.zMax; z += kFloorTile, ++slot)
    for (float x : {b.xMin - kWallOffset, b.xMax + kWallOffset}) WallSlot(world, {x, 0, z}, 90, slot % 2 == 0);
  slot = 0;
  for (float x = b.xMin + kFloorTile / 2; x < b.xMax; x += kFloorTile, ++slot) {
    bool door = false;
    for (float d : setup.doors) door = door || std::abs(d - x) < kFloorTile / 2;
    if (!door) {
      WallSlot(world, {x, 0, b.zMin - kWallOffset}, 0, slot % 2 == 0);
      continue;
    }
    if (setup.swingDoors) {
      SwingDoors(world, {{x, 0, b.zMin - kWallOffset}});
      continue;
    }
    GameObject& frame = Model(world, "door", {{x, 0, b.zMin - kWallOffset}});
    if (Transform* leaf = frame.transform().Find("Door")) leaf->SetLocalRotation(YawDegrees(kDoorOpenYaw));
  }
}

void Street(World& world, const StreetSetup& setup) {
  const Area& b = setup.building;
  const Vec3 c = b.Center();
  const float roadZ = b.zMin - setup.roadDistance;
  const float left = b.xMin - kStreetReach, right = b.xMax + kStreetReach;

  Sheet(world, "Lawn", {kLawnSize, kLawnSize}, 0, {c.x, -0.02f, c.z}, 0x8CC862);
  Sheet(world, "Pavement", {b.Width() + 2 * kPavementMargin, b.Depth() + 2 * kPavementMargin}, 0.6f, {c.x, -0.01f, c.z},
        0xD9CDB8);
  GameObject& ground = world.CreateObject("Ground");
  ground.SetTag(kGroundTag);
  auto& solid = ground.AddComponent<BoxCollider>();
  solid.size = {kLawnSize, 1, kLawnSize};
  solid.center = {c.x, -0.5f, c.z};
  // Agents walk in from the pavement in front.
  WalkableGround(world, "Sidewalk", {left, roadZ + kFloorTile / 2, right, b.zMin - kWallOffset});

  for (float x = left; x <= right; x += kFloorTile) {
    Model(world, "road_tile", {{x, 0.005f, roadZ}});
    Model(world, "pavement_tile", {{x, 0.005f, roadZ + kFloorTile}});
    Model(world, "pavement_tile", {{x, 0.005f, roadZ - kFloorTile}, 180});
  }
  for (float z = roadZ + 2 * kFloorTile; z < b.zMin - kPavementMargin; z += kFloorTile)
    for (float x = left; x <= right; x += kFloorTile) Model(world, "grass_tile", {{x, 0.004f, z}});
  // Lamps between the doors' paths, a bench beside the entrance.
  for (float x = c.x - kLampSpacing * 1.5f; x < c.x + kLampSpacing * 2; x += kLampSpacing)
    Model(world, "street_lamp", {{x, 0, roadZ + kKerbToLamp}, 180});
  Model(world, "bench", {{c.x + kLampSpacing / 2 - 1.5f, 0, roadZ + kKerbToLamp + 0.1f}, 180});

  // Trees behind and beside the building and across the road, bushes along the walls.
  TreeRow(world, {b.xMin - 7, 0, b.zMax + 3.5f}, {4.6f, 0, 0}, static_cast<int>((b.Width() + 14) / 4.6f) + 1, 3);
  TreeRow(world, {b.xMin - 9, 0, b.zMax + 9}, {5.2f, 0, 0}, static_cast<int>((b.Width() + 18) / 5.2f) + 1, 17);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side < 0 ? b.xMin - 4 : b.xMax + 4;
    TreeRow(world, {x, 0, b.zMax}, {0, 0, -4.8f}, static_cast<int>(b.Depth() / 4.8f) + 1, side < 0 ? 41 : 59);
    TreeRow(world, {x + side * 6, 0, b.zMax + 2}, {0, 0, -5.5f}, static_cast<int>(b.Depth() / 5.5f) + 2,
            side < 0 ? 71 : 89);
  }
  TreeRow(world, {left + 3, 0, roadZ - 5}, {6.5f, 0, 0}, static_cast<int>((right - left) / 6.5f), 101);
  for (float x = b.xMin + 1.5f; x < b.xMax - 1; x += 5)
    Model(world, "bush", {{x, 0, b.zMax + kPavementMargin - 0.4f}, Jitter(static_cast<int>(x * 3), 180.0f)});
}

}  // namespace ps::kit
