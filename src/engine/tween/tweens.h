#pragma once
// The tween engine: owns every tween and steps them once a frame, after the components' Update. A tween
// created during a frame takes its first step in the next update; a zero-length tween sets its end value at
// that step and completes. Tweens live in pooled slots and the list of running ones is compacted after each
// step, so thousands can run at once without an allocation per frame. The functions below answer a Tween&
// for chaining settings; keep a TweenRef, not the reference, since a dead tween's slot is used again.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace ps {

class Tweens final : public WorldService {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  void Run(FramePhase phase) override;

  // The ease of every tween created from now on, unless it sets its own.
  Ease defaultEase = Ease::OutQuad;

  // Keeps room for this many tweens and sequences, so that reaching them allocates nothing.
  void SetCapacity(int tweens, int sequences);

  // A value through a getter and a setter. The value type is the end value's: float, double, int or int64_t
  // (whole steps, saturating), Vec2, Vec3, Color or Quat (turned the short way).
  template <class Get, class Set, class T>
  Tween& To(Get&& getter, Set&& setter, T endValue, float duration);
  // A number from `from` to `to`, handed to onValue at every step.
  Tween& Float(float from, float to, float duration, std::function<void(float)> onValue);

  // A transform's world position, local position, local scale and rotation. The transform is the target.
  Tween& Move(Transform& transform, const Vec3& to, float duration);
  Tween& LocalMove(Transform& transform, const Vec3& to, float duration);
  Tween& Scale(Transform& transform, const Vec3& to, float duration);
  Tween& Scale(Transform& transform, float to, float duration) { return Scale(transform, Vec3{to}, duration); }
  // Shortest: to the rotation of these Euler degrees. WorldAxisAdd: by these degrees about the world axes.
  Tween& Rotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween& Rotate(Transform& transform, const Quat& to, float duration);
  // The same for the local rotation; WorldAxisAdd then turns about the parent's axes.
  Tween& LocalRotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode = RotateMode::Shortest);

  // Damped swings of a transform's local values that end exactly where they began. Rotation in degrees;
  // vibrato is swings (punch) or points (shake) per second; elasticity 0..1 is how far a punch swings back;
  // randomness 0..180 degrees is how far a shake's direction strays.
  Tween& PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween& PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween& PunchRotation(Transform& transform, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween& ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  Tween& ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  Tween& ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
  // The same for any Vec3 behind a getter and a setter (a UI element's position, say).
  Tween& Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& punch, float duration,
               int vibrato = 10, float elasticity = 1);
  Tween& Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, const Vec3& strength,
               int vibrato = 10, float randomness = 90, bool fadeOut = true);

  Sequence& NewSequence();

  // By target. A sequence counts as a tween of every target that a tween inside it has, and is reached whole:
  // the tweens inside a sequence are never reached alone. Each returns how many tweens it reached.
  int Kill(const Object& target, bool complete = false);
  int Complete(const Object& target, bool withCallbacks = true);
  int KillAll(bool complete = false);
  int CountOf(const Object& target) const;
  // Tweens alive outside sequences, running, paused or waiting for their first step.
  int ActiveCount() const;

 private:
  friend class Tween;
  friend class Sequence;
  template <class F>
  int ForTarget(const Object* target, F&& action);
  Tween& Create(float duration, ValueKind kind);
  Tween& CreateTransform(Transform& transform, float duration, ValueKind kind, Tween::Property property);
  Tween& Vibrate(Tween& tween, Tween::Motion motion);
  Tween& ToCustom(ValueKind kind, Tween::Getter getter, Tween::Setter setter, const TweenValue& end, float duration);
  Tween* Allocate(bool sequence, float duration);
  void Free(Tween* tween);
  void Adopt();
  void Compact();

  struct Slot;
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<Slot*> freeSlots_;
  std::vector<Tween*> running_;  // in creation order
  std::vector<Tween*> created_;  // since the last update
  int sequenceCount_ = 0;
};

template <class Get, class Set, class T>
Tween& Tweens::To(Get&& getter, Set&& setter, T endValue, float duration) {
  constexpr ValueKind kind = ValueKindOf<T>();
  static_assert(kind != ValueKind::None, "Tweens::To animates float, double, int, int64_t, Vec2, Vec3, Color or Quat");
  Tween::Getter get = [g = std::forward<Get>(getter)](TweenValue& v) { v = Pack(static_cast<T>(g())); };
  Tween::Setter set = [s = std::forward<Set>(setter)](const TweenValue& v) { s(Unpack<T>(v)); };
  return ToCustom(kind, std::move(get), std::move(set), Pack(endValue), duration);
}

}  // namespace ps
