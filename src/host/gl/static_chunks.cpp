#include "host/gl/static_chunks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <unordered_set>

#include "host/gl/frustum.h"

namespace ps {

namespace {

// What a merged piece shares: everything the renderer sets per draw, the colour aside, and the roughness of
// untextured materials, which their vertices carry instead.
using PieceKey = std::tuple<uint64_t, bool, bool, float, float, float, float, float, float, float>;

// Roughness travels in the texture coordinates, so this holds only for materials with neither a
// texture nor an offset to use them.
bool RoughnessInVertices(const Material& m) { return !m.texture && m.uvOffset == Vec2{0}; }

// Colour is left out because it is painted into the vertices, and blend because Mergeable lets
// opaque items through alone. Untextured materials of roughness 0.4 and 0.9 both give -1 here and
// so share a piece.
PieceKey KeyOf(const Material& m) {
  const float roughness = RoughnessInVertices(m) ? StaticChunks::kRoughnessInVertices : m.roughness;
  return {m.texture ? m.texture->id : 0,
          m.unlit,
          m.receiveShadows,
          roughness,
          m.emission.r,
          m.emission.g,
          m.emission.b,
          m.uvOffset.x,
          m.uvOffset.y,
          m.outline};
}

// Compares by value with the copy kept in the track, since a material can change behind the same
// pointer. Colour counts here although KeyOf skips it: it is baked into the merged vertices, so a
// new colour needs a rebuild.
bool SameMaterial(const Material& a, const Material& b) {
  return a.color == b.color && a.emission == b.emission && a.roughness == b.roughness && a.blend == b.blend &&
         a.unlit == b.unlit && a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows &&
         a.texture == b.texture && a.uvOffset == b.uvOffset && a.outline == b.outline;
}

bool Mergeable(const DrawList::MeshItem& item) {
  return item.mesh && item.material && item.material->blend == BlendMode::Opaque && !item.mesh->indices.empty() &&
         !item.mesh->vertices.empty();
}

Bounds Union(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Appends the mesh carried by `world` as the mesh shader would place it: the same positions, and normals by
// the cofactor matrix, turned for mirrors.
void AppendPlaced(MeshData& into, const MeshData& mesh, const Mat4& world, const Vec4& color,
                  const float* roughness = nullptr) {
  // The cofactor matrix keeps normals upright to their surface under uneven scale and needs no
  // division, so a flattened axis does no harm. A mirror turns its result round, which
  // `handedness` undoes: scaled by (-1, 1, 1), the normal (0, 1, 0) becomes (0, -1, 0) and is
  // turned back to (0, 1, 0).
  const glm::mat3 m(world);
  const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const float handedness = glm::dot(m[0], glm::cross(m[1], m[2])) < 0 ? -1.0f : 1.0f;
  const auto first = static_cast<uint32_t>(into.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    Vertex out = v;
    out.position = Vec3(world * Vec4(v.position, 1));
    const Vec3 n = cofactor * v.normal;
    const float length = glm::length(n);
    // A normal that shrinks to nothing keeps its old direction instead of being divided by zero.
    out.normal = length > 0 ? n / length * handedness : v.normal;
    out.color = v.color * color;
    if (roughness) out.uv = Vec2{*roughness, 0};
    into.vertices.push_back(out);
  }
  for (uint32_t i : mesh.indices) into.indices.push_back(first + i);
}

// Appends meshes cell by cell (the cells in order) and notes where each cell's part lies.
struct CellAppender {
  // Members must arrive sorted by cell: a span runs from the cell's first Begin to its last End,
  // so another cell's mesh added in between would be counted into it.
  MeshData data;
  std::vector<StaticChunks::Span> cells = std::vector<StaticChunks::Span>(StaticChunks::kCells);
  void Begin(int cell) {
    StaticChunks::Span& span = cells[static_cast<size_t>(cell)];
    // A further member of the same cell keeps the start; End then stretches the counts over both.
    // Meshes of 24 and 10 vertices give a span of 24, then of 34.
    if (span.vertices > 0) return;
    span.firstVertex = static_cast<uint32_t>(data.vertices.size());
    span.firstIndex = static_cast<uint32_t>(data.indices.size());
  }
  void End(int cell) {
    StaticChunks::Span& span = cells[static_cast<size_t>(cell)];
    span.vertices = static_cast<uint32_t>(data.vertices.size()) - span.firstVertex;
    span.indices = static_cast<uint32_t>(data.indices.size()) - span.firstIndex;
  }
};

}  // namespace

// Each occupied grid cell becomes one vertex at the average of the points in it, numbered in order
// of first use. Only positions and indices are filled in, and `cell` must be above zero.
MeshData WeldOnGrid(const MeshData& mesh, float cell) {
  MeshData out;
  std::unordered_map<uint64_t, uint32_t> cells;
  std::vector<Vec3> sums;
  std::vector<float> counts;
  std::vector<uint32_t> remap(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& p = mesh.vertices[i].position;
    // 21 bits an axis: a grid of 3 cm reaches 31 km each way.
    const auto axis = [cell](float x) {
      // Rounding down keeps the cells on both sides of zero apart, and adding 2^20 makes negative
      // cells positive before packing: at 3 cm, x = -0.01 falls in cell -1 and is stored as
      // 1048575.
      return static_cast<uint64_t>(static_cast<int64_t>(std::floor(x / cell)) + (1 << 20)) & 0x1FFFFF;
    };
    const uint64_t key = axis(p.x) | axis(p.y) << 21 | axis(p.z) << 42;
    auto [it, added] = cells.emplace(key, static_cast<uint32_t>(sums.size()));
    if (added) {
      sums.push_back(Vec3{0});
      counts.push_back(0);
    }
    sums[it->second] += p;
    counts[it->second] += 1;
    remap[i] = it->second;
  }
  out.vertices.resize(sums.size());
  for (size_t i = 0; i < sums.size(); ++i) out.vertices[i].position = sums[i] / counts[i];
  std::unordered_set<uint64_t> kept;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    // Two corners in one cell leave a triangle without area.
    if (a == b || b == c || a == c) continue;
    // The depth map is drawn from both sides: a triangle once is enough, whichever way it turns.
    uint32_t sorted[3] = {a, b, c};
    std::sort(std::begin(sorted), std::end(sorted));
    const uint64_t key = uint64_t{sorted[0]} | uint64_t{sorted[1]} << 21 | uint64_t{sorted[2]} << 42;
    // The key has 21 bits for each vertex number. With more vertices than that the numbers would
    // overlap and different triangles could pass for duplicates, so then all are kept.
    if (sums.size() < (1u << 21) && !kept.insert(key).second) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  return out;
}

int StaticChunks::Update(const DrawList& list) {
  ++frame_;
  for (auto it = joined_.begin(); it != joined_.end();) {
    // A joined mesh lives on only if Join was asked for it since the last Update; clearing the
    // mark makes it earn the next frame too.
    if (!it->second.asked) {
      it = joined_.erase(it);
      continue;
    }
    it->second.asked = false;
    ++it;
  }
  std::set<ChunkKey> dirty;
  for (const DrawList::MeshItem& item : list.meshes()) {
    if (!Mergeable(item)) continue;
    auto [it, added] = tracks_.try_emplace(item.material);
    Track& t = it->second;
    // A track can follow one item alone, so a material met twice in a frame is barred from merging
    // for as long as its track lives. If it was a member, its chunk is rebuilt without it.
    if (!added && t.seen == frame_) {
      t.twice = true;
      if (t.member) dirty.insert(t.chunk);
      continue;
    }
    const bool same =
        !added && t.mesh == item.mesh && t.world == item.world && SameMaterial(t.material, *item.material);
    t.seen = frame_;
    if (same) {
      ++t.still;
      continue;
    }
    // Must come before `chunk` is overwritten below: it is the chunk being left that still holds
    // the old copy.
    if (t.member) dirty.insert(t.chunk);
    t.mesh = item.mesh;
    t.world = item.world;
    t.material = *item.material;
    const Bounds box = TransformBounds(item.mesh->bounds, item.world);
    t.wide = glm::max(box.max.x - box.min.x, box.max.z - box.min.z) > kWidestMember;
    const Vec3 centre = box.center();
    // Rounding down, not towards zero, keeps cells right at negative coordinates. A centre at x =
    // -0.5, z = 2.3 lies in floor cell (-1, 2), so in chunk (-1, 0) at column -1 + 8 = 7 and row
    // 2, which is cell 2 * 8 + 7 = 23.
    const Vec2 at{std::floor(centre.x / kCellSize), std::floor(centre.z / kCellSize)};
    t.chunk = {static_cast<int>(std::floor(at.x / kCellsPerSide)), static_cast<int>(std::floor(at.y / kCellsPerSide))};
    const int column = static_cast<int>(at.x) - t.chunk.first * kCellsPerSide;
    const int row = static_cast<int>(at.y) - t.chunk.second * kCellsPerSide;
    t.cell = row * kCellsPerSide + column;
    // The count starts again at zero on the frame of the change, so an item joins after
    // kStillFrames further frames without one. Until then Merged says no and it is drawn on its
    // own.
    t.still = 0;
    t.member = false;
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    Track& t = it->second;
    // Not in this frame's list: the item is gone, and its chunk must drop it.
    if (t.seen != frame_) {
      if (t.member) dirty.insert(t.chunk);
      it = tracks_.erase(it);
      continue;
    }
    if (!t.member && t.Joins()) dirty.insert(t.chunk);
    ++it;
  }
  if (dirty.empty()) return 0;
  proxies_.Collect();
  std::map<ChunkKey, std::vector<Track*>> members;
  // Membership is decided afresh for everything in a dirty chunk, as Rebuild starts from nothing
  // and needs the members that did not change as well.
  for (auto& [material, t] : tracks_) {
    if (!dirty.contains(t.chunk)) continue;
    t.member = t.Joins();
    if (t.member) members[t.chunk].push_back(&t);
  }
  for (const ChunkKey& key : dirty) {
    auto it = members.find(key);
    // A chunk without members is removed, so that chunks() lists none that are empty.
    if (it == members.end())
      chunks_.erase(key);
    else
      Rebuild(key, it->second);
  }
  return static_cast<int>(dirty.size());
}

// Needs at least one member. The new chunk is put together on the side and replaces the old one at
// the end.
void StaticChunks::Rebuild(const ChunkKey& key, std::vector<Track*>& members) {
  // Cell by cell, so that each cell's part of every merged mesh is one run of vertices and of triangles.
  std::stable_sort(members.begin(), members.end(), [](const Track* a, const Track* b) { return a->cell < b->cell; });
  Chunk chunk;
  chunk.cells.resize(kCells);
  std::map<PieceKey, std::pair<CellAppender, Material>> pieces;
  CellAppender shadow;
  bool anyBounds = false, anyShadow = false;
  for (const Track* t : members) {
    const Bounds box = TransformBounds(t->mesh->bounds, t->world);
    // The first box is taken as it is, so that a default Bounds never widens the union.
    chunk.bounds = anyBounds ? Union(chunk.bounds, box) : box;
    anyBounds = true;
    ++chunk.members;
    Cell& cell = chunk.cells[static_cast<size_t>(t->cell)];
    cell.bounds = cell.members > 0 ? Union(cell.bounds, box) : box;
    cell.boxes.push_back(box);
    ++cell.members;
    auto [it, added] = pieces.try_emplace(KeyOf(t->material));
    const bool perVertex = RoughnessInVertices(t->material);
    // The first member's material stands for the whole piece. Its colour goes back to the default,
    // since every member's own colour is already in the vertices.
    if (added) {
      it->second.second = t->material;
      it->second.second.color = Color{};
      if (perVertex) it->second.second.roughness = kRoughnessInVertices;
    }
    CellAppender& piece = it->second.first;
    piece.Begin(t->cell);
    AppendPlaced(piece.data, *t->mesh, t->world, t->material.color.ToVec4(),
                 perVertex ? &t->material.roughness : nullptr);
    piece.End(t->cell);
    if (!t->material.castShadows || box.max.y <= kFlatOnFloor) continue;
    const ShadowProxies::Caster caster = proxies_.Of(t->mesh, t->world);
    if (!caster.mesh) continue;
    shadow.Begin(t->cell);
    AppendPlaced(shadow.data, *caster.mesh, t->world * caster.local, Vec4{1});
    shadow.End(t->cell);
    cell.shadowBounds = cell.casts ? Union(cell.shadowBounds, box) : box;
    cell.shadowBoxes.push_back(box);
    cell.casts = true;
    chunk.shadowBounds = anyShadow ? Union(chunk.shadowBounds, box) : box;
    anyShadow = true;
  }
  for (auto& [pieceKey, piece] : pieces) {
    piece.first.data.name = "chunk";
    chunk.pieces.push_back(
        {CellMesh(MakeMesh(std::move(piece.first.data)), std::move(piece.first.cells)), piece.second});
  }
  if (anyShadow) {
    shadow.data.name = "chunk shadow";
    chunk.shadow = CellMesh(MakeMesh(std::move(shadow.data)), std::move(shadow.cells));
  }
  chunks_[key] = std::move(chunk);
}

StaticChunks::CellMesh::CellMesh(Mesh mesh, std::vector<Span> cells)
    : mesh_(std::move(mesh)), cells_(std::move(cells)) {
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].indices > 0) filled_ |= CellMask{1} << i;
}

