#pragma once
// One-finger steering. The platform's finger notifications become three touch events (Began, Move, End) with a
// TouchData record; a touch that begins on a UI button produces none of them. While following, a joystick
// anchor trails the finger at no more than maxAnchorDistance of the screen width, so a reversal answers at once.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "framework/singleton.h"

namespace ps {

enum class TouchEventType { Began = 0, Move = 1, End = 2 };

// Positions in screen pixels with y from the bottom; the relative deltas are divided by the screen width.
struct TouchData {
  Vec2 startPosition{0};
  Vec2 currentPosition{0};
  Vec2 anchorPosition{0};  // (0, 0) in Began and End and while the anchor does not follow
  Vec2 relativeTotalDelta{0};
  Vec2 relativeAnchorDelta{0};
  Vec2 relativeDelta{0};  // this frame's movement
  Vec2 screenPosition{0};
};

// A method on a target; two listeners are equal when they name the same method on the same target.
class TouchListener {
 public:
  using Fn = std::function<void(const TouchData&)>;
  template <class T>
  TouchListener(T* target, void (T::*method)(const TouchData&))
      : target_(target), call_([target, method](const TouchData& d) { (target->*method)(d); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
  }
  // A callable owned by target (may be null), told apart by key.
  TouchListener(const void* target, uintptr_t key, Fn fn) : target_(target), call_(std::move(fn)) {
    std::memcpy(methodKey_, &key, sizeof(key));
    methodKey_[sizeof(methodKey_) - 1] = 1;
  }
  bool operator==(const TouchListener& o) const {
    return target_ == o.target_ && std::memcmp(methodKey_, o.methodKey_, sizeof(methodKey_)) == 0;
  }
  void operator()(const TouchData& d) const { call_(d); }

 private:
  const void* target_;
  unsigned char methodKey_[24] = {};
  Fn call_;
};

class TouchHandler : public SingletonBehavior<TouchHandler> {
 public:
  bool followingJoystick = true;
  float maxAnchorDistance = 0.07f;  // share of the screen width, > 0

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Duplicates are kept; off removes the first equal listener.
  static void on(TouchEventType type, TouchListener listener);
  static void off(TouchEventType type, const TouchListener& listener);
  // Walks the live list by index: a listener that unsubscribes makes the one after it miss this call.
  static void sendEvent(TouchEventType type, const TouchData& data);
  static size_t ListenerCount(TouchEventType type) { return callbacks_[static_cast<int>(type)].size(); }

  int fingerId() const { return fingerId_; }
  bool onUiElement() const { return onUiElement_; }
  Vec2 anchorPoint() const { return anchorPoint_; }

 private:
  static constexpr float kZeroLength = 0.00001f;
  void FingerDown(int finger, Vec2 position);
  void FingerMove(int finger);
  void FingerUp(int finger, Vec2 position);
  float ScreenWidth() const;

  static inline std::vector<TouchListener> callbacks_[3];
  int fingerId_ = -1;
  Vec2 startPoint_{0};
  Vec2 anchorPoint_{0};
  bool onUiElement_ = false;
  int cachedFinger_ = -1;  // the tracked finger once it has moved
  Vec2 lastPosition_{0};   // of the tracked finger at the last Move or Began
  uint64_t inputListener_ = 0;
};

}  // namespace ps
