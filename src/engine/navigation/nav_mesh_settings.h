#pragma once
// How the navigation mesh is voxelised and cut into tiles. One set for the whole world: every walker shares
// the radius, height and climb the mesh is built for.
#include <cmath>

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
  // Tiles rebuilt per frame when sources change; >= 1. One keeps a room unlock below a few milliseconds a frame
  // in a full restaurant; the mesh still catches up within a few frames.
  int tilesPerFrame = 1;
  float minHeight = -10;       // m, lowest floor the mesh can hold; < maxHeight
  float maxHeight = 20;        // m, highest floor the mesh can hold
  float minRegionArea = 0.5f;  // m², islands smaller than this are dropped; 0..10000
  Vec3 origin{0, 0, 0};        // m, corner of tile (0, 0); tiles extend from it in both directions
  Vec3 snapExtents{2, 4, 2};   // m, half size of the box searched for the mesh point nearest an agent or a
                               // goal; each > 0

  float tileWidth() const { return static_cast<float>(tileSizeCells) * cellSize; }
  // Every field inside its range (and a number).
  bool Valid() const {
    auto in = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    return in(cellSize, 0.02f, 0.5f) && in(cellHeight, 0.01f, 0.5f) && in(agentRadius, 0, 2) &&
           in(agentHeight, 0.1f, 5) && in(agentClimb, 0, agentHeight) && in(maxSlopeDegrees, 0, 90) &&
           tileSizeCells >= 16 && tileSizeCells <= 256 && tilesPerFrame >= 1 && minHeight < maxHeight &&
           in(minRegionArea, 0, 1e4f) && std::isfinite(origin.x + origin.y + origin.z) && snapExtents.x > 0 &&
           snapExtents.y > 0 && snapExtents.z > 0;
  }
};

}  // namespace ps
