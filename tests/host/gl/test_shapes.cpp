/*
 * Builds flat-sided shapes from separate quads and round ones from a bent sphere grid. Quads carry
 * the normal they are given, while the grid's normals are summed from its faces afterwards. Both
 * ways end in MakeMesh, with new data on each call.
 */
#include "test_shapes.h"

#include <algorithm>

namespace ps::test {

namespace {

// Corners must run counter-clockwise seen from the side n points to. Quads share no vertices,
// which keeps edges sharp: a second quad starts at 4 and adds 4, 5, 6, 4, 6, 7.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec3 ps[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) m.vertices.push_back({ps[i], n, Vec4{1}, uvs[i]});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A sphere of `segments` rings whose points are pushed towards a box; normals from the faces around them.
Mesh SphereLike(Vec3 half, int segments, float exponent) {
  MeshData m;
  const int rings = segments, sides = segments * 2;
  for (int i = 0; i <= rings; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(rings) * kPi;
    for (int j = 0; j <= sides; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(sides) * 2 * kPi;
      const Vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      // The sign is set aside because pow is undefined for a negative base. Exponent 1 keeps the
      // sphere; at 0.08 a coordinate of 0.5 becomes about 0.95, close to the box's face.
      const Vec3 shaped = glm::sign(d) * glm::pow(glm::abs(d), Vec3{exponent});
      m.vertices.push_back({shaped * half, Vec3{0}, Vec4{1}, Vec2{u, v}});
    }
  }
  // Each ring stores its first point again at the end, so u can run to a full turn at the seam.
  const uint32_t row = static_cast<uint32_t>(sides + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = i * row + j, b = a + row;
      for (uint32_t k : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(k);
    }
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vertex& a = m.vertices[m.indices[t]];
    Vertex& b = m.vertices[m.indices[t + 1]];
    Vertex& c = m.vertices[m.indices[t + 2]];
    // The cross product is left unnormalised, so larger faces weigh more in the sum.
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (Vertex& v : m.vertices) v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3{0, 1, 0};
  return MakeMesh(std::move(m));
}

}  // namespace

Mesh MakeBox(Vec3 size) {
  const Vec3 h = size * 0.5f;
  MeshData m;
  AddQuad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  AddQuad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
  return MakeMesh(std::move(m));
}

Mesh MakeRoundedBox(Vec3 size, float roundness) {
  // Roundness 0.3 gives an exponent of about 0.163.
  const float r = Clamp01(roundness);
  return SphereLike(size * 0.5f, 16, 0.08f + 0.92f * r * r);
}

Mesh MakeSphere(float radius, int segments) { return SphereLike(Vec3{radius}, segments, 1.0f); }

Mesh MakePlane(float size) {
  const float h = size * 0.5f;
  MeshData m;
  AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
  return MakeMesh(std::move(m));
}

}  // namespace ps::test
