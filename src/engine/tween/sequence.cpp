/*
 * Lays child tweens out on one timeline and drives them by seeking each to its own local time. The
 * building calls pass through Adopt, which checks and claims a tween, and Place, which sorts it in
 * and grows duration_; this has to happen before the sequence starts. While playing, Render
 * compares the loop with renderedLoop_ to decide whether to finish or rewind the items, then
 * MoveItems compares the new time with renderedLocal_ to choose the direction.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace ps {

Sequence::Sequence(Tweens& owner) : Tween(owner, 0, true) {
  // A timeline runs at an even pace; its tweens bring their own eases.
  ease_ = Ease::Linear;
}

Sequence::~Sequence() {
  for (const Item& item : items_) owner_->Free(item.tween);
}

bool Sequence::Adopt(Tween& tween, const char* what) {
  if (started_ || killed_) {
    LogError("Sequence {}: the sequence has already started", what);
    return false;
  }
  // The walk starts at this sequence, so adding it to itself is refused too. The outermost
  // ancestor has no parent, and only this walk catches it; accepting it would close a cycle.
  bool ancestor = false;
  for (const Tween* p = this; p; p = p->parent_) ancestor |= p == &tween;
  if (ancestor || tween.parent_ || tween.started_ || tween.killed_) {
    LogError("Sequence {}: the tween is running, dead, or already in a sequence", what);
    return false;
  }
  // An infinite length would make duration_ infinite as well and leave no place for a later
  // Append.
  if (!tween.Finite()) {
    LogError("Sequence {}: an endless tween would never end; it plays one loop", what);
    tween.loops_ = 1;
  }
  tween.parent_ = this;
  return true;
}

double Sequence::ItemEnd(const Item& item) const {
  return item.start + item.tween->delay_ + item.tween->FullDuration();
}

void Sequence::Place(Tween& tween, double start) {
  // Kept in order of start time, so that of two items touching one value the later one wins.
  const auto at =
      std::upper_bound(items_.begin(), items_.end(), start, [](double s, const Item& item) { return s < item.start; });
  // An equal start goes in after the items already there. The reference comes from insert's
  // result, since inserting may move the vector's storage.
  const Item& placed = *items_.insert(at, Item{&tween, start});
  duration_ = static_cast<float>(std::max<double>(duration_, ItemEnd(placed)));
}

void Sequence::Shift(double seconds) {
  for (Item& item : items_) item.start += seconds;
  duration_ += static_cast<float>(seconds);
  lastStart_ += seconds;
}

Sequence& Sequence::Append(Tween& tween) {
  if (!Adopt(tween, "Append")) return *this;
  // Set before Place grows duration_. Append a 1 s tween, append a 2 s one, then join a 3 s one:
  // they start at 0, 1 and 1, and the next Append starts at 4.
  lastStart_ = duration_;
  Place(tween, duration_);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (Adopt(tween, "Join")) Place(tween, lastStart_);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& tween) {
  if (Adopt(tween, "Insert")) Place(tween, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
  if (!Adopt(tween, "Prepend")) return *this;
  // The others move first; placed earlier, the new tween would be pushed back along with them.
  Shift(tween.delay_ + tween.FullDuration());
  Place(tween, 0);
  lastStart_ = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart_ stays put, so a Join after the interval still lines up with the item before the
  // gap.
  if (!started_) duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!started_) Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(duration_, std::move(callback)); }

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
  // A callback is a tween of no length and no value: the first seek that reaches it completes it,
  // which fires OnComplete.
  Tween& call = owner_->Create(0, ValueKind::None);
  call.OnComplete(std::move(callback));
  if (!Adopt(call, "InsertCallback")) {
    // A killed tween ignores seeks, so a refused callback does not run.
    call.KillSilently();
    return *this;
  }
  Place(call, std::max(0.0f, seconds));
  return *this;
}

bool Sequence::Startup() { return true; }

void Sequence::Render(int loop, double progress, bool callbacks) {
  const bool forwards = !(loopType_ == LoopType::Yoyo && loop % 2 == 1);
  if (loop < renderedLoop_) {
    Rewind(false);
  } else if (loop > renderedLoop_ && renderedLoop_ >= 0) {
    // The last frame rarely falls on the loop's edge, so the old loop is first played to its end;
    // a callback run there may kill the sequence.
    FinishLoop(renderedLoop_, callbacks);
    if (killed_) return;
    // A yoyo's return leg is not rewound, as it has to start from the end the items have just
    // reached.
    if (forwards) Rewind(loopType_ == LoopType::Incremental);
  }
  renderedLoop_ = loop;
  // On a yoyo's loop 1, progress 0.25 of a 4 s timeline gives 0.75 * 4 = 3 s under the linear
  // ease.
  MoveItems(Eased(loop, progress) * duration_, callbacks);
}

void Sequence::FinishLoop(int loop, bool callbacks) {
  const bool forwards = !(loopType_ == LoopType::Yoyo && loop % 2 == 1);
  MoveItems(forwards ? duration_ : 0.0, callbacks);
}

void Sequence::Rewind(bool increment) {
  // An incremental timeline goes on from where the last loop left every value.
  if (increment) Increment();
  RewindItems(!increment);
}

void Sequence::RewindItems(bool showStart) {
  // Last first, so that the earliest item's start value is what stays on show.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (!it->tween->killed_) it->tween->Rewound(showStart);
  renderedLocal_ = 0;
  renderedLoop_ = -1;
}

void Sequence::Rewound(bool showStart) {
  RewindItems(showStart);
  // False, because the items already show their start. Rendering time 0 here would silently
  // complete a callback placed at 0, and it would then be skipped on the replay.
  Tween::Rewound(false);
}

bool Sequence::Involves(const Object& target) const {
  if (Tween::Involves(target)) return true;
  for (const Item& item : items_)
    if (!item.tween->killed_ && item.tween->Involves(target)) return true;
  return false;
}

void Sequence::Increment() {
  // Items not yet started have read no start value; they read it when the timeline reaches them.
  for (const Item& item : items_)
    if (item.tween->started_) item.tween->Increment();
}

void Sequence::MoveItems(double local, bool callbacks) {
  // Equal counts as forwards, so items at 0 begin when a loop opens at 0.
  const bool forwards = local >= renderedLocal_;
  renderedLocal_ = local;
  if (forwards) {
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
      const Item& item = items_[i];
      Tween& t = *item.tween;
      // Finished items are left alone once the timeline is past them, so they do not overwrite
      // what later items write to the same value.
      if (t.killed_ || local < item.start || (t.completed_ && local >= ItemEnd(item))) continue;
      t.SeekTo(local - item.start, callbacks);
    }
    return;
  }
  // Backwards (a yoyo's return, a restart): no callbacks, last item first. Items left behind are reset, so
  // that their callbacks run again when the timeline next passes them.
  for (size_t i = items_.size(); i-- > 0 && !killed_;) {
    const Item& item = items_[i];
    Tween& t = *item.tween;
    if (t.killed_) continue;
    if (local < item.start) {
      // completed_ is tested as well because an item of no length can finish with its clock still
      // at 0.
      if (t.clock_ > 0 || t.completed_) t.Rewound(true);
    } else if (t.started_) {
      t.SeekTo(local - item.start, false);
    }
  }
}

}  // namespace ps
