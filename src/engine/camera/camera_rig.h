#pragma once
// Keeps the list of enabled virtual cameras and brains and, after LateUpdate, places every virtual camera,
// picks the live one and lets each brain move its engine camera there. Runs on real time, so that a menu
// that stops game time still moves the camera.
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"

namespace ps {

class VirtualCamera;
class CameraBrain;

class CameraRig final : public WorldService {
 public:
  explicit CameraRig(World& world) : WorldService(world) {}
  void Run(FramePhase phase) override;

  // The enabled camera with the highest priority, ties to the latest enabled or raised; nullptr if none.
  VirtualCamera* Live() const;
  const std::vector<Ref<VirtualCamera>>& cameras() const { return cameras_; }

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

 private:
  static bool Usable(const VirtualCamera& camera);
  void NoteRaisedPriorities();

  std::vector<Ref<VirtualCamera>> cameras_;  // in the order they were enabled
  std::vector<Ref<CameraBrain>> brains_;
  uint64_t clock_ = 0;
};

}  // namespace ps
