/*
 * Runs one character's state machine and writes the result to its joints. Setting a controller
 * only resets the parameter values and the clocks; the joints are looked up on the next Advance,
 * because bindPending_ defers Bind until then. Advance then works in a fixed order: clocks, clip
 * events, at most one transition, and finally sampling and applying the pose. Event handlers run
 * in the middle of that and may change the state, swap the controller or destroy the component, so
 * changes_ and a weak reference to the animator are checked after them. Parameters, tracks and
 * poses are matched by index, so values_, stateSlots_ and the pose buffers must be rebuilt
 * together with what they mirror.
 */
#include "engine/animation/animator.h"

#include <cassert>
#include <cmath>

#include "engine/animation/animation_service.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace ps {

namespace {

// A state's clock is wound back by this many whole loops once it passes them, so that float time stays precise
// through a long shift without changing where the clip stands.
constexpr float kRewindLoops = 1024;
// One frame fires an event at most this many times, however far a fast clock jumps.
constexpr int kMaxEventLoopsPerFrame = 4;

// Depth first, and the root itself is not tested: with two objects of the same name, the first one
// met on the way down wins.
Transform* FindBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* t = FindBelow(*child, name)) return t;
  }
  return nullptr;
}

// A name with a slash is looked up as a path from the root, which can tell apart joints that share
// a name.
Transform* FindJoint(Transform& root, std::string_view path) {
  return path.find('/') != std::string_view::npos ? root.Find(path) : FindBelow(root, path);
}

}  // namespace

void Animator::Awake() { world().Get<AnimationService>().Register(*this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Must come before the new controller is bound, since Bind takes the joints' present pose as
  // their rest. While a bind is pending joints_ is empty and there is nothing to put back.
  if (!bindPending_) Rebind();
  controller_ = std::move(controller);
  values_.clear();
  current_ = previous_ = {};
  fading_ = fadeFromSnapshot_ = false;
  // Counted even if the new controller starts at the same state index, so that an Advance under
  // way stops using the old state.
  ++changes_;
  if (!controller_) return;
  assert(!controller_->states.empty());
  // values_ runs parallel to the controller's parameters: the index found for a name there is the
  // index here.
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  current_.state = controller_->defaultState;
  bindPending_ = true;
}

void Animator::SetController(std::string_view controllerName) {
  SetController(world().Get<AnimationService>().Controller(controllerName));
}

void Animator::CrossFade(std::string_view state, float seconds) {
  if (!controller_) {
    LogWarning("Animator on {}: no controller to play \"{}\"", gameObject().name(), state);
    return;
  }
  const int index = controller_->FindState(state);
  if (index < 0) {
    LogWarning("Animator on {}: controller {} has no state \"{}\"", gameObject().name(), controller_->name, state);
    return;
  }
  // During a fade the state being left is no longer current, so asking for it again starts a new
  // fade back to it.
  if (index != current_.state) StartFade(index, seconds);
}

void Animator::StartFade(int state, float seconds) {
  ++changes_;
  // Written as a negation so that a NaN duration also cuts straight over. This keeps fadeDuration_
  // above zero while fading, which blendWeight divides by.
  if (!(seconds > 0) || current_.state < 0) {
    current_ = {state, 0};
    fading_ = false;
    return;
  }
  // Breaking into a fade: the pose on screen is the only honest starting point. Before the joints are bound
  // nothing has been shown, so the state being left will do.
  fadeFromSnapshot_ = fading_ && !bindPending_;
  if (fadeFromSnapshot_) {
    fromPose_ = output_;
  } else {
    // The copy keeps the old state's clock, so its clip plays on from where it stood while it
    // fades out.
    previous_ = current_;
  }
  current_ = {state, 0};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
}

// ---- Parameters ------------------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, ParameterType type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  // A parameter of another type counts as unknown: the setters then change nothing and the getters
  // return zero.
  if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type) return index;
  LogWarning("Animator on {}: no such parameter \"{}\" of that type", gameObject().name(), name);
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  // Stays set until a transition that names it is taken or ResetTrigger clears it; setting it
  // twice before that counts once.
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  if (int i = Parameter(name, ParameterType::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, ParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  const bool fits = i >= 0 && (controller_->parameters[static_cast<size_t>(i)].type == ParameterType::Bool ||
                               controller_->parameters[static_cast<size_t>(i)].type == ParameterType::Trigger);
  if (!fits) LogWarning("Animator on {}: no bool or trigger \"{}\"", gameObject().name(), name);
  return fits && values_[static_cast<size_t>(i)].b;
}
int32_t Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, ParameterType::Int);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

