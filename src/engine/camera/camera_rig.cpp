/*
 * Tracks the enabled virtual cameras and brains and runs them once a frame in a fixed order: drop
 * dead references, note raised priorities, place the cameras, pick the live one, step the brains.
 * Choosing after the priorities are noted lets a raise win its tie in the same frame, and placing
 * before the brains step gives them this frame's poses.
 */
#include "engine/camera/camera_rig.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"

namespace ps {

bool CameraRig::Usable(const VirtualCamera& camera) {
  // A camera whose object is being destroyed drops out at once, not at the end of the frame. A camera
  // component destroyed on its own drops out when it is disabled, at the end of that frame.
  return camera.isActiveAndEnabled() && !camera.gameObject().IsDestroyPending();
}

void CameraRig::Add(VirtualCamera& camera) {
  // Removing first keeps one entry per camera and moves a camera added again to the end.
  Remove(camera);
  camera.stamp_ = ++clock_;
  camera.seenPriority_ = camera.priority;
  cameras_.emplace_back(camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
  // Dead references are swept out along the way.
  std::erase_if(cameras_, [&](const Ref<VirtualCamera>& c) { return !c || c == &camera; });
}

void CameraRig::Add(CameraBrain& brain) {
  Remove(brain);
  brains_.emplace_back(brain);
}

void CameraRig::Remove(CameraBrain& brain) {
  std::erase_if(brains_, [&](const Ref<CameraBrain>& b) { return !b || b == &brain; });
}

VirtualCamera* CameraRig::Live() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c || !Usable(*c)) continue;
    // Of two cameras at priority 10 with stamps 3 and 5, the one with 5 wins. Stamps come from one
    // rising counter, so they don't tie.
    if (!best || c->priority > best->priority || (c->priority == best->priority && c->stamp_ > best->stamp_)) best = c;
  }
  return best;
}

void CameraRig::NoteRaisedPriorities() {
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c) continue;
    if (c->priority > c->seenPriority_) c->stamp_ = ++clock_;
    // Recorded on a drop too, so going from 10 to 5 and, in a later frame, back to 10 counts as a
    // raise.
    c->seenPriority_ = c->priority;
  }
}

void CameraRig::Run(FramePhase phase) {
  if (phase != FramePhase::AfterLateUpdate) return;
  std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return !c; });
  std::erase_if(brains_, [](const Ref<CameraBrain>& b) { return !b; });
  NoteRaisedPriorities();
  const float seconds = world().time().realDelta;
  // Cameras that aren't live are moved as well, so a switch finds them already following their
  // targets.
  for (const Ref<VirtualCamera>& ref : cameras_)
    if (VirtualCamera* c = ref.Get(); c && Usable(*c)) c->Track(seconds);
  VirtualCamera* live = Live();
  for (size_t i = 0; i < brains_.size(); ++i)
    if (CameraBrain* b = brains_[i].Get(); b && b->isActiveAndEnabled()) b->Step(live, seconds);
}

}  // namespace ps
