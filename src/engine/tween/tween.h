#pragma once
// One animated value, owned by the Tweens service and held by a checked handle. A tween waits its delay,
// reads its start value, then moves the value to its end over its duration, once or in loops. Callbacks run
// guarded: one that throws is logged and the tween goes on. A tween whose target or link has died is killed
// silently and never touches it again.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"
#include "engine/tween/vibration.h"

namespace ps {

class GameObject;
class Transform;
class Tweens;
class Sequence;

enum class LoopType : uint8_t {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // every second loop runs back from the end to the start
  Incremental,  // every loop starts where the last one ended
};

enum class RotateMode : uint8_t {
  Shortest,      // to the end rotation the short way round
  WorldAxisAdd,  // turn by the given Euler degrees about the world axes, however many turns that is
};

class Tween : public Object {
 public:
  using Callback = std::function<void()>;
  ~Tween() override;

  // Settings. Each returns the tween so that they chain; delay, loops, From and relative take effect only
  // before the tween has started.
  Tween& SetEase(Ease ease);
  Tween& SetEase(std::shared_ptr<const EaseCurve> curve);
  Tween& SetDelay(float seconds);
  // count: loops in all, -1 for endless; 0 counts as 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Unscaled: real time, which goes on while the game's time scale is 0.
  Tween& SetUpdate(bool unscaled);
  Tween& SetTarget(Object& target);
  // The tween dies with this object.
  Tween& SetLink(GameObject& object);
  // The end value counts from the start value: end = start + given end.
  Tween& SetRelative(bool relative = true);
  // Runs from the given end value to the value read at the start.
  Tween& From();
  // Starts from this value instead of reading one; of the tween's own value type.
  template <class T>
  Tween& StartAt(T value);
  // With auto-kill off, a completed tween stays until killed, so that it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  // Control. After Kill every handle to the tween reads as absent.
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop when endless) and completes.
  void Complete(bool withCallbacks = true);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Back to the beginning, delay included, and playing.
  void Restart();
  // To `seconds` after the delay, loops included; stays paused unless andPlay.
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool HasStarted() const { return started_; }
  // Seconds since the delay ended, loops included.
  float Elapsed() const { return static_cast<float>(elapsed_); }
  // Seconds of one loop, or of all loops (infinity when endless).
  float Duration(bool includeLoops = false) const;
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  int CompletedLoops() const { return stepsFired_; }
  const Object* Target() const { return target_.Get(); }
  bool IsSequence() const { return isSequence_; }

 protected:
  friend class Tweens;
  friend class Sequence;
  enum class Motion : uint8_t { Lerp, Punch, Shake, RotateAdd };
  enum class Property : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation };
  using Getter = std::function<void(TweenValue&)>;
  using Setter = std::function<void(const TweenValue&)>;

  Tween(Tweens& owner, float duration, bool isSequence = false);

  // Moves to `clock` seconds since the tween was first updated, its delay included.
  void SeekTo(double clock, bool callbacks);
  bool Begin(bool callbacks);
  // Shows the value `elapsed` seconds after the start; whether that is the end.
  bool RenderAt(double elapsed, bool callbacks);
  void Arrive(bool atEnd, bool callbacks);
  // Shows the value of loop `loop` at `progress` (0..1 of the loop's time, before the ease).
  // A sequence passes `callbacks` on to the tweens it drives.
  virtual void Render(int loop, double progress, bool callbacks);
  // Reads the start value; false when the getter failed and the tween is dead.
  virtual bool Startup();
  // Moves start and end on by what one whole run changed, for a sequence that loops incrementally.
  virtual void Increment();
  // Back to the beginning, as if never updated but with its start value kept; showStart puts it on show.
  virtual void Rewound(bool showStart);
  void KillSilently();
  Tween& StartAtValue(ValueKind kind, const TweenValue& value);
  bool TargetLost() const;
  // Whether the target is this tween's, or (for a sequence) that of a tween inside it.
  virtual bool Involves(const Object& target) const { return target_.Get() == &target; }
  void FireSteps(int loopsDone, bool callbacks);
  double FullDuration() const;
  int LoopsDoneAt(double elapsed) const;
  bool Finite() const { return loops_ > 0; }
  void Fire(Callback& callback, const char* what);
  bool Read(TweenValue& out);
  void Write(const TweenValue& value);
  double Eased(int loop, double progress) const;

  Tweens* owner_;
  Tween* parent_ = nullptr;  // the sequence that drives this tween, if any

  // Timing.
  float duration_;   // seconds of one loop, >= 0
  float delay_ = 0;  // seconds before the start, >= 0
  int loops_ = 1;    // >= 1, or -1 for endless
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  std::shared_ptr<const EaseCurve> curve_;
  double clock_ = 0;    // seconds since the first update, delay included
  double elapsed_ = 0;  // seconds since the start, 0..FullDuration()
  int stepsFired_ = 0;  // loops whose OnStepComplete has run

  // State.
  bool isSequence_;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool relative_ = false;
  bool from_ = false;
  bool fixedStart_ = false;  // the start value was given, not read

  // The value.
  ValueKind kind_ = ValueKind::None;
  Motion motion_ = Motion::Lerp;
  Property property_ = Property::Custom;
  TweenValue start_;
  TweenValue end_;
  Getter getter_;
  Setter setter_;
  Ref<Transform> transform_;
  Quat loopBase_{1, 0, 0, 0};  // a world-axis turn: the start turned by the loops done so far
  int baseLoop_ = -1;          // the loop loopBase_ was made for
  PunchShape punch_;
  ShakeShape shake_;

  Ref<Object> target_;
  bool hasTarget_ = false;
  Ref<GameObject> link_;
  bool hasLink_ = false;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenRef = Ref<Tween>;

template <class T>
Tween& Tween::StartAt(T value) {
  static_assert(ValueKindOf<T>() != ValueKind::None, "StartAt takes a value a tween can animate");
  return StartAtValue(ValueKindOf<T>(), Pack(value));
}

}  // namespace ps