// ---- Reading the state ---------------------------------------------------------------------------------------

bool Animator::IsInState(std::string_view state) const {
  return controller_ && current_.state >= 0 && StateAt(current_.state).name == state;
}

std::string_view Animator::CurrentStateName() const {
  return controller_ && current_.state >= 0 ? std::string_view(StateAt(current_.state).name) : std::string_view{};
}

float Animator::normalizedTime() const {
  if (!controller_ || current_.state < 0) return 0;
  // Not clamped, so it passes 1 in a state that does not loop too. In a looping one it drops by
  // kRewindLoops when MoveClocks winds the clock back.
  return current_.time / StateAt(current_.state).clip->length;
}

float Animator::blendWeight() const { return fading_ ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f; }

// ---- Binding the joints -----------------------------------------------------------------------------------

void Animator::Rebind() {
  // JointSlot reads the rest pose off the transforms, so a joint left in mid-swing would make that
  // swing its new rest and each rebind would add to the error. Position and scale are restored
  // only where a clip drives them, as they may otherwise belong to other code.
  for (const Joint& j : joints_) {
    Transform* t = j.transform.Get();
    if (!t) continue;
    t->SetLocalRotation(j.restRotation);
    if (j.movesPosition) t->SetLocalPosition(j.restPosition);
    if (j.movesScale) t->SetLocalScale(j.restScale);
  }
  joints_.clear();
  stateSlots_.clear();
  bindPending_ = true;
}

// Joints are shared by name across all clips of the controller, so the rest pose is captured once
// and a state's tracks can be blended with another's slot by slot.
int Animator::JointSlot(const std::string& name) {
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].name == name) return static_cast<int>(i);
  // A missing joint keeps an empty slot, so that it is reported once and the other joints still move.
  Transform* t = FindJoint(transform(), name);
  if (!t) LogWarning("Animator on {}: no joint \"{}\"", gameObject().name(), name);
  joints_.push_back({name, Ref<Transform>(t), t ? t->localPosition() : Vec3{0},
                     t ? t->localRotation() : Quat{1, 0, 0, 0}, t ? t->localScale() : Vec3{1}});
  return static_cast<int>(joints_.size()) - 1;
}

bool Animator::IsMirrored() {
  Transform* right = FindJoint(transform(), "UpperArm.R");
  Transform* left = FindJoint(transform(), "UpperArm.L");
  if (!right || !left) return false;
  // Compared in the root's own space, so the way the character faces does not matter. With the
  // right arm at x = -0.2 and the left at 0.2 the figure is mirrored.
  return transform().InverseTransformPoint(right->position()).x < transform().InverseTransformPoint(left->position()).x;
}

void Animator::Bind() {
  bindPending_ = false;
  joints_.clear();
  stateSlots_.clear();
  mirrored_ = IsMirrored();
  if (!controller_) return;
  for (const AnimatorState& s : controller_->states) {
    // One entry per state, in state order, and within it one slot per track, in track order;
    // SamplePose relies on both.
    std::vector<int>& slots = stateSlots_.emplace_back();
    for (const JointTrack& track : s.clip->tracks) {
      const int slot = JointSlot(track.joint);
      slots.push_back(slot);
      // Gathered over all states: if just one clip moves the hips, their position is also written
      // in the states whose clips do not, so it does not stay where that clip left it.
      joints_[static_cast<size_t>(slot)].movesPosition |= !track.position.empty();
      joints_[static_cast<size_t>(slot)].movesScale |= !track.scale.empty();
    }
  }
  // Walks all the way up, as objects that are not joints may stand between two joints. With Hips
  // above Spine above Head, only Hips stays top.
  for (Joint& j : joints_) {
    j.top = true;
    const Transform* t = j.transform.Get();
    for (const Transform* up = t ? t->parent() : nullptr; up && j.top; up = up->parent())
      for (const Joint& other : joints_)
        if (other.transform.Get() == up) j.top = false;
  }
  pose_.assign(joints_.size(), JointPose{});
  fromPose_.assign(joints_.size(), JointPose{});
  output_.assign(joints_.size(), JointPose{});
}

