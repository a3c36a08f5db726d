#include "engine/render/shapes.h"

#include <array>
#include <cassert>
#include <map>
#include <utility>

namespace ps {

namespace {

// Triangles smaller than this (twice the area, squared, in m^4) carry no surface and are left out.
constexpr float kDegenerateArea2 = 1e-16f;
// Points of a profile or an outline closer than this (metres) are one point.
constexpr float kSamePoint = 1e-5f;

uint32_t AddVertex(MeshData& m, const Vec3& position, const Vec3& normal, const Vec4& color) {
  m.vertices.push_back({position, glm::normalize(normal), color, Vec2{0}});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so that it faces where its vertex normals point; the builders compute exact
// normals, so the winding follows from them instead of from each builder's bookkeeping.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vertex& va = m.vertices[a];
  const Vertex& vb = m.vertices[b];
  const Vertex& vc = m.vertices[c];
  const Vec3 g = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(g, g) < kDegenerateArea2) return;
  if (glm::dot(g, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

MeshData Finish(MeshData m) {
  m.ComputeBounds();
  return m;
}

// Coordinates across one side of a rounded box, from -half to +half: denser in the rounded strips, where
// steps of equal angle keep the bevel's shading even, and one span over the flat middle.
std::vector<float> RoundedBoxSteps(float half, float radius, int segments) {
  if (radius <= kSamePoint) return {-half, half};
  const float inner = half - radius;
  std::vector<float> steps;
  for (int i = segments; i >= 1; --i) steps.push_back(-inner - radius * std::tan(kPi / 4 * i / segments));
  steps.push_back(-inner);
  if (inner > kSamePoint) steps.push_back(inner);
  for (int i = 1; i <= segments; ++i) steps.push_back(inner + radius * std::tan(kPi / 4 * i / segments));
  return steps;
}

// Removes repeated consecutive points (and the closing repeat of a loop).
std::vector<Vec2> Clean(std::span<const Vec2> points, bool loop) {
  std::vector<Vec2> out;
  for (const Vec2& p : points)
    if (out.empty() || glm::distance(out.back(), p) > kSamePoint) out.push_back(p);
  if (loop && out.size() > 1 && glm::distance(out.front(), out.back()) <= kSamePoint) out.pop_back();
  return out;
}

float SignedArea(std::span<const Vec2> outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

float Cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Ear clipping of a simple polygon with positive winding; returns triangles as corner indices.
std::vector<uint32_t> Triangulate(std::span<const Vec2> polygon) {
  std::vector<uint32_t> left(polygon.size());
  for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<uint32_t> out;
  size_t guard = left.size() * left.size() + 8;
  while (left.size() > 3 && guard-- > 0) {
    const size_t n = left.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const uint32_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
      const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (Cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (uint32_t k : left)
        if (k != ia && k != ib && k != ic && InTriangle(polygon[k], a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple polygon; what is left stays open
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

Vec2 OutwardNormal(const Vec2& from, const Vec2& to) {
  const Vec2 d = glm::normalize(to - from);
  return {d.y, -d.x};
}

bool Smooth(const Vec2& n0, const Vec2& n1, float limitDegrees) {
  return glm::dot(n0, n1) > std::cos(limitDegrees * kDegToRad);
}

// Quarter arc of points around centre from angle a0 to a1 (radians), steps segments.
void Arc(std::vector<Vec2>& out, const Vec2& centre, float radius, float a0, float a1, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(centre + radius * Vec2{std::cos(a), std::sin(a)});
  }
}

}  // namespace

namespace {

// A box with one flat bevel along each edge: each face's flat middle, one quad along each edge between the
// rims of its two faces and one triangle at each corner, 44 triangles in all. The rims keep their faces'
// normals, so the light turns across a bevel as it would round a rounded edge.
MeshData BevelledBox(const Vec3& half, const Vec3& inner, Color color) {
  MeshData m;
  m.name = "RoundedBox";
  // rim[axis][side][side along the next axis][side along the one after]: a corner of a face's flat middle.
  uint32_t rim[3][2][2][2];
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      for (int su = 0; su < 2; ++su)
        for (int sv = 0; sv < 2; ++sv) {
          const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
          Vec3 p{0}, n{0};
          p[axis] = side ? half[axis] : -half[axis];
          p[ua] = su ? inner[ua] : -inner[ua];
          p[va] = sv ? inner[va] : -inner[va];
          n[axis] = side ? 1.0f : -1.0f;
          rim[axis][side][su][sv] = static_cast<uint32_t>(m.vertices.size());
          AddVertex(m, p, n, color.ToVec4());
        }
  // The rim corner of face `axis` towards the box corner whose sides are s.
  const auto at = [&rim](int axis, const std::array<int, 3>& s) {
    return rim[axis][s[static_cast<size_t>(axis)]][s[static_cast<size_t>((axis + 1) % 3)]]
              [s[static_cast<size_t>((axis + 2) % 3)]];
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      AddQuad(m, rim[axis][side][0][0], rim[axis][side][1][0], rim[axis][side][1][1], rim[axis][side][0][1]);
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (int sa = 0; sa < 2; ++sa)
      for (int sb = 0; sb < 2; ++sb) {
        std::array<int, 3> near{}, far{};
        near[static_cast<size_t>(a)] = far[static_cast<size_t>(a)] = sa;
        near[static_cast<size_t>(b)] = far[static_cast<size_t>(b)] = sb;
        near[static_cast<size_t>(c)] = 0;
        far[static_cast<size_t>(c)] = 1;
        AddQuad(m, at(a, near), at(a, far), at(b, far), at(b, near));
      }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const std::array<int, 3> s{corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
    AddTriangle(m, at(0, s), at(1, s), at(2, s));
  }
  return Finish(std::move(m));
}

}  // namespace

MeshData RoundedBox(const Vec3& size, float radius, int segments, Color color) {
  assert(size.x > 0 && size.y > 0 && size.z > 0);
  segments = std::clamp(segments, 1, 8);
  const Vec3 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const Vec3 inner = half - Vec3{radius};
  if (segments == 1 && radius > kSamePoint) return BevelledBox(half, inner, color);
  const std::array<std::vector<float>, 3> steps = {RoundedBoxSteps(half.x, radius, segments),
                                                   RoundedBoxSteps(half.y, radius, segments),
                                                   RoundedBoxSteps(half.z, radius, segments)};
  MeshData m;
  m.name = "RoundedBox";
  for (int axis = 0; axis < 3; ++axis) {
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      const auto& us = steps[static_cast<size_t>(ua)];
      const auto& vs = steps[static_cast<size_t>(va)];
      const uint32_t base = static_cast<uint32_t>(m.vertices.size());
      for (float v : vs)
        for (float u : us) {
          Vec3 p{0};
          p[axis] = sign * half[axis];
          p[ua] = u;
          p[va] = v;
          const Vec3 core = glm::clamp(p, -inner, inner);
          const Vec3 d = p - core;
          Vec3 n{0};
          n[axis] = sign;
          if (glm::dot(d, d) > kSamePoint * kSamePoint) n = glm::normalize(d);
          AddVertex(m, core + n * radius, n, color.ToVec4());
        }
      const uint32_t row = static_cast<uint32_t>(us.size());
      for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < row; ++i) {
          const uint32_t a = base + j * row + i;
          AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
    }
  }
  return Finish(std::move(m));
}

MeshData Lathe(std::span<const Vec2> profileIn, int segments, bool closed, Color color) {
  segments = std::max(segments, 3);
  const std::vector<Vec2> profile = Clean(profileIn, closed);
  MeshData m;
  m.name = "Lathe";
  const size_t n = profile.size();
  if (n < 2) return m;
  const size_t spans = closed ? n : n - 1;
  std::vector<Vec2> spanNormal(spans);
  for (size_t k = 0; k < spans; ++k) spanNormal[k] = OutwardNormal(profile[k], profile[(k + 1) % n]);

  // The normal of point k as seen from span s: shared with the neighbouring span where the profile bends
  // gently, the span's own where it turns a corner.
  const auto pointNormal = [&](size_t k, size_t s) {
    const bool hasPrev = closed || k > 0;
    const bool hasNext = closed || k + 1 < n;
    Vec2 normal = spanNormal[s];
    if (hasPrev && hasNext) {
      const Vec2 prev = spanNormal[(k + spans - 1) % spans];
      const Vec2 next = spanNormal[k % spans];
      if (Smooth(prev, next, kLatheSmoothDegrees)) normal = glm::normalize(prev + next);
    }
    if (profile[k].x <= kSamePoint && std::fabs(normal.y) > 0.5f) normal = {0, normal.y > 0 ? 1.0f : -1.0f};
    return normal;
  };

  for (size_t s = 0; s < spans; ++s) {
    const size_t k0 = s, k1 = (s + 1) % n;
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t k : {k0, k1}) {
      const Vec2 p = profile[k];
      const Vec2 pn = pointNormal(k, s);
      for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), sn = -std::sin(phi);
        AddVertex(m, {p.x * c, p.y, p.x * sn}, {pn.x * c, pn.y, pn.x * sn}, color.ToVec4());
      }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
      AddQuad(m, base + j, base + j + 1, base + row + j + 1, base + row + j);
  }
  return Finish(std::move(m));
}

MeshData Capsule(float radius, float height, int segments, int rings, Color color) {
  rings = std::max(rings, 1);
  height = std::max(height, 2 * radius);
  const float core = height * 0.5f - radius;
  std::vector<Vec2> profile;
  Arc(profile, {0, -core}, radius, -kPi / 2, 0, rings);
  Arc(profile, {0, core}, radius, 0, kPi / 2, rings);
  MeshData m = Lathe(profile, segments, false, color);
  m.name = "Capsule";
  return m;
}

MeshData UvSphere(float radius, int segments, int rings, Color color) {
  std::vector<Vec2> profile;
  Arc(profile, {0, 0}, radius, -kPi / 2, kPi / 2, std::max(rings, 2));
  MeshData m = Lathe(profile, segments, false, color);
  m.name = "UvSphere";
  return m;
}

MeshData Cylinder(float radius, float topRadius, float height, int segments, float bevel, int bevelSegments,
                  Color color) {
  const float h = height * 0.5f;
  bevel = std::clamp(bevel, 0.0f, h);
  const float bottomBevel = std::min(bevel, radius);
  const float topBevel = std::min(bevel, topRadius);
  bevelSegments = std::max(bevelSegments, 1);
  std::vector<Vec2> profile{{0, -h}};
  if (bottomBevel > kSamePoint)
    Arc(profile, {radius - bottomBevel, -h + bottomBevel}, bottomBevel, -kPi / 2, 0, bevelSegments);
  else
    profile.push_back({radius, -h});
  if (topBevel > kSamePoint)
    Arc(profile, {topRadius - topBevel, h - topBevel}, topBevel, 0, kPi / 2, bevelSegments);
  else
    profile.push_back({topRadius, h});
  profile.push_back({0, h});
  MeshData m = Lathe(profile, segments, false, color);
  m.name = topRadius <= kSamePoint ? "Cone" : "Cylinder";
  return m;
}

MeshData Torus(float radius, float tube, int segments, int sides, Color color) {
  std::vector<Vec2> profile;
  Arc(profile, {radius, 0}, tube, 0, 2 * kPi, std::max(sides, 3));
  MeshData m = Lathe(profile, segments, true, color);
  m.name = "Torus";
  return m;
}

MeshData IcoSphere(float radius, int subdivisions, Color color) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                 4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                 6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  for (Vec3& p : points) p = glm::normalize(p);
  for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    const auto middle = [&](uint32_t a, uint32_t b) {
      const auto key = std::minmax(a, b);
      if (auto it = middles.find(key); it != middles.end()) return it->second;
      points.push_back(glm::normalize(points[a] + points[b]));
      return middles[key] = static_cast<uint32_t>(points.size() - 1);
    };
    std::vector<uint32_t> finer;
    for (size_t f = 0; f < faces.size(); f += 3) {
      const uint32_t a = faces[f], b = faces[f + 1], c = faces[f + 2];
      const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    faces = std::move(finer);
  }
  MeshData m;
  m.name = "IcoSphere";
  for (const Vec3& p : points) AddVertex(m, p * radius, p, color.ToVec4());
  for (size_t f = 0; f < faces.size(); f += 3) AddTriangle(m, faces[f], faces[f + 1], faces[f + 2]);
  return Finish(std::move(m));
}

namespace {

// An outline ready to extrude: positive winding, with the outward normal of each edge and, at each
// corner, the bisector of its two edges and whether it is shaded smooth.
struct PreparedOutline {
  std::vector<Vec2> points, edgeNormal, miter;
  std::vector<bool> smooth;

  explicit PreparedOutline(std::span<const Vec2> outline) : points(Clean(outline, true)) {
    const size_t n = points.size();
    if (n < 3) return;
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
    for (size_t i = 0; i < n; ++i) edgeNormal.push_back(OutwardNormal(points[i], points[(i + 1) % n]));
    for (size_t i = 0; i < n; ++i) {
      const Vec2 prev = edgeNormal[(i + n - 1) % n], next = edgeNormal[i];
      const Vec2 sum = prev + next;  // nothing where the outline turns straight back on itself
      miter.push_back(glm::dot(sum, sum) > 1e-12f ? glm::normalize(sum) : next);
      smooth.push_back(Smooth(prev, next, kExtrusionSmoothDegrees));
    }
  }
  size_t size() const { return points.size(); }
  // Corner i moved inwards by depth metres, along the bisector so that both edges move by depth.
  Vec2 Inset(size_t i, float depth) const {
    return points[i] - miter[i] * (depth / std::max(glm::dot(miter[i], edgeNormal[i]), 0.25f));
  }
};

// One ring of an extrusion's side: how far it is inset, its height, and its normal as
// across * outward + up * (0, 1, 0).
struct SideRing {
  float inset, y, across, up;
};

// The straight wall, then the quarter round of the bevel up to the top face.
std::vector<SideRing> SideRings(float height, float bevel, int bevelSegments) {
  std::vector<SideRing> rings{{0, 0, 1, 0}};
  for (int k = 0; k <= bevelSegments; ++k) {
    const float a = kPi / 2 * static_cast<float>(k) / static_cast<float>(std::max(bevelSegments, 1));
    rings.push_back({bevel * (1 - std::cos(a)), height - bevel + bevel * std::sin(a), std::cos(a), std::sin(a)});
  }
  return rings;
}

// Each edge gets its own strip of vertices, so that sharp corners keep a hard edge.
void AddSides(MeshData& m, const PreparedOutline& o, const std::vector<SideRing>& rings, const Vec4& color) {
  for (size_t i = 0; i < o.size(); ++i) {
    const size_t j = (i + 1) % o.size();
    const Vec2 n0 = o.smooth[i] ? o.miter[i] : o.edgeNormal[i];
    const Vec2 n1 = o.smooth[j] ? o.miter[j] : o.edgeNormal[i];
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const SideRing& r : rings) {
      const Vec2 p0 = o.Inset(i, r.inset), p1 = o.Inset(j, r.inset);
      AddVertex(m, {p0.x, r.y, p0.y}, {n0.x * r.across, r.up, n0.y * r.across}, color);
      AddVertex(m, {p1.x, r.y, p1.y}, {n1.x * r.across, r.up, n1.y * r.across}, color);
    }
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
      AddQuad(m, base + 2 * r, base + 2 * r + 1, base + 2 * r + 3, base + 2 * r + 2);
  }
}

// The bottom face at y = 0 and the top face, inset by the bevel, at y = height.
void AddCaps(MeshData& m, const PreparedOutline& o, float height, float bevel, const Vec4& color) {
  const std::vector<uint32_t> cap = Triangulate(o.points);
  for (const float y : {0.0f, height}) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < o.size(); ++i) {
      const Vec2 p = y > 0 ? o.Inset(i, bevel) : o.points[i];
      AddVertex(m, {p.x, y, p.y}, {0, y > 0 ? 1.0f : -1.0f, 0}, color);
    }
    for (size_t t = 0; t < cap.size(); t += 3) AddTriangle(m, base + cap[t], base + cap[t + 1], base + cap[t + 2]);
  }
}

}  // namespace

MeshData Extrusion(std::span<const Vec2> outline, float height, float bevel, int bevelSegments, Color color) {
  MeshData m;
  m.name = "Extrusion";
  const PreparedOutline prepared(outline);
  if (prepared.size() < 3 || height <= 0) return m;
  bevel = std::clamp(bevel, 0.0f, height * 0.95f);
  bevelSegments = bevel > 0 ? std::max(bevelSegments, 1) : 0;
  AddSides(m, prepared, SideRings(height, bevel, bevelSegments), color.ToVec4());
  AddCaps(m, prepared, height, bevel, color.ToVec4());
  return Finish(std::move(m));
}

std::vector<Vec2> RoundedRectOutline(const Vec2& size, float radius, int cornerSegments) {
  const Vec2 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const Vec2 c = half - Vec2{radius};
  cornerSegments = std::max(cornerSegments, 1);
  std::vector<Vec2> out;
  Arc(out, {c.x, -c.y}, radius, -kPi / 2, 0, cornerSegments);
  Arc(out, {c.x, c.y}, radius, 0, kPi / 2, cornerSegments);
  Arc(out, {-c.x, c.y}, radius, kPi / 2, kPi, cornerSegments);
  Arc(out, {-c.x, -c.y}, radius, kPi, 3 * kPi / 2, cornerSegments);
  return out;
}

std::vector<Vec2> CircleOutline(float radius, int segments) {
  std::vector<Vec2> out;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(radius * Vec2{std::cos(a), std::sin(a)});
  }
  return out;
}

std::vector<Vec2> RoundCorners(std::span<const Vec2> outlineIn, float radius, int cornerSegments) {
  const std::vector<Vec2> outline = Clean(outlineIn, true);
  const size_t n = outline.size();
  std::vector<Vec2> out;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i], a = outline[(i + n - 1) % n], b = outline[(i + 1) % n];
    const Vec2 u = glm::normalize(a - p), v = glm::normalize(b - p);
    const float halfAngle = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f)) * 0.5f;
    if (halfAngle > kPi / 2 - 0.01f || halfAngle < 0.01f) {  // straight on, or a spike: nothing to round
      out.push_back(p);
      continue;
    }
    float reach = radius / std::tan(halfAngle);
    reach = std::min({reach, glm::distance(a, p) * 0.5f, glm::distance(b, p) * 0.5f});
    const float r = reach * std::tan(halfAngle);
    const Vec2 centre = p + glm::normalize(u + v) * (r / std::sin(halfAngle));
    const Vec2 t0 = p + u * reach - centre, t1 = p + v * reach - centre;
    const float a0 = std::atan2(t0.y, t0.x);
    float sweep = std::atan2(t1.y, t1.x) - a0;
    if (sweep > kPi) sweep -= 2 * kPi;
    if (sweep < -kPi) sweep += 2 * kPi;
    Arc(out, centre, r, a0, a0 + sweep, std::max(cornerSegments, 1));
  }
  return out;
}

