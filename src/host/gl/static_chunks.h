#pragma once
// Still meshes merged per patch of floor. Whatever has kept its mesh, place and material for a while (floors,
// walls, counters, tables, the stock on a shelf) is drawn from one merged mesh per material in its chunk, and
// cast into the sun's depth map from one mesh per chunk of the members' stand-ins (see ShadowProxies). A member that
// moves, changes or goes away leaves its chunk the same frame and the chunk is rebuilt without it, so that nothing is
// drawn twice or missed; a room that opens joins once its things have stood still for kStillFrames. Within a chunk the
// merged meshes are grouped by cell, and views draw only the cells they see.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/draw.h"
#include "host/gl/shadow_proxies.h"

namespace ps {

class StaticChunks {
 public:
  // Metres of floor on each side of a chunk: one chunk is a handful of draws, one a material.
  static constexpr float kChunkSize = 8;
  // Metres on each side of the cells a chunk is culled by: a view draws only the cells it sees, so that a
  // chunk at the edge of the view costs what its visible part does.
  static constexpr float kCellSize = 1;
  static constexpr int kCellsPerSide = static_cast<int>(kChunkSize / kCellSize);
  static constexpr int kCells = kCellsPerSide * kCellsPerSide;
  // Which cells of a chunk a view shows: bit i for cell i.
  using CellMask = uint64_t;
  static_assert(kCells <= 64, "a chunk's shown cells are one 64-bit mask");
  // Frames a mesh must keep still before it is merged; things that stop only for a moment stay on their own.
  static constexpr int kStillFrames = 90;
  // Metres across beyond which a mesh stays on its own (a lawn, a pavement): merged, it would widen its cell's
  // box to whatever the camera sees, and every neighbour in that cell would be drawn with it.
  static constexpr float kWidestMember = kChunkSize;
  // Shadow casters are simplified onto a grid of this many metres: well below the depth map's texel and its
  // soft edge, so their shadows keep their shape.
  static constexpr float kShadowCell = 0.03f;

  // The roughness of a piece whose vertices carry their own, in their first texture coordinate; the mesh
  // shader reads it so. Untextured materials that differ in roughness alone share a piece.
  static constexpr float kRoughnessInVertices = -1;

  // Where one cell's vertices and triangles lie in a merged mesh; a cell's triangles use its vertices alone.
  struct Span {
    uint32_t firstVertex = 0, vertices = 0;
    uint32_t firstIndex = 0, indices = 0;
  };
  // A merged mesh grouped by cell, so that a view can draw some of its cells.
  class CellMesh {
   public:
    CellMesh() = default;
    CellMesh(Mesh mesh, std::vector<Span> cells);
    // The cells whose bit is set in `shown` (bit i: cell i) as one mesh: the whole mesh when they hold all of
    // it, null when none of them holds anything. The last part made is kept until the cells shown change.
    const Mesh& Part(CellMask shown) const;
    const Mesh& whole() const { return mesh_; }
    const std::vector<Span>& cells() const { return cells_; }
    explicit operator bool() const { return static_cast<bool>(mesh_); }

   private:
    Mesh mesh_;
    std::vector<Span> cells_;  // kCells of them
    CellMask filled_ = 0;      // the cells that hold something
    mutable CellMask lastShown_ = 0;
    mutable Mesh last_;
  };
  struct Piece {
    CellMesh mesh;  // in world space, the material's colour painted into its vertices
    Material material;
  };
  struct Cell {
    Bounds bounds;        // of the members standing in it (by their centre); they may reach out of it
    Bounds shadowBounds;  // of its casting members
    // Each member's box and each casting member's: a view that reaches the cell's box but none of these
    // (its corner between a table and the seat beside it) needs nothing of the cell.
    std::vector<Bounds> boxes, shadowBoxes;
    int members = 0;
    bool casts = false;
  };
  struct Chunk {
    std::vector<Piece> pieces;  // one per material
    CellMesh shadow;            // every casting member's stand-in; null when none casts
    std::vector<Cell> cells;    // kCells, row by row along x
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
  // The parts (of several chunks) as one mesh, in order; a single part is itself. The same parts as in the
  // frame before give the same mesh, so that a camera at rest uploads nothing; what no frame asked for since
  // the last Update is forgotten.
  Mesh Join(const std::vector<Mesh>& parts) const;
  void Clear();

 private:
  using ChunkKey = std::pair<int, int>;
  struct Track {
    Mesh mesh;
    Mat4 world{1};
    Material material;
    ChunkKey chunk;
    int cell = 0;  // within its chunk
    int still = 0;
    uint64_t seen = 0;
    bool twice = false;   // the same material drawn more than once a frame: never merged
    bool wide = false;    // wider than kWidestMember: never merged
    bool member = false;  // drawn by its chunk
    bool Joins() const { return !twice && !wide && still >= kStillFrames; }
  };
  void Rebuild(const ChunkKey& key, std::vector<Track*>& members);

  std::unordered_map<const Material*, Track> tracks_;
  std::map<ChunkKey, Chunk> chunks_;
  ShadowProxies proxies_;  // what the members cast, placed into their chunk's shadow
  struct Joined {
    Mesh mesh;
    bool asked = false;
  };
  mutable std::map<std::vector<uint64_t>, Joined> joined_;
  uint64_t frame_ = 0;
};

// A mesh simplified by welding the vertices that share a cell of a `cell`-metre grid and dropping the
// triangles that collapse: for the depth map, where only the outline counts.
MeshData WeldOnGrid(const MeshData& mesh, float cell);

}  // namespace ps
