#include "host/gl/shadow_proxies.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shapes.h"
#include "host/gl/static_chunks.h"

namespace ps {

namespace {

// Eight sides around and four bands: a head's shadow is a few texels across, where more would not show.
constexpr int kBallSegments = 8;
constexpr int kBallRings = 4;

}  // namespace

const ShadowProxies::Caster& ShadowProxies::Of(const Mesh& mesh) {
  auto [it, added] = proxies_.try_emplace(mesh->id);
  if (!added) return it->second.caster;
  it->second.source = mesh;
  Caster& caster = it->second.caster;
  const Vec3 size = mesh->bounds.max - mesh->bounds.min;
  // Smaller than a cell of the grid every way: too small to throw a shadow one could see.
  if (glm::all(glm::lessThan(size, Vec3{StaticChunks::kShadowCell}))) return caster;
  if (glm::length(size) <= kRoundCasterSize) {
    if (!ball_) {
      MeshData ball = UvSphere(1, kBallSegments, kBallRings);
      ball.name = "shadow ball";
      ball_ = MakeMesh(std::move(ball));
    }
    caster.mesh = ball_;
    caster.local = glm::scale(glm::translate(Mat4{1}, mesh->bounds.center()), mesh->bounds.extents());
    return caster;
  }
  MeshData welded = WeldOnGrid(*mesh, StaticChunks::kShadowCell);
  if (!welded.indices.empty()) {
    welded.name = mesh->name;
    caster.mesh = MakeMesh(std::move(welded));
  }
  return caster;
}

void ShadowProxies::Collect() {
  for (auto it = proxies_.begin(); it != proxies_.end();)
    it = it->second.source.expired() ? proxies_.erase(it) : std::next(it);
}

}  // namespace ps