MeshData RoundedPlane(const Vec2& size, float radius, int cornerSegments, Color color) {
  const std::vector<Vec2> outline = Clean(RoundedRectOutline(size, radius, cornerSegments), true);
  MeshData m;
  m.name = "RoundedPlane";
  const Vec3 up{0, 1, 0};
  for (const Vec2& p : outline) AddVertex(m, {p.x, 0, p.y}, up, color.ToVec4());
  // The outline is convex: a fan from its first point covers it with two triangles fewer than one from the
  // centre (a plain pad is two triangles). Floors are made of hundreds of these.
  const uint32_t n = static_cast<uint32_t>(outline.size());
  for (uint32_t i = 1; i + 1 < n; ++i) AddTriangle(m, 0, i, i + 1);
  return Finish(std::move(m));
}

MeshData RoundedFrame(const Vec2& size, float radius, float width, int cornerSegments, Color color) {
  width = std::clamp(width, 0.0f, std::min(size.x, size.y) * 0.5f);
  const std::vector<Vec2> outer = RoundedRectOutline(size, radius, cornerSegments);
  const std::vector<Vec2> inner = RoundedRectOutline(size - Vec2{2 * width}, radius - width, cornerSegments);
  MeshData m;
  m.name = "RoundedFrame";
  const Vec3 up{0, 1, 0};
  for (size_t i = 0; i < outer.size(); ++i) {
    AddVertex(m, {outer[i].x, 0, outer[i].y}, up, color.ToVec4());
    AddVertex(m, {inner[i].x, 0, inner[i].y}, up, color.ToVec4());
  }
  const uint32_t n = static_cast<uint32_t>(outer.size());
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % n;
    AddQuad(m, 2 * i, 2 * j, 2 * j + 1, 2 * i + 1);
  }
  return Finish(std::move(m));
}

void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform, Color tint) {
  const glm::mat3 linear(transform);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0;
  const uint32_t base = static_cast<uint32_t>(into.vertices.size());
  for (Vertex v : part.vertices) {
    v.position = Vec3(transform * Vec4(v.position, 1));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.color *= tint.ToVec4();
    into.vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
    if (mirrored)
      into.indices.insert(into.indices.end(), {a, c, b});
    else
      into.indices.insert(into.indices.end(), {a, b, c});
  }
  into.ComputeBounds();
}

MeshData Merge(std::span<const MeshPart> parts) {
  MeshData m;
  m.name = "Merged";
  for (const MeshPart& p : parts)
    if (p.mesh) AppendMesh(m, *p.mesh, p.transform, p.tint);
  return m;
}

void Paint(MeshData& mesh, Color color) {
  for (Vertex& v : mesh.vertices) v.color = color.ToVec4();
}

}  // namespace ps
