#pragma once
// A motion: curves per joint over a length of time, and named events along it.
//
// Clips are relative to the figure's rest pose: a rotation curve holds Euler degrees (applied z, then x, then
// y, as EulerDegrees) that turn the joint after its rest rotation; a position curve holds units added to the
// rest position; a scale curve holds factors on the rest scale. A figure stands facing +z with +y up and its
// right side towards +x (Transform::right()); so a negative x turn swings a hanging arm or leg forwards, a
// positive x turn bends a knee back or nods the head forwards, and a positive z turn lifts the right arm out.
#include <span>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/pose.h"

namespace ps {

struct JointTrack {
  // A joint's name under the character's root ("UpperArm.L"), or a path of names separated by '/'.
  std::string joint;
  Vec3Curve rotation;  // Euler degrees; empty: the clip leaves the rotation at rest
  Vec3Curve position;  // units; empty: at rest
  Vec3Curve scale;     // factors; empty: at rest
};

struct AnimationEvent {
  float time = 0;  // seconds from the start, 0..length
  std::string name;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;   // seconds, > 0
  bool loop = false;  // whether the curves wrap: the end flows into the start
  std::vector<JointTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Where a state's clock (seconds, any value >= 0) stands on the clip: wrapped when looping, else held at the end.
  float ClipTime(float stateTime, bool looping) const;
  // Writes the offsets of the clip at clipTime into pose[slotOfTrack[i]] for each track i; a slot of -1 skips
  // the track. Other slots keep what they hold. Does not allocate.
  void Sample(float clipTime, std::span<const int> slotOfTrack, std::span<JointPose> pose) const;
};

}  // namespace ps
