#include "host/gl/shadow_proxies.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shapes.h"
#include "host/gl/frustum.h"
#include "host/gl/static_chunks.h"

namespace ps {

namespace {

// Eight sides around and three bands: a head's shadow is a few texels across, where more would not show.
constexpr int kBallSegments = 8;
constexpr int kBallRings = 3;

}  // namespace

ShadowProxies::Caster ShadowProxies::Of(const Mesh& mesh, const Mat4& world) {
  const Vec3 size = TransformBounds(mesh->bounds, world).max - TransformBounds(mesh->bounds, world).min;
  // Smaller than a cell of the grid every way: too small to throw a shadow one could see.
  if (glm::all(glm::lessThan(size, Vec3{StaticChunks::kShadowCell}))) return {};
  const float across = glm::length(size);
  if (across <= kRoundCasterSize) {
    const float longest = glm::max(size.x, glm::max(size.y, size.z));
    const float middle = size.x + size.y + size.z - longest - glm::min(size.x, glm::min(size.y, size.z));
    const bool boxy = across <= kBoxCasterSize || longest > 2 * middle;
    Mesh& shared = boxy ? box_ : ball_;
    if (!shared) {
      MeshData stand = boxy ? RoundedBox(Vec3{2}, 0, 1) : UvSphere(1, kBallSegments, kBallRings);
      stand.name = boxy ? "shadow box" : "shadow ball";
      shared = MakeMesh(std::move(stand));
    }
    // The stand-in's own box (a ball of few bands is narrower than its radius) stretched onto the mesh's.
    const Bounds& own = shared->bounds;
    return {shared, glm::translate(Mat4{1}, mesh->bounds.center()) *
                        glm::scale(Mat4{1}, mesh->bounds.extents() / own.extents()) *
                        glm::translate(Mat4{1}, -own.center())};
  }
  auto [it, added] = proxies_.try_emplace(mesh->id);
  if (added) {
    it->second.source = mesh;
    MeshData welded = WeldOnGrid(*mesh, StaticChunks::kShadowCell);
    if (!welded.indices.empty()) {
      welded.name = mesh->name;
      it->second.welded = MakeMesh(std::move(welded));
    }
  }
  return {it->second.welded, Mat4{1}};
}

void ShadowProxies::Collect() {
  for (auto it = proxies_.begin(); it != proxies_.end();)
    it = it->second.source.expired() ? proxies_.erase(it) : std::next(it);
}

}  // namespace ps
