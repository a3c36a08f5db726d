#pragma once
// The game's particle looks, ready to add: go.AddComponent<ParticleSystem>(SparklePreset()). One-shot
// presets play when added and stop by themselves; looping ones run until stopped.
#include "engine/effects/particle_system.h"

namespace ps {

// Golden glints rising from a ring: a room or station is unlocked. One shot.
ParticleSettings SparklePreset();
// A soft white puff: something is picked up or put down. One shot.
ParticleSettings PuffPreset();
// Spinning paper rectangles in bright colours thrown up and fluttering down: a level-up. One shot.
ParticleSettings ConfettiPreset();
// Green notes and gold glints bursting out of a paid table. One shot.
ParticleSettings MoneyBurstPreset();
// Z letters drifting up and growing from a dozing worker. Looping.
ParticleSettings DozingPreset();

}  // namespace ps
