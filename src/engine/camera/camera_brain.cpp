/*
 * Moves the engine camera to the pose of the live virtual camera, which arrives through Step. A
 * change of live camera goes through Switch, which fixes the blend's length and starting pose;
 * later steps advance the time and mix towards the target's current pose. Everything shown passes
 * through Write, whose stored output is where the next blend begins.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera_rig.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

void CameraBrain::OnEnable() { world().Get<CameraRig>().Add(*this); }

void CameraBrain::OnDisable() {
  if (CameraRig* rig = world().TryGet<CameraRig>()) rig->Remove(*this);
}

void CameraBrain::SetBlend(VirtualCamera* from, VirtualCamera* to, float seconds) {
  // A second rule for the same pair replaces the first, so no two living rules tie.
  std::erase_if(rules_, [&](const BlendRule& r) {
    return r.anyFrom == !from && r.anyTo == !to && (!from || r.from == from) && (!to || r.to == to);
  });
  rules_.push_back({Ref<VirtualCamera>(from), Ref<VirtualCamera>(to), !from, !to, std::max(0.0f, seconds)});
}

float CameraBrain::BlendSeconds(const VirtualCamera* from, const VirtualCamera& to) const {
  int bestScore = 0;
  float seconds = defaultBlend;
  for (const BlendRule& r : rules_) {
    const bool fromMatches = r.anyFrom || (from && r.from == from);
    const bool toMatches = r.anyTo || r.to == &to;
    // A rule that named a camera now destroyed is skipped; its empty reference must not be taken
    // for "any".
    if (!fromMatches || !toMatches || (!r.anyFrom && !r.from) || (!r.anyTo && !r.to)) continue;
    // Both named scores 4, target only 3, source only 2, neither 1.
    const int score = 1 + (r.anyTo ? 0 : 2) + (r.anyFrom ? 0 : 1);
    if (score > bestScore) {
      bestScore = score;
      seconds = r.seconds;
    }
  }
  return seconds;
}

void CameraBrain::Switch(VirtualCamera* previous, VirtualCamera& next) {
  const float seconds = BlendSeconds(previous, next);
  // From the pose on show: a blend cut short starts the next one from its middle, frozen there.
  blendSource_ = blending_ ? nullptr : previous;
  blendFrom_ = output_;
  // The very first pose is cut to, as there is nothing on show to blend from.
  blending_ = hasOutput_ && seconds > 0;
  blendSeconds_ = seconds;
  blendElapsed_ = 0;
  active_ = &next;
}

void CameraBrain::Step(VirtualCamera* live, float seconds) {
  if (!live) {
    // Nothing to show: the camera stays where it is.
    active_ = nullptr;
    // The last output is kept, so a camera that turns up later is blended to from there.
    blending_ = false;
    return;
  }
  if (!active_.Is(live) || !active_) {
    Switch(active_.Get(), *live);
  } else if (blending_) {
    // Time isn't added on the frame of the switch, so a blend starts at share 0.
    blendElapsed_ += seconds;
  }
  const CameraPose target = live->Pose();
  if (blending_ && blendElapsed_ >= blendSeconds_) blending_ = false;
  if (!blending_) return Write(target);
  // Refreshed while the source lives; once it is gone, its last pose stays as the start.
  if (const VirtualCamera* source = blendSource_.Get()) blendFrom_ = source->Pose();
  Write(Mix(blendFrom_, target, Evaluate(blendEase, blendElapsed_ / blendSeconds_)));
}

void CameraBrain::Write(const CameraPose& pose) {
  output_ = pose;
  hasOutput_ = true;
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace ps
