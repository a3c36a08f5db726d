#pragma once
// A timeline of tweens, callbacks and pauses that plays as one tween: it loops, eases, pauses and dies like
// any other. The tweens put in it are driven by it alone; each reads its start value when the timeline
// reaches it, so a chain of moves starts every move where the last one ended. Build a sequence before its
// first update; items added later are refused. Give a tween its delay and loops before adding it: its length
// is taken when it is placed.
#include <vector>

#include "engine/tween/tween.h"

namespace ps {

class Sequence final : public Tween {
 public:
  ~Sequence() override;

  // At the end of the timeline.
  Sequence& Append(Tween& tween);
  // At the same time as the item appended or joined last.
  Sequence& Join(Tween& tween);
  // At `seconds` from the start; the timeline grows if it ends later.
  Sequence& Insert(float seconds, Tween& tween);
  // At the start, pushing everything else back by its length.
  Sequence& Prepend(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float seconds, Callback callback);

  int ItemCount() const { return static_cast<int>(items_.size()); }

 private:
  friend class Tweens;
  struct Item {
    Tween* tween;  // owned by the sequence
    double start;  // seconds from the start of one loop
  };

  explicit Sequence(Tweens& owner);
  bool Adopt(Tween& tween, const char* what);
  void Place(Tween& tween, double start);
  void Shift(double seconds);
  double ItemEnd(const Item& item) const;
  void Render(int loop, double progress, bool callbacks) override;
  bool Startup() override;
  void FinishLoop(int loop, bool callbacks);
  void Rewind(bool increment);
  void RewindItems(bool showStart);
  void Rewound(bool showStart) override;
  void Increment() override;
  bool Involves(const Object& target) const override;
  void MoveItems(double local, bool callbacks);

  std::vector<Item> items_;
  double lastStart_ = 0;  // where the last appended or joined item starts
  int renderedLoop_ = -1;
  double renderedLocal_ = 0;
};

using SequenceRef = Ref<Sequence>;

}  // namespace ps
