/*
 * Places a camera's object each time the rig calls Track, and reports the result through Pose.
 * Enabling joins the rig and makes the next placement a jump; after that the position closes in on
 * the target by damping.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_rig.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

namespace {
// -ln(5 %): the share of the gap left after `damping` seconds is e^-3, about 5 %.
constexpr float kDampingRate = 2.9957323f;
}  // namespace

CameraPose VirtualCamera::Pose() const {
  return {transform().position(), transform().rotation(), std::clamp(fieldOfView, 1.0f, 179.0f)};
}

void VirtualCamera::OnEnable() {
  // Otherwise a camera enabled again would drift in from where it was left.
  placed_ = false;
  world().Get<CameraRig>().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (CameraRig* rig = world().TryGet<CameraRig>()) rig->Remove(*this);
}

Vec3 VirtualCamera::Wanted() const {
  const Transform* target = follow.Get();
  return target ? target->position() + followOffset : transform().position();
}

void VirtualCamera::Track(float seconds) {
  const Vec3 wanted = Wanted();
  const Vec3 now = transform().position();
  // Exponential approach: the same damping whatever the frame rate.
  const float keep = !placed_ || damping <= 0 ? 0 : std::exp(-kDampingRate * seconds / damping);
  // With damping 0.5, a gap of 10 units shrinks to about 0.5 after half a second.
  const Vec3 position = wanted + (now - wanted) * keep;
  const Transform* target = lookAt.Get();
  const Vec3 toTarget = target ? target->position() - position : Vec3{0};
  // A target at the camera's own position gives no direction, so the fixed angles are used.
  const Quat rotation = glm::length(toTarget) > 1e-4f ? LookRotation(toTarget) : EulerDegrees(viewAngles);
  transform().SetPositionAndRotation(position, rotation);
  placed_ = true;
}

}  // namespace ps
