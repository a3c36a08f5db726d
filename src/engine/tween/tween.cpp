/*
 * Plays one value from a start to an end, or around its start, along a clock. SeekTo is the main
 * path: once the delay has passed it begins the tween, which reads the start value, then renders
 * and writes the value for that moment, then runs the update, step and completion callbacks in
 * that order. Setters, getters and callbacks can kill the tween midway, so killed_ is tested again
 * after such calls. Sequence overrides Render, Startup, Rewound and Increment and drives its items
 * through these same methods. Settings that shape the run, such as delay and loops, are ignored
 * once started_ is set.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

namespace {

// The longest time a tween may last; longer (or infinite) durations and delays are cut to this.
constexpr double kMaxSeconds = 1e7;
// A jump over many loops at once (a Goto far ahead) runs at most this many OnStepComplete callbacks.
constexpr int kMaxStepCallbacksPerSeek = 64;

// NaN and infinite input gives 0, a negative value gives 0, and 2e7 is cut to 1e7.
float Seconds(float s) { return std::isfinite(s) ? std::clamp(s, 0.0f, static_cast<float>(kMaxSeconds)) : 0.0f; }

TweenValue Lerp(const TweenValue& a, const TweenValue& b, double t) {
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.lane[i] = a.lane[i] + (b.lane[i] - a.lane[i]) * t;
  return out;
}

TweenValue Add(const TweenValue& a, const TweenValue& b) {
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.lane[i] = a.lane[i] + b.lane[i];
  return out;
}

// The rotation q applied `times` times, for any whole number of times.
Quat QuatPow(const Quat& q, int times) {
  const Vec3 axis{q.x, q.y, q.z};
  const float s = glm::length(axis);
  // s is the sine of half the angle. Near 0 there is no usable axis to divide out, and the
  // rotation is as good as none.
  if (times == 0 || s < 1e-7f) return Quat{1, 0, 0, 0};
  // The angle is reduced by 4 pi, not 2 pi, because a quaternion returns to the same sign only
  // after two turns. A quarter turn taken 9 times is 810 degrees, which leaves 90.
  const double angle = 2.0 * std::atan2(static_cast<double>(s), static_cast<double>(q.w));
  // Whole turns are dropped first so that many loops keep their precision.
  const double turned = std::fmod(angle * times, 4.0 * kPi);
  return glm::angleAxis(static_cast<float>(turned), axis / s);
}

}  // namespace

Tween::Tween(Tweens& owner, float duration, bool isSequence)
    : owner_(&owner), duration_(Seconds(duration)), ease_(owner.defaultEase), isSequence_(isSequence) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const EaseCurve> curve) {
  curve_ = std::move(curve);
  // A null curve falls back to Linear.
  ease_ = curve_ ? Ease::Curve : Ease::Linear;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Changing the delay of a running tween would make its value jump, because elapsed time is the
  // clock minus the delay.
  if (!started_) delay_ = Seconds(seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (started_) return *this;
  // Any negative count means endless and is stored as -1; a count of 0 becomes 1.
  loops_ = count < 0 ? -1 : std::max(1, count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  target_.Reset(&target);
  // The flag tells a target that was never set from one that has since gone, which TargetLost
  // needs.
  hasTarget_ = true;
  return *this;
}

Tween& Tween::SetLink(GameObject& object) {
  link_.Reset(&object);
  hasLink_ = true;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
  return *this;
}

Tween& Tween::From() {
  if (!started_) from_ = true;
  return *this;
}

Tween& Tween::StartAtValue(ValueKind kind, const TweenValue& value) {
  if (started_) return *this;
  // Only a Lerp tween takes a fixed start, and the kind must match because the lanes of a
  // TweenValue are read according to kind_.
  if (kind != kind_ || motion_ != Motion::Lerp) {
    LogError("Tween StartAt: the value is not of the tween's own type");
    return *this;
  }
  start_ = value;
  fixedStart_ = true;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  onKill_ = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !completed_) {
    Complete(true);
    // Completing may already have killed the tween through auto-kill; going on would fire OnKill
    // twice.
    if (killed_) return;
  }
  // Set before the callback, so that a Kill called from OnKill returns at once.
  killed_ = true;
  Fire(onKill_, "Tween OnKill");
  Object::Kill();
}

// Ends the tween without OnComplete or OnKill, as when its target is gone or its getter or setter
// has failed.
void Tween::KillSilently() {
  if (killed_) return;
  killed_ = true;
  Object::Kill();
}

bool Tween::TargetLost() const {
  return (hasTarget_ && !target_) || (hasLink_ && !link_) || (property_ != Property::Custom && !transform_);
}

void Tween::Complete(bool withCallbacks) {
  if (killed_ || completed_) return;
  // An endless tween of no length belongs here too, since its full duration is 0 rather than
  // infinite.
  if (Finite() || duration_ <= 0) {
    SeekTo(delay_ + FullDuration(), withCallbacks);
    return;
  }
  // Endless: the end of the loop it is in.
  if (!started_) SeekTo(delay_, withCallbacks);
  if (killed_) return;
  // An endless tween with 2 s loops at 5 s has done 2 loops, so it shows loop 2 at its end.
  Render(LoopsDoneAt(elapsed_), 1.0, withCallbacks);
  completed_ = true;
  if (withCallbacks) Fire(onComplete_, "Tween OnComplete");
  if (!killed_ && autoKill_ && !parent_) Kill();
}

void Tween::Restart() {
  if (killed_) return;
  // started_ stays set, so the start value is not read again and OnStart does not repeat.
  Rewound(true);
  paused_ = false;
}

void Tween::Rewound(bool showStart) {
  if (showStart && started_) Render(0, 0.0, false);
  clock_ = 0;
  elapsed_ = 0;
  // Cleared so that OnStepComplete runs again for loops that are replayed.
  stepsFired_ = 0;
  completed_ = false;
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  paused_ = !andPlay;
  // The seconds count from the end of the delay: with a delay of 1, Goto(2) sets the clock to 3.
  SeekTo(delay_ + std::max(0.0f, Seconds(seconds)), false);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return Finite() || duration_ <= 0 ? static_cast<float>(FullDuration()) : std::numeric_limits<float>::infinity();
}

double Tween::FullDuration() const {
  // Tested before the loop count, so that a tween of no length is over at once even when endless.
  // A 2 s tween with 3 loops gives 6.
  if (duration_ <= 0) return 0;
  return Finite() ? static_cast<double>(duration_) * loops_ : std::numeric_limits<double>::infinity();
}

int Tween::LoopsDoneAt(double elapsed) const {
  if (duration_ <= 0) return Finite() ? loops_ : 1;
  // The end is tested on its own so that rounding in the division cannot lose the last loop.
  if (Finite() && elapsed >= FullDuration()) return loops_;
  return SaturateToInt32(std::floor(elapsed / duration_));
}

void Tween::SeekTo(double clock, bool callbacks) {
  if (killed_) return;
  clock_ = std::max(0.0, clock);
  // The start value is not read during the delay, so changes made to it meanwhile are picked up.
  if (!started_ && clock_ < delay_) return;
  // Comes before Begin and the render because both reach through transform_.
  if (TargetLost()) return KillSilently();
  if (!started_ && !Begin(callbacks)) return;
  const bool atEnd = RenderAt(clock_ - delay_, callbacks);
  if (!killed_ && callbacks) Fire(onUpdate_, "Tween OnUpdate");
  // Steps come before Arrive, so the last OnStepComplete runs ahead of OnComplete.
  if (!killed_) FireSteps(LoopsDoneAt(elapsed_), callbacks);
  if (!killed_) Arrive(atEnd, callbacks);
}

bool Tween::Begin(bool callbacks) {
  // Set first, so that a getter or OnStart callback can no longer change the settings locked at
  // the start.
  started_ = true;
  if (!Startup()) return false;
  if (callbacks) Fire(onStart_, "Tween OnStart");
  return !killed_;
}

bool Tween::RenderAt(double elapsed, bool callbacks) {
  const double full = FullDuration();
  elapsed_ = std::clamp(elapsed, 0.0, full);
  const bool atEnd = (Finite() || duration_ <= 0) && elapsed_ >= full;
  // With 3 loops of 2 s, 5 s renders loop 2 at 0.5 and 6 s renders loop 2 at 1.0 instead of loop 3
  // at 0. A tween of no length is at its end at once and does not reach the division below.
  const int loopsDone = LoopsDoneAt(elapsed_);
  // The end shows the last loop complete, not the next one begun.
  if (atEnd)
    Render(std::max(0, loopsDone - 1), 1.0, callbacks);
  else
    Render(loopsDone, (elapsed_ - static_cast<double>(loopsDone) * duration_) / duration_, callbacks);
  return atEnd;
}

void Tween::Arrive(bool atEnd, bool callbacks) {
  if (!atEnd) {
    completed_ = false;  // moved back from the end
    return;
  }
  // Seeking further past the end must not fire OnComplete again.
  if (completed_) return;
  completed_ = true;
  if (callbacks) Fire(onComplete_, "Tween OnComplete");
  // A tween in a sequence stays alive after it completes, because the timeline may loop or run
  // back over it.
  if (!killed_ && autoKill_ && !parent_) Kill();
}

void Tween::FireSteps(int loopsDone, bool callbacks) {
  // Silent seeks and moves backwards only bring the count in line, so skipped loops are not
  // reported later.
  if (!callbacks || loopsDone < stepsFired_) {
    stepsFired_ = loopsDone;
    return;
  }
  // A jump from 0 to 100 loops moves the count to 36 and then fires 64 times.
  stepsFired_ = std::max(stepsFired_, loopsDone - kMaxStepCallbacksPerSeek);
  while (stepsFired_ < loopsDone && !killed_) {
    ++stepsFired_;
    Fire(onStepComplete_, "Tween OnStepComplete");
  }
}

bool Tween::Startup() {
  if (kind_ == ValueKind::None) return true;
  // start_ is the fallback: it stays in place for a fixed start and for a custom tween without a
  // getter.
  TweenValue current = start_;
  if (!fixedStart_ && !Read(current)) return false;
  if (motion_ != Motion::Lerp) {
    start_ = current;
    // No loop has this number, so the first RotateAdd render has to compute loopBase_.
    baseLoop_ = -1;
    return true;
  }
  const bool quat = kind_ == ValueKind::Quat;
  const auto offset = [&](const TweenValue& base, const TweenValue& by) {
    // Multiplying on the left applies the added turn after the base rotation.
    return quat ? Pack(Unpack<Quat>(by) * Unpack<Quat>(base)) : Add(base, by);
  };
  if (from_) {
    // end_ is read before the next line replaces it. From a current value of 10 and an end of 3,
    // the tween runs from 3 to 10, or from 13 to 10 when relative.
    start_ = relative_ ? offset(current, end_) : end_;
    end_ = current;
  } else {
    start_ = current;
    if (relative_) end_ = offset(current, end_);
  }
  return true;
}

void Tween::Increment() {
  // Punch and shake are offsets around start_ with no end to carry on from.
  if (kind_ == ValueKind::None || motion_ == Motion::Punch || motion_ == Motion::Shake) return;
  // What a whole run adds: every loop when incremental; nothing for a yoyo that comes back.
  const int runs = loopType_ == LoopType::Incremental ? loops_ : loopType_ == LoopType::Yoyo && loops_ % 2 == 0 ? 0 : 1;
  // start_ is about to change, so the cached loopBase_ would be stale.
  baseLoop_ = -1;
  if (motion_ == Motion::RotateAdd) {
    // end_ holds the turn of one loop in degrees, not a target, so only start_ moves on.
    start_ = Pack(QuatPow(EulerDegrees(Unpack<Vec3>(end_)), runs) * Unpack<Quat>(start_));
  } else if (kind_ == ValueKind::Quat) {
    const Quat a = Unpack<Quat>(start_);
    const Quat b = Unpack<Quat>(end_);
    const Quat step = QuatPow(b * glm::inverse(a), runs);
    start_ = Pack(step * a);
    end_ = Pack(step * b);
  } else {
    for (int i = 0; i < 4; ++i) {
      // From 0 to 10 with 3 incremental loops, the change is 30 and the next run goes from 30 to
      // 40. A yoyo of 4 loops adds 0, one of 3 loops adds 10.
      const double change = (end_.lane[i] - start_.lane[i]) * runs;
      start_.lane[i] += change;
      end_.lane[i] += change;
    }
  }
}

double Tween::Eased(int loop, double progress) const {
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  // Odd yoyo loops mirror the time before easing, so progress 0.25 on loop 1 is eased as 0.75.
  const float t = static_cast<float>(backwards ? 1 - progress : progress);
  if (ease_ == Ease::Curve && curve_) return curve_->Evaluate(t);
  return Evaluate(ease_, t);
}

void Tween::Render(int loop, double progress, bool /*callbacks*/) {
  if (kind_ == ValueKind::None) return;
  const double e = Eased(loop, progress);
  const int steps = loopType_ == LoopType::Incremental ? loop : 0;
  const bool quat = kind_ == ValueKind::Quat;
  switch (motion_) {
    case Motion::Lerp: {
      // The loops done add whole steps to the eased share: loop 2 at 0.5 gives 2.5, or 25 between
      // 0 and 10.
      if (!quat) return Write(Lerp(start_, end_, e + steps));
      const Quat a = Unpack<Quat>(start_);
      const Quat b = Unpack<Quat>(end_);
      // The slerp covers the current loop alone; the turns of the loops already done are applied
      // on top of it.
      return Write(Pack(QuatPow(b * glm::inverse(a), steps) * glm::slerp(a, b, static_cast<float>(e))));
    }
    case Motion::RotateAdd: {
      // The degrees are scaled before they become a rotation, so that full turns survive: 720
      // degrees at 0.5 is 360, where a slerp between the two ends would see no turn.
      const Vec3 degrees = Unpack<Vec3>(end_);
      // The turns of the loops done change once a loop, not once a frame.
      if (steps != baseLoop_) {
        baseLoop_ = steps;
        loopBase_ = QuatPow(EulerDegrees(degrees), steps) * Unpack<Quat>(start_);
      }
      return Write(Pack(EulerDegrees(degrees * static_cast<float>(e)) * loopBase_));
    }
    case Motion::Punch:
    case Motion::Shake: {
      const float t = static_cast<float>(e);
      const Vec3 offset = motion_ == Motion::Punch ? PunchOffset(punch_, t) : ShakeOffset(shake_, t);
      // Multiplying on the right shakes the object about its own axes as it stands in the start
      // rotation.
      if (quat) return Write(Pack(Unpack<Quat>(start_) * EulerDegrees(offset)));
      return Write(Pack(Unpack<Vec3>(start_) + offset));
    }
  }
}

