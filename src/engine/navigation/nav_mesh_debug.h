#pragma once
// The navigation mesh as a mesh the renderer can draw over the floor, for seeing where walkers can go.
#include "engine/core/math.h"
#include "engine/render/draw.h"

class dtNavMesh;

namespace ps {

// Every walkable triangle, lifted by `lift` m so that it shows above the floor, in one colour.
MeshData NavMeshTriangles(const dtNavMesh& mesh, Color color = Color(0.2f, 0.6f, 1.0f, 0.5f), float lift = 0.02f);

}  // namespace ps
