#pragma once
// Floor plans shared by the navigation tests.
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps::navtest {

inline GameObject& Box(World& world, NavMeshSource::Kind kind, Vec3 center, Vec3 size) {
  GameObject& g = world.CreateObject(kind == NavMeshSource::Kind::Floor ? "floor" : "wall");
  g.transform().SetPosition(center);
  g.AddComponent<NavMeshSource>(kind, Vec3{0}, size);
  return g;
}

inline GameObject& Floor(World& world, Vec3 center, Vec3 size) {
  return Box(world, NavMeshSource::Kind::Floor, center - Vec3{0, size.y * 0.5f, 0}, size);
}

inline GameObject& Wall(World& world, Vec3 center, Vec3 size) {
  return Box(world, NavMeshSource::Kind::Blocking, center + Vec3{0, size.y * 0.5f, 0}, size);
}

// Two 10 x 10 m rooms side by side along x (west room x in -10..0, east room 0..10, z in -5..5), parted by a
// wall at x = 0 with one door of `doorWidth` m centred on z = 0. Returns the wall's door gap as a fence slot.
struct TwoRooms {
  static constexpr float kWallThickness = 0.3f;
  static constexpr float kWallHeight = 2.5f;
  static void Build(World& world, float doorWidth) {
    Floor(world, {0, 0, 0}, {20, 0.2f, 10});
    const float half = doorWidth * 0.5f;
    const float side = 5 - half;  // length of wall each side of the door
    Wall(world, {0, 0, -half - side * 0.5f}, {kWallThickness, kWallHeight, side});
    Wall(world, {0, 0, half + side * 0.5f}, {kWallThickness, kWallHeight, side});
  }
  // A fence filling the door.
  static GameObject& Fence(World& world, float doorWidth) {
    return Wall(world, {0, 0, 0}, {kWallThickness, kWallHeight, doorWidth + 0.1f});
  }
};

}  // namespace ps::navtest
