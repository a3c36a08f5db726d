/*
 * Turns finger notifications into events at two paces: FingerDown and FingerUp send Began and End
 * at once, while FingerMove only marks the tracked finger as moved and Update polls its position,
 * so at most one Move goes out a frame however many notifications came in. The listener lists are
 * static, so code can subscribe without holding the handler.
 */
#include "framework/touch_handler.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "ui/ui.h"

namespace ps {

void TouchHandler::Awake() {
  RegisterInstance();
  // The static lists outlive a handler, so a new one empties them; a subscription made before this
  // is lost.
  for (auto& list : callbacks_) list.clear();
}

void TouchHandler::OnEnable() {
  inputListener_ = world().Get<Input>().AddListener(
      [this](const FingerEvent& e) {
        if (e.phase == FingerPhase::Down) FingerDown(e.finger, e.position);
        if (e.phase == FingerPhase::Move) FingerMove(e.finger);
        if (e.phase == FingerPhase::Up) FingerUp(e.finger, e.position);
      },
      this);
}

void TouchHandler::OnDisable() { world().Get<Input>().RemoveListener(inputListener_); }

void TouchHandler::on(TouchEventType type, TouchListener listener) {
  callbacks_[static_cast<int>(type)].push_back(std::move(listener));
}

void TouchHandler::off(TouchEventType type, const TouchListener& listener) {
  auto& list = callbacks_[static_cast<int>(type)];
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == listener) {
      list.erase(it);
      return;
    }
}

void TouchHandler::sendEvent(TouchEventType type, const TouchData& data) {
  auto& list = callbacks_[static_cast<int>(type)];
  // The size is read each round, so a listener added during the call is still reached by it.
  for (size_t i = 0; i < list.size(); ++i) {
    const TouchListener listener = list[i];  // a copy: the listener may unsubscribe itself
    listener(data);
  }
}

float TouchHandler::ScreenWidth() const { return static_cast<float>(std::max(world().Get<Screen>().width, 1)); }

void TouchHandler::FingerDown(int finger, Vec2 position) {
  cachedFinger_ = -1;
  onUiElement_ = Ui::IsOverlappingUi(position, true);
  if (onUiElement_) return;
  if (fingerId_ < 0) startPoint_ = position;  // a second finger keeps the first one's start
  // The newest finger takes over the tracking, and lifting the earlier one then sends no End.
  fingerId_ = finger;
  anchorPoint_ = position;
  lastPosition_ = position;
  TouchData d;
  d.startPosition = startPoint_;
  d.currentPosition = startPoint_;
  d.screenPosition = position;
  sendEvent(TouchEventType::Began, d);
}

void TouchHandler::FingerMove(int finger) {
  if (finger == fingerId_) cachedFinger_ = finger;
}

void TouchHandler::Update() {
  // cachedFinger_ is kept after a Move, so a resting finger goes on sending Move each frame with a
  // zero relativeDelta.
  if (cachedFinger_ < 0 || onUiElement_) return;
  const Input& input = world().Get<Input>();
  if (!input.IsDown(cachedFinger_)) return;
  const Vec2 p = input.Position(cachedFinger_);
  const float w = ScreenWidth();
  const float maxDistance = maxAnchorDistance * w;
  if (followingJoystick) {
    const Vec2 d = p - anchorPoint_;
    const float length = glm::length(d);
    // Pulls the anchor along the line to the finger until maxDistance remains. On a 1000 pixel
    // wide screen with 0.07, an anchor at x 100 and a finger at 300 put it at 230, and
    // relativeAnchorDelta becomes 0.07.
    if (length > maxDistance) anchorPoint_ = p - (length > kZeroLength ? d / length : Vec2{0}) * maxDistance;
  }
  TouchData data;
  data.startPosition = startPoint_;
  data.currentPosition = p;
  data.anchorPosition = followingJoystick ? anchorPoint_ : Vec2{0};
  data.relativeTotalDelta = (p - startPoint_) / w;
  data.relativeAnchorDelta = followingJoystick ? (p - anchorPoint_) / w : Vec2{0};
  data.relativeDelta = (p - lastPosition_) / w;
  data.screenPosition = p;
  lastPosition_ = p;
  sendEvent(TouchEventType::Move, data);
}

void TouchHandler::FingerUp(int finger, Vec2 position) {
  const bool began = !onUiElement_;
  onUiElement_ = false;
  // Lifting the tracked finger over a button ends the tracking as well, so no drag stays stuck on.
  if (!began || finger != fingerId_) return;
  cachedFinger_ = -1;
  fingerId_ = -1;
  const float w = ScreenWidth();
  TouchData d;
  d.startPosition = startPoint_;
  d.currentPosition = position;
  d.screenPosition = position;
  d.relativeTotalDelta = (position - startPoint_) / w;
  d.relativeDelta = (position - lastPosition_) / w;
  sendEvent(TouchEventType::End, d);
}

}  // namespace ps
