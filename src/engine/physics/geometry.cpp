#include "engine/physics/geometry.h"

#include <array>
#include <cassert>

namespace ps {

namespace {

// Cores closer than this are treated as touching: a normal cannot be taken from them.
constexpr float kCoreTouch = 1e-6f;
// A cast ends once the gap is this small (world units): well below what a player could see.
constexpr float kCastTolerance = 1e-4f;
// Root steps a cast may take; each is exact for the lower bound, so few are ever needed.
constexpr int kCastIterations = 48;
// Golden-section steps along a segment against a box: 0.618^40 of the segment length is far below a micron.
constexpr int kSegmentBoxIterations = 40;

Vec3 BoxLocal(const WorldShape& box, const Vec3& p) { return glm::conjugate(box.rotation) * (p - box.a); }

Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p) {
  const Vec3 local = glm::clamp(BoxLocal(box, p), -box.halfSize, box.halfSize);
  return box.a + box.rotation * local;
}

Vec3 AnyPerpendicular(const Vec3& v) {
  const Vec3 other = std::fabs(v.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 c = glm::cross(v, other);
  const float len = glm::length(c);
  return len > 0 ? c / len : Vec3{0, 1, 0};
}

// Closest points between segments p1q1 and p2q2 (either may be a point).
CoreContact SegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  constexpr float kEps = 1e-12f;
  if (a <= kEps && e <= kEps) {
    s = t = 0;
  } else if (a <= kEps) {
    t = Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  CoreContact out;
  out.onA = p1 + d1 * s;
  out.onB = p2 + d2 * t;
  out.distance = glm::length(out.onA - out.onB);
  return out;
}

// Closest points between a segment and a box: the distance along the segment is convex, so a golden-section
// search over the segment parameter finds its minimum. The search runs in the box's frame, where the box is
// an axis-aligned extent and each evaluation is a clamp.
CoreContact SegmentBox(const Vec3& p, const Vec3& q, const WorldShape& box) {
  const Vec3 from = BoxLocal(box, p), along = BoxLocal(box, q) - from;
  const auto pointAt = [&](float t) { return from + along * t; };
  const auto distanceAt = [&](float t) {
    const Vec3 x = pointAt(t);
    return glm::length(x - glm::clamp(x, -box.halfSize, box.halfSize));
  };
  constexpr float kInvPhi = 0.6180339887f;
  const float length = glm::length(along);
  float lo = 0, hi = 1;
  float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
  float f1 = distanceAt(x1), f2 = distanceAt(x2);
  for (int i = 0; i < kSegmentBoxIterations && length * (hi - lo) > 1e-7f; ++i) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kInvPhi * (hi - lo), f1 = distanceAt(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kInvPhi * (hi - lo), f2 = distanceAt(x2);
    }
  }
  float best = 0.5f * (lo + hi);
  float bestDistance = distanceAt(best);
  // The ends are candidates too: the search brackets the minimum but never evaluates 0 or 1 exactly.
  for (float end : {0.0f, 1.0f})
    if (const float d = distanceAt(end); d < bestDistance) best = end, bestDistance = d;
  const Vec3 local = pointAt(best);
  CoreContact out;
  out.onA = p + (q - p) * best;
  out.onB = box.a + box.rotation * glm::clamp(local, -box.halfSize, box.halfSize);
  out.distance = bestDistance;
  return out;
}

// Separating-axis test of two boxes; returns the smallest overlap and its axis (from b towards a).
Penetration BoxBox(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  const Vec3 between = a.a - b.a;
  std::array<Vec3, 15> axes;
  for (int i = 0; i < 3; ++i) axes[i] = ra[i], axes[3 + i] = rb[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[6 + i * 3 + j] = glm::cross(ra[i], rb[j]);
  Penetration best;
  best.depth = std::numeric_limits<float>::max();
  for (Vec3 axis : axes) {
    const float len = glm::length(axis);
    if (len < 1e-5f) continue;  // parallel edges: their face axes already cover this direction
    axis /= len;
    float extentA = 0, extentB = 0;
    for (int i = 0; i < 3; ++i) {
      extentA += a.halfSize[i] * std::fabs(glm::dot(ra[i], axis));
      extentB += b.halfSize[i] * std::fabs(glm::dot(rb[i], axis));
    }
    const float along = glm::dot(between, axis);
    const float overlap = extentA + extentB - std::fabs(along);
    if (overlap < best.depth) {
      best.depth = overlap;
      best.normal = along >= 0 ? axis : -axis;
    }
  }
  best.point = ClosestPointOnBox(b, a.a);
  return best;
}

// A segment core inside a box: push out through the face that needs the shortest move.
Penetration SegmentInsideBox(const WorldShape& mover, const WorldShape& box) {
  const Vec3 p = BoxLocal(box, mover.a), q = BoxLocal(box, mover.b);
  Penetration best;
  best.depth = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.0f, -1.0f}) {
      const float deepest = std::min(p[axis] * side, q[axis] * side);
      const float depth = box.halfSize[axis] - deepest + mover.radius;
      if (depth >= best.depth) continue;
      Vec3 n{0, 0, 0};
      n[axis] = side;
      best.depth = depth;
      best.normal = box.rotation * n;
    }
  const Vec3 mid = 0.5f * (mover.a + mover.b);
  best.point = mid + best.normal * (best.depth - mover.radius);
  return best;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vec3& centre, float r) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.a = s.b = centre;
  s.radius = std::max(0.0f, r);
  return s;
}

