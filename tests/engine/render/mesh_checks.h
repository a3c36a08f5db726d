#pragma once
// Geometry checks shared by the shape, model and character tests: what a renderer would show as a hole,
// a black facet or an inside-out surface.
#include <string>

#include "engine/render/draw.h"

namespace ps::testing {

struct MeshReport {
  int triangles = 0;
  int badIndices = 0;       // indices past the vertex list
  int degenerate = 0;       // triangles without area
  int nonUnitNormals = 0;   // normals off unit length by more than 1e-3
  int facingAway = 0;       // triangles wound against the normals of all their vertices
  int nonFinite = 0;        // positions or normals with NaN or infinity
  double signedVolume = 0;  // cubic metres; positive when a closed surface faces outwards
  bool clean() const { return badIndices + degenerate + nonUnitNormals + facingAway + nonFinite == 0; }
  std::string Describe() const;
};

MeshReport Inspect(const MeshData& mesh);

}  // namespace ps::testing
