#include "host/gl/shadow_proxies.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>
#include <unordered_map>

#include "engine/render/shapes.h"
#include "host/gl/frustum.h"
#include "host/gl/static_chunks.h"

namespace ps {

namespace {

// Eight sides around and two bands, a double cone of 16 triangles: a head's shadow is a few texels across,
// and the sun from high up sees the ball's waist, round as an octagon is.
constexpr int kBallSegments = 8;
constexpr int kBallRings = 2;
// Vertices nearer than this are one point when a caster is split into its parts: the faces of one part
// share their edges, separate parts do not.
constexpr float kPartWeld = 0.001f;
// How much of its box a part fills decides its stand-in: a box fills all of it (a bevelled one a little
// less, an L-shaped counter 0.6 to 0.7), a long thin part (a leg, a rail) casts its box from this much on (a
// six-sided rod fills 0.65), a ball fills 0.52 and a low icosphere a little less; what fills less (a cone, a
// tilted plank) keeps its own shape, welded.
constexpr float kBoxFill = 0.8f;
constexpr float kThinBoxFill = 0.6f;
constexpr float kBallFill = 0.4f;
// A ball's points lie on the ball stretched to its box; a cylinder's rim or a box's corners lie far outside
// it (twice the squared radius). This much slack lets a faceted ball through.
constexpr float kBallSlack = 1.15f;

Bounds Grown(const Bounds& b, float by) { return {b.min - Vec3{by}, b.max + Vec3{by}}; }
bool Inside(const Bounds& inner, const Bounds& outer) {
  return glm::all(glm::greaterThanEqual(inner.min, outer.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

// A part: triangles joined by shared points.
struct Part {
  Bounds box;
  double volume = 0;
  std::vector<uint32_t> triangles;  // the first index of each
  enum class Stand { Nothing, Box, Ball, Welded } stand = Stand::Nothing;
};

std::vector<Part> SplitIntoParts(const MeshData& mesh) {
  std::unordered_map<uint64_t, uint32_t> ids;
  std::vector<uint32_t> point(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& p = mesh.vertices[i].position;
    const auto axis = [](float x) {
      return static_cast<uint64_t>(static_cast<int64_t>(std::floor(x / kPartWeld)) + (1 << 20)) & 0x1FFFFF;
    };
    point[i] =
        ids.emplace(axis(p.x) | axis(p.y) << 21 | axis(p.z) << 42, static_cast<uint32_t>(ids.size())).first->second;
  }
  std::vector<uint32_t> parent(ids.size());
  std::iota(parent.begin(), parent.end(), 0u);
  const auto root = [&parent](uint32_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (size_t k = 1; k < 3; ++k) parent[root(point[mesh.indices[t + k]])] = root(point[mesh.indices[t]]);
  std::vector<Part> parts;
  std::unordered_map<uint32_t, size_t> partOf;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    auto [it, added] = partOf.emplace(root(point[mesh.indices[t]]), parts.size());
    if (added) parts.emplace_back();
    Part& part = parts[it->second];
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& p = mesh.vertices[mesh.indices[t + k]].position;
      part.box.min = part.triangles.empty() && k == 0 ? p : glm::min(part.box.min, p);
      part.box.max = part.triangles.empty() && k == 0 ? p : glm::max(part.box.max, p);
    }
    part.triangles.push_back(static_cast<uint32_t>(t));
  }
  // Volume by the divergence theorem, about the part's centre so that an open part gives a fair figure too.
  for (Part& part : parts) {
    const Vec3 c = part.box.center();
    for (uint32_t t : part.triangles) {
      const Vec3 a = mesh.vertices[mesh.indices[t]].position - c, b = mesh.vertices[mesh.indices[t + 1]].position - c,
                 d = mesh.vertices[mesh.indices[t + 2]].position - c;
      part.volume += glm::dot(a, glm::cross(b, d)) / 6.0;
    }
  }
  return parts;
}

// Whether every point of the part lies within the ball stretched to its box.
bool Round(const Part& part, const MeshData& mesh) {
  const Vec3 c = part.box.center(), e = glm::max(part.box.extents(), Vec3{1e-6f});
  for (uint32_t t : part.triangles)
    for (size_t k = 0; k < 3; ++k) {
      const Vec3 p = (mesh.vertices[mesh.indices[t + k]].position - c) / e;
      if (glm::dot(p, p) > kBallSlack) return false;
    }
  return true;
}

Part::Stand StandOf(const Part& part, const MeshData& mesh, const MeshData& box, const MeshData& ball) {
  const Vec3 size = part.box.max - part.box.min;
  if (glm::all(glm::lessThan(size, Vec3{StaticChunks::kShadowCell}))) return Part::Stand::Nothing;
  const double boxVolume = static_cast<double>(size.x) * size.y * size.z;
  const float fill = boxVolume > 0 ? static_cast<float>(part.volume / boxVolume) : 0;
  const float longest = glm::max(size.x, glm::max(size.y, size.z));
  const float middle = size.x + size.y + size.z - longest - glm::min(size.x, glm::min(size.y, size.z));
  const bool thin = longest > 2 * middle;
  Part::Stand stand = Part::Stand::Welded;
  if (fill >= kBoxFill || (thin && fill >= kThinBoxFill))
    stand = Part::Stand::Box;
  else if (fill >= kBallFill && Round(part, mesh))
    // As for small things: what is at most a shoe across casts the box.
    stand = glm::length(size) <= ShadowProxies::kBoxCasterSize ? Part::Stand::Box : Part::Stand::Ball;
  // A part lighter than its stand-in keeps its own shape.
  const MeshData& shared = stand == Part::Stand::Box ? box : ball;
  if (stand != Part::Stand::Welded && part.triangles.size() <= shared.indices.size() / 3) return Part::Stand::Welded;
  return stand;
}

// Places `stand` (the shared box or ball) so that its own box becomes `box`.
Mat4 StretchOnto(const MeshData& stand, const Bounds& box) {
  const Bounds& own = stand.bounds;
  return glm::translate(Mat4{1}, box.center()) * glm::scale(Mat4{1}, box.extents() / own.extents()) *
         glm::translate(Mat4{1}, -own.center());
}

// Appends `stand`'s triangles placed by `at`; the depth map reads positions alone.
void AppendPlaced(MeshData& into, const MeshData& stand, const Mat4& at) {
  const auto base = static_cast<uint32_t>(into.vertices.size());
  for (const Vertex& v : stand.vertices) into.vertices.push_back({Vec3(at * Vec4(v.position, 1))});
  for (uint32_t i : stand.indices) into.indices.push_back(base + i);
}

}  // namespace

MeshData CoarseCaster(const MeshData& mesh, const MeshData& box, const MeshData& ball) {
  std::vector<Part> parts = SplitIntoParts(mesh);
  for (Part& part : parts) part.stand = StandOf(part, mesh, box, ball);
  // A part inside another part's box casts nothing the box does not: the letters on a board, a cloth's runner.
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = 0; j < parts.size() && parts[i].stand != Part::Stand::Nothing; ++j) {
      if (i == j || parts[j].stand != Part::Stand::Box) continue;
      const Vec3 a = parts[i].box.max - parts[i].box.min, b = parts[j].box.max - parts[j].box.min;
      const bool smaller = a.x * a.y * a.z < b.x * b.y * b.z || (a == b && j < i);
      if (smaller && Inside(parts[i].box, Grown(parts[j].box, StaticChunks::kShadowCell)))
        parts[i].stand = Part::Stand::Nothing;
    }
  MeshData out, rest;
  for (const Part& part : parts) {
    switch (part.stand) {
      case Part::Stand::Box:
        AppendPlaced(out, box, StretchOnto(box, part.box));
        break;
      case Part::Stand::Ball:
        AppendPlaced(out, ball, StretchOnto(ball, part.box));
        break;
      case Part::Stand::Welded:
        for (uint32_t t : part.triangles)
          for (size_t k = 0; k < 3; ++k) {
            rest.indices.push_back(static_cast<uint32_t>(rest.vertices.size()));
            rest.vertices.push_back(mesh.vertices[mesh.indices[t + k]]);
          }
        break;
      case Part::Stand::Nothing:
        break;
    }
  }
  if (!rest.indices.empty()) AppendPlaced(out, WeldOnGrid(rest, StaticChunks::kShadowCell), Mat4{1});
  out.ComputeBounds();
  return out;
}

ShadowProxies::Caster ShadowProxies::Of(const Mesh& mesh, const Mat4& world) {
  // The mesh's own box at the world's scale: the stand-in is stretched onto that box, so a limb or a bill
  // keeps its shape however it is turned.
  const Vec3 size = (mesh->bounds.max - mesh->bounds.min) *
                    Vec3{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))};
  // Smaller than a cell of the grid every way: too small to throw a shadow one could see.
  if (glm::all(glm::lessThan(size, Vec3{StaticChunks::kShadowCell}))) return {};
  const float across = glm::length(size);
  if (across <= kRoundCasterSize) {
    const float longest = glm::max(size.x, glm::max(size.y, size.z));
    const float middle = size.x + size.y + size.z - longest - glm::min(size.x, glm::min(size.y, size.z));
    const Mesh& shared = Shared(across <= kBoxCasterSize || longest > 2 * middle);
    return {shared, StretchOnto(*shared, mesh->bounds)};
  }
  auto [it, added] = proxies_.try_emplace(mesh->id);
  if (added) {
    it->second.source = mesh;
    MeshData coarse = CoarseCaster(*mesh, *Shared(true), *Shared(false));
    if (!coarse.indices.empty()) {
      coarse.name = mesh->name;
      it->second.welded = MakeMesh(std::move(coarse));
    }
  }
  return {it->second.welded, Mat4{1}};
}

const Mesh& ShadowProxies::Shared(bool box) {
  Mesh& shared = box ? box_ : ball_;
  if (!shared) {
    MeshData stand = box ? RoundedBox(Vec3{2}, 0, 1) : UvSphere(1, kBallSegments, kBallRings);
    stand.name = box ? "shadow box" : "shadow ball";
    shared = MakeMesh(std::move(stand));
  }
  return shared;
}

void ShadowProxies::Collect() {
  for (auto it = proxies_.begin(); it != proxies_.end();)
    it = it->second.source.expired() ? proxies_.erase(it) : std::next(it);
}

}  // namespace ps
