/*
 * Hands out tweens from chunks of raw slots, steps the top-level ones and takes back the slots of
 * the dead. A factory function allocates a slot, fills in the tween's kind, property, motion and
 * shape, and leaves it in created_. Run moves that list into running_, advances each clock through
 * SeekTo, and then Compact frees whatever was killed. Freeing waits for that last step, so
 * callbacks can kill or create tweens while the lists are being walked.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
// Covers the whole slot, not just the object, so the spare bytes behind a plain tween are guarded
// too.
#define PS_TWEEN_POISON(slot) ASAN_POISON_MEMORY_REGION(slot, sizeof(Tweens::Slot))
#define PS_TWEEN_UNPOISON(slot) ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(Tweens::Slot))
#endif
#endif
#ifndef PS_TWEEN_POISON
#define PS_TWEEN_POISON(slot) ((void)(slot))
#define PS_TWEEN_UNPOISON(slot) ((void)(slot))
#endif

namespace ps {

namespace {
// Slots are made this many at a time; a chunk of them sits together in memory.
constexpr size_t kSlotsPerChunk = 256;
}  // namespace

// Sized and aligned for the larger of the two classes, so a slot given up by a sequence can later
// hold a plain tween and the other way round.
struct Tweens::Slot {
  alignas(std::max(alignof(Tween), alignof(Sequence))) std::byte bytes[std::max(sizeof(Tween), sizeof(Sequence))];
};

Tweens::Tweens(World& world) : WorldService(world) {}

Tweens::~Tweens() {
  // Find every top-level tween before freeing any: a sequence frees its own tweens, which may stand later in
  // these lists.
  std::vector<Tween*> roots;
  for (Tween* t : created_)
    if (!t->parent_) roots.push_back(t);
  for (Tween* t : running_)
    if (!t->parent_) roots.push_back(t);
  // Adopt empties created_ as it fills running_, so no root is listed twice or freed twice.
  for (Tween* t : roots) Free(t);
}

// Only ever grows, in whole chunks: 200 tweens and 100 sequences want 300 slots, which makes two
// chunks, 512 slots. Negative counts read as zero. Chunks are separate arrays, so growing never
// moves a living tween.
void Tweens::SetCapacity(int tweens, int sequences) {
  const size_t wanted = static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences));
  while (chunks_.size() * kSlotsPerChunk < wanted) {
    chunks_.push_back(std::make_unique<Slot[]>(kSlotsPerChunk));
    // Room for every slot there is, so the push_back in Free never has to allocate.
    freeSlots_.reserve(chunks_.size() * kSlotsPerChunk);
    Slot* chunk = chunks_.back().get();
    // Pushed last to first, since Allocate takes from the back: a new chunk is then handed out in
    // address order.
    for (size_t i = kSlotsPerChunk; i-- > 0;) {
      // Free slots are poisoned under AddressSanitizer, so that a use after a tween is freed is caught.
      PS_TWEEN_POISON(&chunk[i]);
      freeSlots_.push_back(&chunk[i]);
    }
  }
  running_.reserve(wanted);
  created_.reserve(wanted);
}

Tween* Tweens::Allocate(bool sequence, float duration) {
  // Asks for one chunk more than there are: with two chunks it wants 768 slots, so exactly one is
  // added.
  if (freeSlots_.empty()) SetCapacity(static_cast<int>((chunks_.size() + 1) * kSlotsPerChunk), 0);
  void* slot = freeSlots_.back();
  freeSlots_.pop_back();
  // Has to come before the placement new, which writes into the slot.
  PS_TWEEN_UNPOISON(slot);
  Tween* t = sequence ? static_cast<Tween*>(new (slot) Sequence(*this)) : new (slot) Tween(*this, duration);
  created_.push_back(t);
  return t;
}

void Tweens::Free(Tween* tween) {
  // Gives the address of the complete object, and thus of the slot. It must be taken before the
  // destructor runs, as dynamic_cast needs a living object.
  void* slot = dynamic_cast<void*>(tween);
  tween->~Tween();
  PS_TWEEN_POISON(slot);
  freeSlots_.push_back(static_cast<Slot*>(slot));
}

Tween& Tweens::Create(float duration, ValueKind kind) {
  Tween* t = Allocate(false, duration);
  t->kind_ = kind;
  return *t;
}

// The cast holds because Allocate(true, ...) builds a Sequence.
Sequence& Tweens::NewSequence() { return static_cast<Sequence&>(*Allocate(true, 0)); }

void Tweens::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  Adopt();
  const FrameTime& time = world().time();
  // Tweens created by callbacks during the pass wait in created_ for the next update.
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    Tween* t = running_[i];
    // A callback earlier in this pass may have killed this tween or put it into a sequence, which
    // then drives it.
    if (t->killed_ || t->parent_) continue;
    // Tested before the pause check, so that paused and completed tweens also go once their target
    // is lost.
    if (t->TargetLost()) {
      t->KillSilently();
      continue;
    }
    if (t->paused_ || t->completed_) continue;
    t->SeekTo(t->clock_ + (t->unscaled_ ? time.realDelta : time.delta), true);
  }
  Compact();
}

void Tweens::Adopt() {
  // Tweens put into a sequence belong to it and never run alone.
  for (Tween* t : created_)
    if (!t->parent_) running_.push_back(t);
  created_.clear();
}

void Tweens::Compact() {
  // A tween that has joined a sequence is only dropped from the list, not freed, because the
  // sequence frees its own. erase_if keeps the rest in creation order.
  std::erase_if(running_, [this](Tween* t) {
    if (t->parent_) return true;
    if (!t->killed_) return false;
    Free(t);
    return true;
  });
}

template <class F>
int Tweens::ForTarget(const Object* target, F&& action) {
  // Only the tweens that exist now: callbacks may create more while this runs.
  const size_t running = running_.size();
  const size_t created = created_.size();
  int count = 0;
  // A null target matches every tween. Visits go by index, as a callback may push to created_ and
  // move its storage.
  const auto visit = [&](Tween* t) {
    if (t->killed_ || t->parent_ || (target && !t->Involves(*target))) return;
    ++count;
    action(*t);
  };
  for (size_t i = 0; i < running; ++i) visit(running_[i]);
  for (size_t i = 0; i < created; ++i) visit(created_[i]);
  return count;
}

int Tweens::Kill(const Object& target, bool complete) {
  return ForTarget(&target, [&](Tween& t) { t.Kill(complete); });
}

int Tweens::Complete(const Object& target, bool withCallbacks) {
  return ForTarget(&target, [&](Tween& t) { t.Complete(withCallbacks); });
}

int Tweens::KillAll(bool complete) {
  return ForTarget(nullptr, [&](Tween& t) { t.Kill(complete); });
}

int Tweens::CountOf(const Object& target) const {
  // The cast is harmless: the empty action changes nothing, and only the count is used.
  return const_cast<Tweens*>(this)->ForTarget(&target, [](Tween&) {});
}

int Tweens::ActiveCount() const {
  return const_cast<Tweens*>(this)->ForTarget(nullptr, [](Tween&) {});
}

// Sets no target, so Kill, Complete and CountOf by target find this tween only after SetTarget.
Tween& Tweens::ToCustom(ValueKind kind, Tween::Getter getter, Tween::Setter setter, const TweenValue& end,
                        float duration) {
  Tween& t = Create(duration, kind);
  t.getter_ = std::move(getter);
  t.setter_ = std::move(setter);
  t.end_ = end;
  return t;
}

Tween& Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  Tween& t = ToCustom(
      ValueKind::Float, nullptr, [f = std::move(onValue)](const TweenValue& v) { f(Unpack<float>(v)); }, Pack(to),
      duration);
  t.start_ = Pack(from);
  // There is no getter to read a start from, so the start counts as given.
  t.fixedStart_ = true;
  return t;
}

Tween& Tweens::CreateTransform(Transform& transform, float duration, ValueKind kind, Tween::Property property) {
  Tween& t = Create(duration, kind);
  t.transform_.Reset(&transform);
  t.property_ = property;
  t.SetTarget(transform);
  return t;
}

Tween& Tweens::Move(Transform& transform, const Vec3& to, float duration) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::Position);
  t.end_ = Pack(to);
  return t;
}

Tween& Tweens::LocalMove(Transform& transform, const Vec3& to, float duration) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalPosition);
  t.end_ = Pack(to);
  return t;
}

Tween& Tweens::Scale(Transform& transform, const Vec3& to, float duration) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalScale);
  t.end_ = Pack(to);
  return t;
}

Tween& Tweens::Rotate(Transform& transform, const Quat& to, float duration) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Quat, Tween::Property::Rotation);
  t.end_ = Pack(to);
  return t;
}

Tween& Tweens::Rotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Quat, Tween::Property::Rotation);
  // A world-axis turn keeps its raw degrees, since a quaternion can't count turns: 720 degrees
  // would become no rotation at all.
  t.end_ = mode == RotateMode::Shortest ? Pack(EulerDegrees(degrees)) : Pack(degrees);
  if (mode == RotateMode::WorldAxisAdd) t.motion_ = Tween::Motion::RotateAdd;
  return t;
}

Tween& Tweens::LocalRotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
  Tween& t = Rotate(transform, degrees, duration, mode);
  // Changing the property afterwards is in time, as the tween takes no step before the next Run.
  t.property_ = Tween::Property::LocalRotation;
  return t;
}

Tween& Tweens::Vibrate(Tween& tween, Tween::Motion motion) {
  tween.motion_ = motion;
  // The swing already fades out; an ease on top would only bunch it up.
  tween.ease_ = Ease::Linear;
  // Must follow the caller's filling of shake_, which sets the seed to 0; the other way round
  // every shake would take the same path. Punches draw a number too, so each one also advances the
  // world's random sequence.
  tween.shake_.seed = world().random().NextU64();
  return tween;
}

Tween& Tweens::PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalPosition);
  // The swing count is fixed here from the duration: 10 per second over 0.25 s is 2.5, rounded to
  // 3. It is at least 1, however short the tween.
  t.punch_ = {punch, VibrationCount(vibrato, duration), elasticity};
  return Vibrate(t, Tween::Motion::Punch);
}

Tween& Tweens::PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalScale);
  t.punch_ = {punch, VibrationCount(vibrato, duration), elasticity};
  return Vibrate(t, Tween::Motion::Punch);
}

Tween& Tweens::PunchRotation(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Quat, Tween::Property::LocalRotation);
  t.punch_ = {punch, VibrationCount(vibrato, duration), elasticity};
  return Vibrate(t, Tween::Motion::Punch);
}

Tween& Tweens::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                             bool fadeOut) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalPosition);
  // At 10 per second, one second gives 10 points between two rest points, or 11 stretches. With
  // fadeOut, point 5 has 1 - 5/11 of the strength, about 0.55.
  t.shake_ = {strength, VibrationCount(vibrato, duration), randomness, fadeOut, 0};
  return Vibrate(t, Tween::Motion::Shake);
}

Tween& Tweens::ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                             bool fadeOut) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Quat, Tween::Property::LocalRotation);
  t.shake_ = {strength, VibrationCount(vibrato, duration), randomness, fadeOut, 0};
  return Vibrate(t, Tween::Motion::Shake);
}

Tween& Tweens::ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                          bool fadeOut) {
  Tween& t = CreateTransform(transform, duration, ValueKind::Vec3, Tween::Property::LocalScale);
  t.shake_ = {strength, VibrationCount(vibrato, duration), randomness, fadeOut, 0};
  return Vibrate(t, Tween::Motion::Shake);
}

Tween& Tweens::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& punch, float duration,
                     int vibrato, float elasticity) {
  // The zero end value makes To pick Vec3 as the value type; the swing itself comes from punch_.
  Tween& t = To(std::move(getter), std::move(setter), Vec3{0}, duration);
  t.punch_ = {punch, VibrationCount(vibrato, duration), elasticity};
  return Vibrate(t, Tween::Motion::Punch);
}

Tween& Tweens::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                     const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  Tween& t = To(std::move(getter), std::move(setter), Vec3{0}, duration);
  t.shake_ = {strength, VibrationCount(vibrato, duration), randomness, fadeOut, 0};
  return Vibrate(t, Tween::Motion::Shake);
}

}  // namespace ps
