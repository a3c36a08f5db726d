#pragma once
// The state machine that an Animator runs: parameters the game sets, states that each play a clip, and the
// transitions between them. Loaded once from a controller asset and shared by every character that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace ps {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;  // also a trigger's starting value: false
};

// If and IfNot test a bool or a trigger (a trigger knows If alone); Greater and Less a float or an int;
// Equals and NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;  // compared with a float or an int parameter
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;   // playback factor, >= 0
  bool loop = true;  // the clip's own flag unless the asset says otherwise
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState: taken from whatever state plays (never into itself)
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float duration = 0.12f;                     // seconds of crossfade, >= 0
  bool hasExitTime = false;
  // Normalised time of the state (1 = one clip length) at which the transition may be taken. Below 1 on a
  // looping state it is offered once on every loop; otherwise from that time on.
  float exitTime = 1;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in file order
  int defaultState = 0;

  int FindState(std::string_view stateName) const;          // -1 when there is none
  int FindParameter(std::string_view parameterName) const;  // -1 when there is none
};

}  // namespace ps
