#pragma once
// World-space shapes and the exact tests between them. Every shape is a convex core (a point, a segment or
// an oriented box) grown by a radius, so one closest-point routine serves spheres, capsules and boxes alike,
// and a cast is a root search on the distance between two cores.
#include "engine/core/math.h"

namespace ps {

struct Aabb {
  Vec3 min{0, 0, 0};  // world units
  Vec3 max{0, 0, 0};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Aabb Grown(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

enum class ShapeKind { Sphere, Capsule, Box };

// A shape placed in the world. Spheres have a == b; boxes have radius 0.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 a{0, 0, 0};            // sphere centre, capsule segment start, box centre
  Vec3 b{0, 0, 0};            // capsule segment end (equal to a for spheres and boxes)
  float radius = 0;           // >= 0, world units
  Quat rotation{1, 0, 0, 0};  // box orientation
  Vec3 halfSize{0, 0, 0};     // box half extents, >= 0

  static WorldShape Sphere(const Vec3& centre, float r);
  static WorldShape Capsule(const Vec3& p, const Vec3& q, float r);
  static WorldShape Box(const Vec3& centre, const Quat& rot, const Vec3& half);
  Aabb Bounds() const;
  WorldShape Translated(const Vec3& by) const;
};

// Closest points between the cores of two shapes (radii not subtracted).
struct CoreContact {
  float distance = 0;  // between the cores, >= 0
  Vec3 onA{0, 0, 0};   // closest point on A's core
  Vec3 onB{0, 0, 0};   // closest point on B's core
};

// The closest points between the cores of a and b. a must not be a box unless b is a point (sphere).
CoreContact ClosestCores(const WorldShape& a, const WorldShape& b);

// How far a must move along normal to stop touching b; depth <= 0 when apart.
struct Penetration {
  float depth = 0;       // world units; positive when overlapping
  Vec3 normal{0, 1, 0};  // unit, from b towards a
  Vec3 point{0, 0, 0};   // the contact point on b's surface
};
Penetration Penetrate(const WorldShape& a, const WorldShape& b);

// Exact overlap of any two shapes (touching counts).
bool Overlap(const WorldShape& a, const WorldShape& b);

// The first moment a moving shape touches b, moving by `motion` (a may not be a box).
struct CastResult {
  bool hit = false;
  float fraction = 0;    // 0..1 of the motion travelled before touching
  Vec3 normal{0, 1, 0};  // unit, from b towards the mover
  Vec3 point{0, 0, 0};   // on b's surface
};
// A shape the mover starts inside is passed through by a query (a ray leaves the collider it starts in) but
// blocks a body that would move deeper into it.
enum class StartInside { Pass, Block };
CastResult Cast(const WorldShape& mover, const Vec3& motion, const WorldShape& b,
                StartInside inside = StartInside::Pass);

Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);

}  // namespace ps