WorldShape WorldShape::Capsule(const Vec3& p, const Vec3& q, float r) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.a = p;
  s.b = q;
  s.radius = std::max(0.0f, r);
  return s;
}

WorldShape WorldShape::Box(const Vec3& centre, const Quat& rot, const Vec3& half) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.a = s.b = centre;
  s.rotation = rot;
  s.halfSize = glm::max(half, Vec3(0));
  return s;
}

Aabb WorldShape::Bounds() const {
  if (kind == ShapeKind::Box) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Vec3 extent{0, 0, 0};
    for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * halfSize[i];
    return {a - extent, a + extent};
  }
  return {glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius)};
}

WorldShape WorldShape::Translated(const Vec3& by) const {
  WorldShape s = *this;
  s.a += by;
  s.b += by;
  return s;
}

Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 d = b - a;
  const float len2 = glm::dot(d, d);
  if (len2 <= 1e-12f) return a;
  return a + d * Clamp01(glm::dot(p - a, d) / len2);
}

CoreContact ClosestCores(const WorldShape& a, const WorldShape& b) {
  if (b.kind == ShapeKind::Box) {
    assert(a.kind != ShapeKind::Box);
    return SegmentBox(a.a, a.b, b);
  }
  if (a.kind == ShapeKind::Box) {
    CoreContact c = SegmentBox(b.a, b.b, a);
    std::swap(c.onA, c.onB);
    return c;
  }
  return SegmentSegment(a.a, a.b, b.a, b.b);
}

Penetration Penetrate(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b);
  if (a.kind == ShapeKind::Box) {
    Penetration p = Penetrate(b, a);
    p.point -= p.normal * p.depth;
    p.normal = -p.normal;
    return p;
  }
  const CoreContact c = ClosestCores(a, b);
  Penetration out;
  if (c.distance > kCoreTouch) {
    out.normal = (c.onA - c.onB) / c.distance;
    out.depth = a.radius + b.radius - c.distance;
    out.point = c.onB + out.normal * b.radius;
    return out;
  }
  if (b.kind == ShapeKind::Box) return SegmentInsideBox(a, b);
  // Crossing cores: any direction across both axes frees them.
  const Vec3 crossed = glm::cross(a.b - a.a, b.b - b.a);
  const float len = glm::length(crossed);
  out.normal = len > 1e-6f ? crossed / len : AnyPerpendicular(a.b - a.a + b.b - b.a);
  out.depth = a.radius + b.radius;
  out.point = c.onB + out.normal * b.radius;
  return out;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b).depth >= 0;
  return ClosestCores(a, b).distance <= a.radius + b.radius;
}

CastResult Cast(const WorldShape& mover, const Vec3& motion, const WorldShape& b, StartInside inside) {
  assert(mover.kind != ShapeKind::Box);
  const float contact = mover.radius + b.radius;
  CastResult out;
  float t = 0;
  Vec3 n{0, 1, 0};
  for (int i = 0; i < kCastIterations; ++i) {
    const CoreContact c = ClosestCores(mover.Translated(motion * t), b);
    const float gap = c.distance - contact;
    if (gap <= 0 && t == 0) {
      if (inside == StartInside::Pass) return out;
      // Moving out of the overlap is free; moving further in is blocked at once.
      const Penetration p = Penetrate(mover, b);
      if (glm::dot(motion, p.normal) >= 0) return out;
      out.hit = true;
      out.normal = p.normal;
      out.point = p.point;
      return out;
    }
    // Cores that meet (a ray reaching a box) keep the normal of the step before.
    if (c.distance > kCoreTouch) n = (c.onA - c.onB) / c.distance;
    // The gap is convex in t: once it stops shrinking it never shrinks again, and its tangent never
    // overestimates the time to contact. A mover leaving a surface it touches is free to go.
    const float closing = -glm::dot(motion, n);
    if (closing <= 1e-9f) return out;
    if (gap < kCastTolerance) {
      out.hit = true;
      out.fraction = t;
      out.normal = n;
      out.point = c.onB + n * b.radius;
      return out;
    }
    t += gap / closing;
    if (t > 1) return out;
  }
  return out;
}

}  // namespace ps
