#pragma once
// GLSL ES 3.00 sources of the renderer's programs; the version line is added when they are compiled.
namespace ps::shaders {

// Lit and unlit meshes, instanced, and the inverted-hull outline pass: one source, compiled per pass with
// the defines MeshPrograms gives.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Particles, trails and world text.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Rounded boxes and distance-field text of the HUD.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The resolved frame to the screen: vignette and sRGB encoding; with COMPOSE, the HUD over the smaller world.
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

}  // namespace ps::shaders
