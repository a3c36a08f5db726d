/*
 * Compiles one mesh shader source into eight programs, told apart by their defines. SlotOf maps a
 * kind of draw to an index and DefinesOf turns the index back into defines, so the two must change
 * together. Build must succeed before a program from For can draw.
 */
#include "host/gl/mesh_programs.h"

#include "host/gl/shader_sources.h"

namespace ps {

namespace {

// Lit programs take slots 0..3 (texture bit 1, shadow bit 2), unlit 4 and 5, outlines 6 and 7.
constexpr size_t kUnlitSlot = 4;
constexpr size_t kOutlineSlot = 6;

size_t SlotOf(MeshPrograms::Pass pass, bool textured, bool shadowed) {
  const size_t texture = textured ? 1 : 0;
  switch (pass) {
    case MeshPrograms::Pass::Lit:
      // A textured, shadowed lit draw takes 1 + 2 = 3; the other passes ignore shadowed.
      return texture + (shadowed ? 2 : 0);
    case MeshPrograms::Pass::Unlit:
      return kUnlitSlot + texture;
    case MeshPrograms::Pass::Outline:
      return kOutlineSlot + texture;
  }
  return 0;
}

std::string DefinesOf(size_t slot, int shadowTaps) {
  std::string d = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
  // The untextured slots are even (0, 2, 4, 6), so odd means textured.
  if (slot % 2 == 1) d += "#define TEXTURED\n";
  if (slot < kUnlitSlot) d += "#define LIT\n";
  if (slot == 2 || slot == 3) d += "#define SHADOWED\n";
  if (slot >= kOutlineSlot) d += "#define OUTLINE\n";
  return d;
}

}  // namespace

bool MeshPrograms::Build(int shadowTaps, int textureUnit, int shadowUnit, std::string* error) {
  for (size_t slot = 0; slot < programs_.size(); ++slot) {
    ShaderProgram& p = programs_[slot];
    if (!p.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, DefinesOf(slot, shadowTaps), error))
      return false;
    // glUniform1i writes to the program in use, and the value stays with that program.
    p.Use();
    glUniform1i(p.Uniform("u_texture"), textureUnit);
    glUniform1i(p.Uniform("u_shadowMap"), shadowUnit);
  }
  glUseProgram(0);
  return true;
}

ShaderProgram& MeshPrograms::For(Pass pass, bool textured, bool shadowed) {
  return programs_[SlotOf(pass, textured, shadowed)];
}

}  // namespace ps