// ---- The frame --------------------------------------------------------------------------------------------

void Animator::Advance(float deltaSeconds, bool pose) {
  if (!controller_ || current_.state < 0) return;
  if (bindPending_) Bind();
  // Event handlers may replace the controller or end this component; both stay whole until the call returns.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  // Becomes empty when a handler destroys this component, whereas `this` would merely dangle.
  const Ref<Animator> self(this);
  const AnimatorState& state = StateAt(current_.state);
  // A negative or non-finite step counts as zero, so the clocks never run backwards and FireEvents
  // gets an ordered range.
  const float before = MoveClocks(std::isfinite(deltaSeconds * speed) ? std::max(0.0f, deltaSeconds * speed) : 0.0f);

  const uint64_t changes = changes_;
  // The animator is gone here, so no member may be touched any more.
  if (!FireEvents(state, before, current_.time, self)) return;
  // A handler that changed the state has said what comes next; transitions wait for the next frame.
  if (changes == changes_) TakeTransition(before / state.clip->length, current_.time / state.clip->length);
  // Checked again because a handler may have removed the controller; if it set another one, the
  // joints must be bound before they are sampled.
  if (!controller_ || current_.state < 0) return;
  if (bindPending_) Bind();
  if (!pose) return;
  SamplePose();
  ApplyPose();
}

float Animator::MoveClocks(float step) {
  const AnimatorState& state = StateAt(current_.state);
  const float length = state.clip->length;
  // Done before `before` is read, so that both ends of the frame's range lie on the same side of
  // the jump. With a 0.7 s clip, 1024 loops are 716.8 s: a clock at 717.0 goes back to 0.2, the
  // same point in the clip.
  if (state.loop && current_.time > kRewindLoops * length) current_.time -= kRewindLoops * length;
  const float before = current_.time;
  current_.time += step * state.speed;
  if (!fading_) return before;
  if (!fadeFromSnapshot_) previous_.time += step * StateAt(previous_.state).speed;
  // The fade ignores the speeds of the states but follows the animator's own: at speed 2 a fade of
  // 0.12 lasts 0.06 s of game time.
  fadeElapsed_ += step;
  if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  return before;
}

// The range includes `from` but not `to`: an event at 0 fires on a state's first moving frame, and
// one exactly at the end of a frame waits for the next, so none fires twice.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, const Ref<Animator>& self) {
  const AnimationClip& clip = *state.clip;
  const float period = state.loop ? clip.length : 0.0f;
  const uint64_t changes = changes_;
  for (const AnimationEvent& e : clip.events) {
    // The event stands at e.time + k * period on the state's clock and fires as the clock passes it.
    float at = e.time;
    // Jumps to the first pass not before `from`. An event at 0.2 in a 0.7 s loop, with the clock
    // going from 0.85 to 0.95: ceil(0.65 / 0.7) = 1 loop is added, giving 0.9, which fires.
    if (period > 0 && at < from) at += std::ceil((from - at) / period) * period;
    for (int n = 0; at >= from && at < to && n < kMaxEventLoopsPerFrame; ++n) {
      gameObject().SendMessage(e.name);
      if (!self) return false;
      // A copy, so that a handler may replace onEvent while it runs.
      if (const auto handler = onEvent) Guarded("Animator event", [&] { handler(e.name); });
      if (!self) return false;
      // The remaining events belong to a state that has been left, so they are dropped; true still
      // means that the animator lives.
      if (changes != changes_) return true;
      if (period <= 0) break;
      at += period;
    }
  }
  return true;
}

