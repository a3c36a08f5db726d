#pragma once
// Simple shapes for the renderer's tests and benchmark until the game has its own models: centred on the
// origin, counter-clockwise seen from outside.
#include "engine/render/draw.h"

namespace ps::test {

Mesh MakeBox(Vec3 size);
Mesh MakeRoundedBox(Vec3 size, float roundness);  // roundness 0 (box) .. 1 (ellipsoid)
Mesh MakeSphere(float radius, int segments);      // segments 3..64 rings
Mesh MakePlane(float size);                       // on y = 0, facing up

}  // namespace ps::test
