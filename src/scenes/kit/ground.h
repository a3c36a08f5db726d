#pragma once
// The ground a restaurant stands on and what lies around it: patterned floors with the navigation floor, low
// walls with windows and a door, and the street outside (pavement, a road, grass and trees) reaching past
// the edge of every view.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ps {

class World;

namespace kit {

// A rectangle of the floor, in world metres.
struct Area {
  float xMin = 0, zMin = 0, xMax = 0, zMax = 0;
  float Width() const { return xMax - xMin; }
  float Depth() const { return zMax - zMin; }
  Vec3 Center() const { return {(xMin + xMax) / 2, 0, (zMin + zMax) / 2}; }
  bool Contains(float x, float z) const { return x >= xMin && x <= xMax && z >= zMin && z <= zMax; }
};

// Floor tiles are 2 m squares; areas should be whole tiles.
inline constexpr float kFloorTile = 2;

struct FloorSetup {
  Area kitchen;
  Area hall;
  std::string kitchenTile = "floor_kitchen";  // models of one tile each
  std::string hallTile = "floor_hall";
};

// Tiles both areas, makes them solid underfoot and walkable for agents.
void Floor(World& world, const FloorSetup& setup);

struct WallsSetup {
  Area building;              // the inside; walls stand just outside it
  std::vector<float> doors;   // x of each door in the front wall (the side towards -z), on a 2 m slot
  bool windowsAtBack = true;  // false: a plain back wall for machines to stand against
  bool swingDoors = false;    // true: swing doors that open for whoever walks through, not doors standing open
};

// Low walls round the building, windows in every other slot, doors in the front.
void Walls(World& world, const WallsSetup& setup);

struct StreetSetup {
  Area building;
  float roadDistance = 4.5f;  // metres from the floor's front edge to the middle of the road
};

// Pavement round the building, a road with lamps and a bench in front, a lawn to the horizon, trees and
// bushes at the back and sides.
void Street(World& world, const StreetSetup& setup);

}  // namespace kit
}  // namespace ps
