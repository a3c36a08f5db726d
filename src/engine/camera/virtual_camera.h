#pragma once
// A place the main camera can be: a pose that follows a target with damping and looks down at a fixed angle
// or at a target. Many may exist; the camera rig shows the enabled one with the highest priority (ties go to
// the one enabled or raised last) and the CameraBrain blends between them.
#include <cstdint>

#include "engine/camera/camera_pose.h"
#include "engine/scene/component.h"

namespace ps {

class VirtualCamera final : public Component {
 public:
  int priority = 10;
  // When set, the camera stays followOffset away from it; otherwise it stands where its object stands.
  Ref<Transform> follow;
  Vec3 followOffset{0, 12, -10};  // world units from the follow target
  // Euler degrees of the view when nothing is looked at; x = 50 looks down at 50 degrees.
  Vec3 viewAngles{50, 0, 0};
  // When set, the camera turns to face it instead.
  Ref<Transform> lookAt;
  float fieldOfView = 40;  // vertical, degrees, 1..179
  // Seconds to close 95 % of the way to a moved follow target; 0 follows rigidly.
  float damping = 0.5f;

  // The pose this frame, as the rig last placed it.
  CameraPose Pose() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraRig;
  // Moves the object towards where it should be, `seconds` of real time later.
  void Track(float seconds);
  Vec3 Wanted() const;

  bool placed_ = false;  // whether Track has run since it was enabled
  uint64_t stamp_ = 0;   // when it was last enabled or raised; the latest wins a tie
  int seenPriority_ = 0;
};

}  // namespace ps