// Empty cells are masked off first, so views that differ only in those share one mesh. The
// reference may point at the kept part, which the next call with other cells replaces; copy the
// Mesh to hold on to it.
const Mesh& StaticChunks::CellMesh::Part(CellMask shown) const {
  static const Mesh kNone;
  shown &= filled_;
  if (shown == filled_) return mesh_;
  if (shown == 0) return kNone;
  if (shown == lastShown_ && last_) return last_;
  MeshData part;
  part.name = mesh_->name;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!(shown & (CellMask{1} << i))) continue;
    const Span& span = cells_[i];
    const auto base = static_cast<uint32_t>(part.vertices.size());
    part.vertices.insert(part.vertices.end(), mesh_->vertices.begin() + span.firstVertex,
                         mesh_->vertices.begin() + span.firstVertex + span.vertices);
    // Indices are moved from the whole mesh's numbering to the part's: index 130 in a span
    // starting at vertex 120, appended after 40 vertices, becomes 50.
    for (uint32_t k = 0; k < span.indices; ++k)
      part.indices.push_back(mesh_->indices[span.firstIndex + k] - span.firstVertex + base);
  }
  lastShown_ = shown;
  last_ = MakeMesh(std::move(part));
  return last_;
}

bool StaticChunks::Merged(const DrawList::MeshItem& item) const {
  const auto it = tracks_.find(item.material);
  return it != tracks_.end() && it->second.member && it->second.seen == frame_;
}

