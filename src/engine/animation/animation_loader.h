#pragma once
// Reads clips and controllers from their text assets (JSON). Every error names the file and the key at fault,
// e.g. "controllers/staff.json: states[3].clip: no clip named \"Jog\"".
//
// A clip:
//   { "length": 0.7, "loop": true,
//     "joints": { "UpperArm.L": { "rotation": [[0, -40, 0, 0], [0.35, 40, 0, 0]] },
//                 "Hips": { "position": [[0, 0, 0, 0], [0.175, 0, 0.04, 0]] } },
//     "events": [{ "time": 0.2, "name": "Footstep" }] }
// Keys are [seconds, x, y, z]: Euler degrees for rotation, units for position, factors for scale.
//
// A controller:
//   { "defaultState": "Idle",
//     "parameters": [{ "name": "Land", "type": "trigger" }, { "name": "Speed", "type": "float", "default": 0 }],
//     "states": [{ "name": "Idle", "clip": "Idle", "speed": 1, "loop": true }],
//     "transitions": [{ "from": "*", "to": "Cheer", "duration": 0.1,
//                       "conditions": [{ "parameter": "Cheer", "mode": "if" }] },
//                     { "from": "Land", "to": "Idle", "exitTime": 0.9, "duration": 0.25 }] }
// "from": "*" is any state. Modes: if, ifNot, greater, less, equals, notEqual (with "threshold").
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace ps {

class AnimationLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds a clip by name for a controller; returns null when there is none.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

// fileName is only for messages. Both throw AnimationLoadError.
AnimationClip ParseAnimationClip(std::string_view text, const std::string& fileName, std::string clipName);
AnimatorController ParseAnimatorController(std::string_view text, const std::string& fileName,
                                           std::string controllerName, const ClipResolver& clips);

// Reads a whole file; throws AnimationLoadError naming the file when it cannot.
std::string ReadAnimationAsset(const std::string& path);

}  // namespace ps
