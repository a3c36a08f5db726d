#include "host/gl/mesh_batches.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "host/gl/frustum.h"
#include "host/gl/shadow_proxies.h"
#include "host/gl/static_chunks.h"

namespace ps {

namespace {

// Everything that a draw call sets as uniforms; items that agree on all of it share one instanced draw.
using BatchKey = std::tuple<uint64_t, uint64_t, int, bool, bool, float, float, float, float, float, float, float>;

BatchKey KeyOf(const DrawList::MeshItem& item) {
  const Material& m = *item.material;
  return {item.mesh->id,
          m.texture ? m.texture->id : 0,
          static_cast<int>(m.blend),
          m.unlit,
          m.receiveShadows,
          m.roughness,
          m.emission.r,
          m.emission.g,
          m.emission.b,
          m.uvOffset.x,
          m.uvOffset.y,
          m.outline};
}

// What a chunk's merged caster is drawn with: the depth pass reads no material, only the instance row.
const Material kPlainCaster;

bool Usable(const DrawList::MeshItem& item) {
  return item.mesh && item.material && !item.mesh->indices.empty() && !item.mesh->vertices.empty();
}

// Appends one row to a group of rows kept apart per batch, then laid out contiguously by Flatten.
struct Grouper {
  std::vector<MeshBatch> batches;
  std::vector<std::vector<InstanceRow>> rows;
  template <class Key>
  void Add(std::map<Key, size_t>& index, const Key& key, const DrawList::MeshItem& item, const Bounds& box) {
    auto [it, added] = index.emplace(key, batches.size());
    if (added) {
      batches.push_back({item.mesh, item.material, 0, 0, glm::length(box.max - box.min)});
      rows.emplace_back();
    }
    rows[it->second].push_back({item.world, item.material->color.ToVec4()});
    ++batches[it->second].count;
  }
  void Flatten(std::vector<InstanceRow>& out, std::vector<MeshBatch>& batchesOut) {
    for (size_t i = 0; i < batches.size(); ++i) {
      batches[i].firstRow = out.size();
      out.insert(out.end(), rows[i].begin(), rows[i].end());
      batchesOut.push_back(batches[i]);
    }
  }
};

// Whether a cell is needed: its box passes `test`, and so does one of its members' boxes.
template <class Test>
bool Needed(const Bounds& all, const std::vector<Bounds>& each, const Test& test) {
  return test(all) && std::any_of(each.begin(), each.end(), test);
}

}  // namespace

void MeshBatches::Clear() {
  opaque.clear();
  transparent.clear();
  casters.clear();
  stillCaster = -1;
  rows.clear();
  culled = 0;
}

void MeshBatches::Build(const DrawList& list, const Frustum& view, const Vec3& cameraPosition, const Sun* sun,
                        const StaticChunks* chunks, ShadowProxies* proxies) {
  Clear();
  Grouper opaqueGroups, casterGroups;
  std::map<BatchKey, size_t> opaqueIndex;
  std::map<uint64_t, size_t> casterIndex;
  struct Far {
    float distance;
    size_t order;
    const DrawList::MeshItem* item;
  };
  std::vector<Far> see;
  const auto casts = [&](const Bounds& box) {
    return sun && box.max.y > kFlatOnFloor && sun->map->Overlaps(box) &&
           view.Overlaps(ShadowSweep(box, sun->travel, kLowestFloor));
  };
  for (const DrawList::MeshItem& item : list.meshes()) {
    if (!Usable(item) || (chunks && chunks->Merged(item))) continue;
    const Bounds box = TransformBounds(item.mesh->bounds, item.world);
    const bool opaqueItem = item.material->blend == BlendMode::Opaque;
    if (opaqueItem && item.material->castShadows && casts(box)) {
      if (!proxies) {
        casterGroups.Add(casterIndex, item.mesh->id, item, box);
      } else if (const ShadowProxies::Caster proxy = proxies->Of(item.mesh, item.world); proxy.mesh) {
        casterGroups.Add(casterIndex, proxy.mesh->id, {proxy.mesh, item.world * proxy.local, item.material, item.layer},
                         box);
      }
    }
    if (!view.Overlaps(box)) {
      ++culled;
      continue;
    }
    if (opaqueItem)
      opaqueGroups.Add(opaqueIndex, KeyOf(item), item, box);
    else
      see.push_back({glm::length(box.center() - cameraPosition), see.size(), &item});
  }
  if (chunks) {
    // A chunk's cells are culled one by one: its meshes are drawn with the cells the view (or the shadow that
    // can fall into it) needs, and with nothing else. The parts of every chunk that share a material are then
    // drawn as one mesh, and every chunk's shadow as one.
    std::map<BatchKey, std::pair<const Material*, std::vector<Mesh>>> pieces;
    std::vector<Mesh> shadows;
    for (const StaticChunks::Chunk* chunk : chunks->chunks()) {
      if (chunk->shadow && casts(chunk->shadowBounds)) {
        StaticChunks::CellMask shown = 0;
        for (size_t i = 0; i < chunk->cells.size(); ++i)
          if (chunk->cells[i].casts && Needed(chunk->cells[i].shadowBounds, chunk->cells[i].shadowBoxes, casts))
            shown |= StaticChunks::CellMask{1} << i;
        if (const Mesh& part = chunk->shadow.Part(shown)) shadows.push_back(part);
      }
      if (!view.Overlaps(chunk->bounds)) {
        culled += chunk->members;
        continue;
      }
      StaticChunks::CellMask shown = 0;
      for (size_t i = 0; i < chunk->cells.size(); ++i) {
        const StaticChunks::Cell& cell = chunk->cells[i];
        if (cell.members == 0) continue;
        if (Needed(cell.bounds, cell.boxes, [&view](const Bounds& b) { return view.Overlaps(b); }))
          shown |= StaticChunks::CellMask{1} << i;
        else
          culled += cell.members;
      }
      for (const StaticChunks::Piece& piece : chunk->pieces) {
        const Mesh& part = piece.mesh.Part(shown);
        if (!part) continue;
        BatchKey key = KeyOf({part, Mat4{1}, &piece.material, 0});
        std::get<0>(key) = 0;  // the material alone
        auto& [material, parts] = pieces[key];
        material = &piece.material;
        parts.push_back(part);
      }
    }
    for (const auto& [key, piece] : pieces) {
      const Mesh joined = chunks->Join(piece.second);
      opaqueGroups.Add(opaqueIndex, KeyOf({joined, Mat4{1}, piece.first, 0}), {joined, Mat4{1}, piece.first, 0},
                       joined->bounds);
    }
    if (!shadows.empty()) {
      const Mesh joined = chunks->Join(shadows);
      casterGroups.Add(casterIndex, joined->id, {joined, Mat4{1}, &kPlainCaster, 0}, joined->bounds);
      stillCaster = static_cast<int>(casterIndex.at(joined->id));
    }
  }
  opaqueGroups.Flatten(rows, opaque);
  // Small things first and floors and walls last, so that the depth test spares most of the large surfaces'
  // hidden pixels the lighting.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const MeshBatch& a, const MeshBatch& b) { return a.extent < b.extent; });
  casterGroups.Flatten(rows, casters);
  std::sort(see.begin(), see.end(), [](const Far& a, const Far& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  for (const Far& f : see) {
    transparent.push_back({f.item->mesh, f.item->material, rows.size(), 1, 0});
    rows.push_back({f.item->world, f.item->material->color.ToVec4()});
  }
}

}  // namespace ps
