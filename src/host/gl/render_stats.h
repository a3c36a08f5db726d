#pragma once
// What the last frame cost the GPU, counted by the renderer.
namespace ps {

struct RenderStats {
  int drawCalls = 0;        // every draw call of the frame, shadows and HUD included
  int triangles = 0;        // every triangle submitted, shadows included
  int shadowDrawCalls = 0;  // the part of drawCalls spent on the sun's depth map
  int shadowTriangles = 0;
  // Triangles of the still casters whose depths the sun's map took from its kept copy instead of drawing them:
  // not in triangles nor in shadowTriangles.
  int keptShadowTriangles = 0;
  int uiDrawCalls = 0;
  int meshInstances = 0;  // meshes drawn in the views, after culling
  int culled = 0;         // meshes left out of the views because they lay outside
};

}  // namespace ps
