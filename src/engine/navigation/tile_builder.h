#pragma once
// Voxelises the areas that touch one tile and turns them into Detour tile data. Blocked footprints are cut
// out before the walkable area is shrunk by the agent radius, so walls and fences keep walkers a radius away.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/navigation/nav_area.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace ps {

struct TileCoord {
  int x = 0;  // column along world x
  int z = 0;  // row along world z
  auto operator<=>(const TileCoord&) const = default;
};

// Detour tile data, owned; empty when the tile has nothing walkable.
struct TileData {
  std::vector<uint8_t> bytes;
};

// The tile a ground point lies in.
TileCoord TileAt(const NavMeshSettings& settings, float x, float z);
// Every tile whose built area (the tile and the border it reads around it) meets the rectangle; none when
// that would be more tiles than a mesh holds.
std::vector<TileCoord> TilesTouching(const NavMeshSettings& settings, Vec2 lo, Vec2 hi);

TileData BuildTile(const NavMeshSettings& settings, TileCoord tile, std::span<const NavArea> areas);

}  // namespace ps