// The pointers hold until the next Update or Clear, either of which can remove chunks.
std::vector<const StaticChunks::Chunk*> StaticChunks::chunks() const {
  std::vector<const Chunk*> out;
  for (const auto& [key, chunk] : chunks_) out.push_back(&chunk);
  return out;
}

// Needs at least one part, none of them null. The key is the ids in order, so the same parts in
// another order make another mesh.
Mesh StaticChunks::Join(const std::vector<Mesh>& parts) const {
  if (parts.size() == 1) return parts.front();
  std::vector<uint64_t> key;
  for (const Mesh& part : parts) key.push_back(part->id);
  Joined& joined = joined_[key];
  joined.asked = true;
  if (joined.mesh) return joined.mesh;
  MeshData all;
  all.name = parts.front()->name;
  for (const Mesh& part : parts) {
    const auto base = static_cast<uint32_t>(all.vertices.size());
    all.vertices.insert(all.vertices.end(), part->vertices.begin(), part->vertices.end());
    for (uint32_t i : part->indices) all.indices.push_back(base + i);
  }
  joined.mesh = MakeMesh(std::move(all));
  return joined.mesh;
}

// With the tracks gone, everything has to stand still for kStillFrames again before it merges.
void StaticChunks::Clear() {
  joined_.clear();
  tracks_.clear();
  chunks_.clear();
  proxies_ = ShadowProxies{};
}

}  // namespace ps
