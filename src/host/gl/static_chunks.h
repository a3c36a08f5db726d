#pragma once
// Still meshes merged per patch of floor. Whatever has kept its mesh, place and material for a while (floors,
// walls, counters, tables, the stock on a shelf) is drawn from one merged mesh per material in its chunk, and
// cast into the sun's depth map from one simplified mesh per chunk. A member that moves, changes or goes away
// leaves its chunk the same frame and the chunk is rebuilt without it, so that nothing is drawn twice or
// missed; a room that opens joins once its things have stood still for kStillFrames.
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/draw.h"

namespace ps {

class StaticChunks {
 public:
  // Metres of floor on each side of a chunk: small enough that culling still leaves out most of the floor.
  static constexpr float kChunkSize = 8;
  // Frames a mesh must keep still before it is merged; things that stop only for a moment stay on their own.
  static constexpr int kStillFrames = 90;
  // Shadow casters are simplified onto a grid of this many metres: well below the depth map's texel and its
  // soft edge, so their shadows keep their shape.
  static constexpr float kShadowCell = 0.03f;

  // The roughness of a piece whose vertices carry their own, in their first texture coordinate; the mesh
  // shader reads it so. Untextured materials that differ in roughness alone share a piece.
  static constexpr float kRoughnessInVertices = -1;

  struct Piece {
    Mesh mesh;  // in world space, the material's colour painted into its vertices
    Material material;
  };
  struct Chunk {
    std::vector<Piece> pieces;  // one per material
    Mesh shadow;                // every casting member, simplified; null when none casts
    Bounds bounds;              // of every member
    Bounds shadowBounds;        // of the casting members
    int members = 0;
  };

  // Follows the frame's items (the same camera's, frame after frame) and rebuilds the chunks whose members
  // changed. Returns how many chunks were rebuilt.
  int Update(const DrawList& list);
  // Whether the item (of the list last given to Update) is drawn by its chunk.
  bool Merged(const DrawList::MeshItem& item) const;
  std::vector<const Chunk*> chunks() const;
  void Clear();

 private:
  using Cell = std::pair<int, int>;
  struct Track {
    Mesh mesh;
    Mat4 world{1};
    Material material;
    Cell cell;
    int still = 0;
    uint64_t seen = 0;
    bool twice = false;   // the same material drawn more than once a frame: never merged
    bool member = false;  // drawn by its chunk
  };
  void Rebuild(const Cell& cell, std::vector<Track*>& members);

  std::unordered_map<const Material*, Track> tracks_;
  std::map<Cell, Chunk> chunks_;
  uint64_t frame_ = 0;
};

// A mesh simplified by welding the vertices that share a cell of a `cell`-metre grid and dropping the
// triangles that collapse: for the depth map, where only the outline counts.
MeshData WeldOnGrid(const MeshData& mesh, float cell);

}  // namespace ps
