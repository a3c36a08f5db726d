#pragma once
// Mesh builders for the game's low-poly look: every object is composed of rounded boxes, capsules, lathed
// profiles and extrusions whose bevelled edges catch the light. Each builder returns a closed or flat mesh
// centred as its comment says, with unit normals, counter-clockwise triangles seen from outside and every
// vertex painted in one linear colour. Merge combines placed parts into one mesh, one draw call.
#include <span>
#include <vector>

#include "engine/render/draw.h"

namespace ps {

// A box of size (metres, each > 0) centred on the origin whose edges and corners are rounded with radius
// (metres, 0 .. half the smallest side). segments (1..8) is the number of steps on each side of a rounded
// edge, so a full quarter round has 2 * segments steps; segments 1 is one flat bevel instead (44 triangles
// in all), shaded so that the light still turns across it as round a rounded edge.
MeshData RoundedBox(const Vec3& size, float radius, int segments = 2, Color color = {});

// A capsule standing on the y axis, centred on the origin: height (metres) is the whole length including
// the round ends, at least 2 * radius. segments (>= 3) around, rings (>= 1) on each round end.
MeshData Capsule(float radius, float height, int segments = 12, int rings = 4, Color color = {});

// A sphere centred on the origin from meridians (segments >= 3) and parallels (rings >= 2).
MeshData UvSphere(float radius, int segments = 16, int rings = 10, Color color = {});
// A sphere from a subdivided icosahedron (subdivisions 0..4: 20 * 4^n triangles); flat-looking when low.
MeshData IcoSphere(float radius, int subdivisions = 2, Color color = {});

// A cylinder on the y axis centred on the origin; topRadius 0 makes a cone. bevel (metres, 0 .. the
// smaller of radius and height / 2) rounds both rims with bevelSegments steps.
MeshData Cylinder(float radius, float topRadius, float height, int segments = 16, float bevel = 0,
                  int bevelSegments = 2, Color color = {});

// A ring about the y axis in the xz plane: radius to the centre of the tube, tube its radius (metres).
MeshData Torus(float radius, float tube, int segments = 24, int sides = 12, Color color = {});

// Revolves a profile about the y axis. Each point is (distance from the axis >= 0, height), in metres,
// listed from the bottom of the surface to its top, so that the outside lies to the right of the walk.
// A point on the axis closes the surface there. closed joins the last point back to the first (a torus).
// Profile corners sharper than kLatheSmoothDegrees get a hard edge; gentler ones are shaded smooth.
inline constexpr float kLatheSmoothDegrees = 40;
MeshData Lathe(std::span<const Vec2> profile, int segments = 16, bool closed = false, Color color = {});

// Extrudes a simple outline of (x, z) points (metres, either winding, no self-crossings) upwards from
// y = 0 to y = height. The top edge is rounded by bevel (metres, < height) in bevelSegments steps.
// Outline corners sharper than kExtrusionSmoothDegrees get a hard edge.
inline constexpr float kExtrusionSmoothDegrees = 35;
MeshData Extrusion(std::span<const Vec2> outline, float height, float bevel = 0, int bevelSegments = 2,
                   Color color = {});

// A flat one-sided plane at y = 0 facing +y, of size (x, z) metres with corners rounded by radius.
MeshData RoundedPlane(const Vec2& size, float radius, int cornerSegments = 4, Color color = {});
// A flat ring at y = 0 facing +y that follows a rounded rectangle: the outline of a floor pad.
MeshData RoundedFrame(const Vec2& size, float radius, float width, int cornerSegments = 4, Color color = {});

// Outlines for Extrusion, in (x, z) metres, counter-clockwise seen from above.
std::vector<Vec2> RoundedRectOutline(const Vec2& size, float radius, int cornerSegments = 4);
std::vector<Vec2> CircleOutline(float radius, int segments);
// Replaces each corner of a polygon by a round of radius (clipped to half of the shorter edge).
std::vector<Vec2> RoundCorners(std::span<const Vec2> outline, float radius, int cornerSegments = 3);

// One placed part of a merged mesh: its vertex colours are multiplied by tint.
struct MeshPart {
  const MeshData* mesh = nullptr;
  Mat4 transform{1};
  Color tint{};
};
// Appends a part, moving positions and normals by transform (mirrors keep their triangles facing out).
void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform = Mat4{1}, Color tint = {});
MeshData Merge(std::span<const MeshPart> parts);
// Paints every vertex one colour.
void Paint(MeshData& mesh, Color color);
inline int TriangleCount(const MeshData& mesh) { return static_cast<int>(mesh.indices.size() / 3); }

}  // namespace ps
