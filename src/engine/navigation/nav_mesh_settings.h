#pragma once
// How the navigation mesh is voxelised and cut into tiles. One set for the whole world: every walker shares
// the radius, height and climb the mesh is built for.
#include "engine/core/math.h"

namespace ps {

struct NavMeshSettings {
  float cellSize = 0.1f;       // m, horizontal voxel size; 0.02..0.5. Smaller fits doors better, builds slower
  float cellHeight = 0.05f;    // m, vertical voxel size; 0.01..0.5
  float agentRadius = 0.35f;   // m, how far the mesh keeps from walls and blocking boxes; 0..2
  float agentHeight = 1.9f;    // m, clearance a walker needs under anything overhead; 0.1..5
  float agentClimb = 0.2f;     // m, highest step a walker takes; 0..agentHeight
  float maxSlopeDegrees = 45;  // degrees, steepest walkable floor; 0..90
  int tileSizeCells = 64;      // cells along one side of a tile; 16..256. A change rebuilds this many cells squared
  int tilesPerFrame = 2;       // tiles rebuilt per frame when sources change; >= 1
  float minHeight = -10;       // m, lowest floor the mesh can hold
  float maxHeight = 20;        // m, highest floor the mesh can hold
  float minRegionArea = 0.5f;  // m², islands smaller than this are dropped
  Vec3 origin{0, 0, 0};        // m, corner of tile (0, 0); tiles extend from it in both directions
  Vec3 snapExtents{2, 4, 2};   // m, half size of the box searched for the mesh point nearest an agent or a goal

  float tileWidth() const { return static_cast<float>(tileSizeCells) * cellSize; }
};

}  // namespace ps