bool Tween::Read(TweenValue& out) {
  switch (property_) {
    case Property::Custom: {
      // out keeps what the caller put in it, which is start_ when called from Startup.
      if (!getter_) return true;
      if (Guarded("Tween getter", [&] { getter_(out); })) return true;
      // Without a start value the tween cannot run; returning false makes Begin stop before
      // OnStart.
      KillSilently();
      return false;
    }
    case Property::Position:
      out = Pack(transform_->position());
      return true;
    case Property::LocalPosition:
      out = Pack(transform_->localPosition());
      return true;
    case Property::LocalScale:
      out = Pack(transform_->localScale());
      return true;
    case Property::Rotation:
      out = Pack(transform_->rotation());
      return true;
    case Property::LocalRotation:
      out = Pack(transform_->localRotation());
      return true;
  }
  return true;
}

void Tween::Write(const TweenValue& value) {
  switch (property_) {
    case Property::Custom:
      // A setter that throws would throw at every step: it is logged once and its tween dies.
      if (setter_ && !Guarded("Tween setter", [&] { setter_(value); })) KillSilently();
      return;
    case Property::Position:
      return transform_->SetPosition(Unpack<Vec3>(value));
    case Property::LocalPosition:
      return transform_->SetLocalPosition(Unpack<Vec3>(value));
    case Property::LocalScale:
      return transform_->SetLocalScale(Unpack<Vec3>(value));
    case Property::Rotation:
      return transform_->SetRotation(Unpack<Quat>(value));
    case Property::LocalRotation:
      return transform_->SetLocalRotation(Unpack<Quat>(value));
  }
}

void Tween::Fire(Callback& callback, const char* what) {
  if (!callback) return;
  // Moved out while it runs, so that a callback may replace itself; put back unless it did.
  Callback running = std::move(callback);
  // While the callback runs its slot is empty, so a nested seek cannot call it again.
  callback = nullptr;
  Guarded(what, running);
  // The slot is written after the callback returns, so the tween object has to outlive the call.
  if (!callback) callback = std::move(running);
}

}  // namespace ps
