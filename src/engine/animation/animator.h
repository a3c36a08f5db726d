#pragma once
// Plays a controller's state machine on a character: every frame it moves the current state's clock, fires
// the clip's events, takes the first transition whose conditions hold, and poses the joints, crossfading
// from the state it left. Put it on the character's root; the joints are found by name below it.
//
// The state being played or faded into is the current one: right after Play("Run"), IsInState("Run") holds.
// A deactivated object's animator stands still and keeps its state; it goes on where it stopped.
// Clips are made for a figure whose right side is towards +x; a figure built the other way round (its
// UpperArm.R at -x) gets every motion reflected, so that both kinds move alike.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/scene/game_object.h"

namespace ps {

class Animator : public Component {
 public:
  // Every change of state is blended over this long unless a transition or CrossFade says otherwise.
  static constexpr float kDefaultCrossFadeSeconds = 0.12f;

  float speed = 1;  // factor on scaled frame time, >= 0 (0 freezes the pose)
  // Whether a set piece lets the motion move the character's root; stored for it, the clips carry no root motion.
  bool applyRootMotion = false;
  // Called with each clip event after the object's components got it as a message.
  std::function<void(std::string_view name)> onEvent;

  // Starts the controller's default state at once, with its parameters at their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads (once per world) the controller asset of that name through the AnimationService.
  void SetController(std::string_view controllerName);
  const AnimatorController* controller() const { return controller_.get(); }

  // Both leave a state that is already current alone; an unknown name is a logged warning.
  void Play(std::string_view state) { CrossFade(state, kDefaultCrossFadeSeconds); }
  void CrossFade(std::string_view state, float seconds);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int32_t value);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also whether a trigger is set
  int32_t GetInteger(std::string_view name) const;

  bool IsInState(std::string_view state) const;
  std::string_view CurrentStateName() const;  // empty without a controller
  // Clip lengths played in the current state: 2.25 is a quarter into its third loop.
  float normalizedTime() const;
  bool IsInTransition() const { return fading_; }
  // Share of the current state in the pose, 0..1; 1 outside a transition.
  float blendWeight() const;

  // Finds the joints again (the figure was rebuilt); the old ones are put back at rest first.
  void Rebind();

  // Moves the state machine by deltaSeconds of game time and, unless `pose` is false, poses the joints. The
  // AnimationService calls it each frame, posing only the figures that may be seen; tests may call it directly.
  // Unposed, the clocks, events and transitions go on all the same and the joints keep their last pose.
  void Advance(float deltaSeconds, bool pose = true);

  void Awake() override;

 private:
  struct Joint {
    std::string name;
    Ref<Transform> transform;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 restScale{1};
    bool movesPosition = false;  // some clip of the controller moves it; otherwise it is left to others
    bool movesScale = false;
    bool top = false;  // no other joint of the figure lies above it: posing marks its subtree moved
  };
  struct Playback {
    int state = -1;
    float time = 0;  // seconds of clip time in this state, scaled by the state's speed
  };
  struct ParameterValue {
    float f = 0;
    int32_t i = 0;
    bool b = false;  // a bool's value, or whether a trigger is set
  };

  void Bind();
  bool IsMirrored();
  int JointSlot(const std::string& name);
  void StartFade(int state, float seconds);
  // Moves the current state's clock (and the fade) by step seconds; returns where the clock stood before.
  float MoveClocks(float step);
  // False when a handler ended this animator.
  bool FireEvents(const AnimatorState& state, float from, float to, const Ref<Animator>& self);
  void TakeTransition(float fromNormalized, float toNormalized);
  bool Holds(const AnimatorTransition& t, float fromNormalized, float toNormalized) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void SamplePose();
  void ApplyPose();
  const AnimatorState& StateAt(int index) const { return controller_->states[static_cast<size_t>(index)]; }
  int Parameter(std::string_view name, ParameterType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> values_;
  Playback current_;
  Playback previous_;  // the state faded out of, unless the fade starts from a frozen pose
  bool fading_ = false;
  bool fadeFromSnapshot_ = false;  // a fade broke into another one: it starts from the pose then shown
  float fadeElapsed_ = 0;          // seconds
  float fadeDuration_ = 0;         // seconds, > 0 while fading
  uint64_t changes_ = 0;           // grows on each change of state, so an event handler's change is noticed

  bool bindPending_ = true;
  // The figure has its right side towards -x: clips, made with the right side towards +x, play reflected so
  // that a lifted arm still goes out and not through the body.
  bool mirrored_ = false;
  std::vector<Joint> joints_;
  std::vector<std::vector<int>> stateSlots_;  // per state: the joint slot of each track of its clip
  std::vector<JointPose> pose_;               // current state
  std::vector<JointPose> fromPose_;           // the state faded out of, or the frozen pose
  std::vector<JointPose> output_;             // what the joints show
};

}  // namespace ps
