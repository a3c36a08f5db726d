#pragma once
// Moves every particle system and trail once a frame, after LateUpdate, so that they follow objects where
// the frame's behaviours and animations left them. Systems join when they wake and leave when destroyed;
// they are advanced in the order they joined.
#include <vector>

#include "engine/scene/world.h"

namespace ps {

class ParticleSystem;
class TrailRenderer;

class EffectsService final : public WorldService {
 public:
  explicit EffectsService(World& world) : WorldService(world) {}
  void Add(ParticleSystem& system);
  void Add(TrailRenderer& trail);
  void Remove(ParticleSystem& system);
  void Remove(TrailRenderer& trail);
  void Run(FramePhase phase) override;

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace ps
