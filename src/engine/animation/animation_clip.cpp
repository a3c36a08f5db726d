/*
 * Maps a state's clock to a time on the clip, then writes each track's offsets at that time into
 * the slot the caller assigned to it.
 */
#include "engine/animation/animation_clip.h"

#include <cassert>
#include <cmath>

namespace ps {

float AnimationClip::ClipTime(float stateTime, bool looping) const {
  if (!looping) return std::clamp(stateTime, 0.0f, length);
  const float t = std::fmod(stateTime, length);
  // fmod keeps the sign of the clock: -0.25 on a 1 second clip becomes 0.75.
  return t < 0 ? t + length : t;
}

void AnimationClip::Sample(float clipTime, std::span<const int> slotOfTrack, std::span<JointPose> pose) const {
  assert(slotOfTrack.size() == tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int slot = slotOfTrack[i];
    if (slot < 0) continue;
    const JointTrack& track = tracks[i];
    JointPose& out = pose[static_cast<size_t>(slot)];
    // An empty curve writes the neutral offset, so nothing from an earlier sample stays in the
    // slot.
    out.rotation = track.rotation.empty() ? Quat{1, 0, 0, 0} : EulerDegrees(track.rotation.Sample(clipTime));
    out.position = track.position.empty() ? Vec3{0} : track.position.Sample(clipTime);
    out.scale = track.scale.empty() ? Vec3{1} : track.scale.Sample(clipTime);
  }
}

}  // namespace ps