// Within each of the two passes the controller's order is the priority, and the first match ends
// the search.
void Animator::TakeTransition(float fromNormalized, float toNormalized) {
  // Transitions from any state come first, so that a trigger such as Cheer breaks into whatever plays.
  for (bool anyState : {true, false}) {
    for (const AnimatorTransition& t : controller_->transitions) {
      if ((t.from == AnimatorTransition::kAnyState) != anyState) continue;
      if (!Holds(t, fromNormalized, toNormalized)) continue;
      ConsumeTriggers(t);
      StartFade(t.to, t.duration);
      return;
    }
  }
}

bool Animator::Holds(const AnimatorTransition& t, float fromNormalized, float toNormalized) const {
  // An any-state transition may not lead to the state already playing, or a bool that stays true
  // would restart it each frame. A transition naming its own state as both ends is allowed and
  // does restart it.
  if (t.from == AnimatorTransition::kAnyState ? t.to == current_.state : t.from != current_.state) return false;
  if (t.hasExitTime) {
    // In a loop, an exit time below 1 is a mark passed once per loop, and the conditions count
    // only in that frame. With 0.9, going from 1.85 to 1.95 passes it, as floor(1.05) >
    // floor(0.95); going on to 2.05 does not. Otherwise the exit time stays reached, and the
    // conditions may come true later.
    const bool everyLoop = StateAt(current_.state).loop && t.exitTime < 1;
    const bool reached = everyLoop ? std::floor(toNormalized - t.exitTime) > std::floor(fromNormalized - t.exitTime)
                                   : toNormalized >= t.exitTime;
    if (!reached) return false;
  }
  // All conditions must hold; with none, the exit time alone decides, or the transition is taken
  // at once.
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v.i == SaturateToInt32(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = v.i != SaturateToInt32(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called just for the transition taken, so a trigger seen by one that failed on another condition
// stays set for later frames.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
}

void Animator::SamplePose() {
  const auto sample = [&](const Playback& p, std::vector<JointPose>& into) {
    const AnimatorState& s = StateAt(p.state);
    // The buffer still holds an earlier sample, perhaps of another state, whose values would
    // linger on joints this clip has no track for.
    ResetPose(into);
    s.clip->Sample(s.clip->ClipTime(p.time, s.loop), stateSlots_[static_cast<size_t>(p.state)], into);
  };
  sample(current_, pose_);
  if (!fading_) {
    output_ = pose_;
    return;
  }
  // A snapshot has no clip to sample: fromPose_ must stay as StartFade filled it until the fade
  // ends.
  if (!fadeFromSnapshot_) sample(previous_, fromPose_);
  BlendPoses(fromPose_, pose_, blendWeight(), output_);
}

void Animator::ApplyPose() {
  for (size_t i = 0; i < joints_.size(); ++i) {
    const Joint& j = joints_[i];
    Transform* t = j.transform.Get();
    if (!t) continue;
    const JointPose& p = output_[i];
    // Reflected through the figure's middle plane: turns about y and z and moves along x change sign.
    const Quat turn = mirrored_ ? Quat{p.rotation.w, p.rotation.x, -p.rotation.y, -p.rotation.z} : p.rotation;
    // Mirrored, a turn of 40 degrees about z becomes -40 while one about x is kept, and a move of
    // 0.1 along x becomes -0.1.
    const Vec3 move = mirrored_ ? Vec3{-p.position.x, p.position.y, p.position.z} : p.position;
    // Clip values are relative to rest: a move of 0.04 up on hips resting at height 1 gives 1.04.
    // Channels no clip drives are written back as they stand, so changes made to them elsewhere
    // survive.
    t->SetLocalPoseUnmarked(j.movesPosition ? j.restPosition + move : t->localPosition(), j.restRotation * turn,
                            j.movesScale ? j.restScale * p.scale : t->localScale());
  }
  // Marking waits until all joints are written and starts at the top ones only, so that a joint's
  // subtree is not marked again for each joint above it.
  for (const Joint& j : joints_)
    if (Transform* t = j.transform.Get(); t && j.top) t->MarkMoved();
}

}  // namespace ps
