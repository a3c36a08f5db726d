#pragma once
// The floating joystick: a ring under the finger's anchor and a knob pulled towards the finger. It shows only
// while a drag is under way and the player may be steered, and its first real drag raises StartMoving.
// Lives on an object with its own UI document holding "JoystickEdge" and its child "JoystickCenter".
#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"
#include "framework/singleton.h"
#include "framework/touch_handler.h"

namespace ps {

class ControlsUI : public SingletonBehavior<ControlsUI> {
 public:
  bool showJoystick = true;
  bool staticJoystick = false;
  float moveThreshold = 4;              // screen pixels from the start before the joystick reacts
  float maxJoystickPullVisual = 0.12f;  // largest knob offset, as a share of the screen width

  // Where a fixed ring sits: centred, this many panel units above the bottom edge.
  static constexpr float kStaticRingHeight = 140;
  static constexpr float kOffPanel = -10000;           // panel x that parks the ring out of sight
  static constexpr float kPortraitAspect = 9.0f / 16;  // width over height of the screens the pull is tuned for

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void Update() override;

  void SetJoystick(const TouchData& data);
  void HandleTouchBegan(const TouchData& data);
  void HandleTouchMove(const TouchData& data);
  void HandleTouchEnd(const TouchData& data);
  // Stops listening to touches and stops displaying the ring.
  void End();

  bool isControllable() const { return isControllable_; }
  bool fingerDown() const { return fingerDown_; }
  bool firstMove() const { return firstMove_; }
  // Ring centre in panel units (y down) and the knob's offset from it.
  Vec2 ringPosition() const { return ringPosition_; }
  Vec2 knobOffset() const { return knobOffset_; }
  UiElement* joystickEdge() const { return joystickEdge_.Get(); }

 private:
  void PlaceRing(Vec2 panelPoint);

  Ref<UiElement> joystickEdge_;
  Ref<UiElement> joystickCenter_;
  bool isControllable_ = false;
  bool fingerDown_ = false;
  bool firstMove_ = true;
  Vec2 ringPosition_{kOffPanel, 0};
  Vec2 knobOffset_{0};
};

}  // namespace ps
