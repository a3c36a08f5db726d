#include "engine/effects/effects_service.h"

#include "engine/core/guard.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"

namespace ps {

void EffectsService::Add(ParticleSystem& system) { systems_.emplace_back(system); }

void EffectsService::Add(TrailRenderer& trail) { trails_.emplace_back(trail); }

void EffectsService::Remove(ParticleSystem& system) {
  std::erase_if(systems_, [&](const Ref<ParticleSystem>& r) { return r.Is(&system) || !r; });
}

void EffectsService::Remove(TrailRenderer& trail) {
  std::erase_if(trails_, [&](const Ref<TrailRenderer>& r) { return r.Is(&trail) || !r; });
}

void EffectsService::Run(FramePhase phase) {
  if (phase != FramePhase::AfterLateUpdate) return;
  const float dt = world().time().delta;
  const double now = world().time().time;
  // A copy: a system may destroy objects or add systems while it runs.
  for (Ref<ParticleSystem> s : std::vector(systems_))
    if (s && s->isActiveAndEnabled()) Guarded("ParticleSystem", [&] { s->Simulate(dt); });
  // Sampling a trail only moves its points, so the list is walked in place: no copy of thousands of handles
  // under a money rain. A trail with nothing left to do leaves it until it wakes.
  std::erase_if(trails_, [&](const Ref<TrailRenderer>& ref) {
    TrailRenderer* t = ref.Get();
    if (!t) return true;
    if (!t->Rest(now) && t->isActiveAndEnabled()) Guarded("TrailRenderer", [&] { t->Sample(now); });
    if (!t->CanSleep()) return false;
    t->awake_ = false;
    return true;
  });
}

}  // namespace ps
