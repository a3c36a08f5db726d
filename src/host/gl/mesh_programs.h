#pragma once
// The mesh shader compiled once for each kind of draw: lit with or without the sun's shadows, unlit, and the
// inverted-hull outline, each with or without a texture. A draw picks its program instead of branching on
// uniforms: a software rasteriser runs both sides of every branch for its blocks of pixels, so a branch not
// taken costs as much as one taken.
#include <array>
#include <string>

#include "host/gl/shader_program.h"

namespace ps {

class MeshPrograms {
 public:
  enum class Pass { Lit, Unlit, Outline };

  // `shadowTaps` 4 or 8: the comparisons of the lit programs' shadow filter. Texture units: the material's
  // texture on `textureUnit`, the shadow map on `shadowUnit`.
  bool Build(int shadowTaps, int textureUnit, int shadowUnit, std::string* error);
  // `shadowed` counts for the lit pass alone.
  ShaderProgram& For(Pass pass, bool textured, bool shadowed);
  std::array<ShaderProgram, 8>& all() { return programs_; }

 private:
  std::array<ShaderProgram, 8> programs_;
};

}  // namespace ps
