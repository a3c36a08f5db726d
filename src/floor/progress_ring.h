#pragma once
// The radial progress ring over a machine: a mesh whose material fills with "_Value" from 0 to 1. It is
// shown and hidden by switching its object.
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"

namespace ps {

void ShowRing(MeshRenderer* ring, bool shown);
void SetRingValue(MeshRenderer* ring, float value);
// Shows the ring and fills it over `seconds`, linearly; the ring hides itself when full.
void StartRing(MeshRenderer* ring, TweenRef& running, float seconds);
void KillRing(TweenRef& running);

}  // namespace ps
