#pragma once
// The swipe hint of the first levels: an animated hand shows the gesture until the player has held a finger
// on the screen for moveTimeToComplete seconds. It hides while a finger is down or a menu holds the controls.
#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"
#include "framework/touch_handler.h"
#include "ui/swipe_renderer.h"

namespace ps {

class TutorialHandUI : public Component {
 public:
  Ref<SwipeRenderer> swipeRenderer;
  Ref<GameObject> tutorialHandRenderingRoot;
  float moveTimeToComplete = 3;  // seconds a finger must stay down
  int showBeforeGlobalLevel = 5;

  static constexpr int kLastTutorialStep = 4;  // the hint shows up to this tutorial step
  static constexpr float kShowDelay = 2;       // seconds of game time after the scene starts

  void Start() override;
  void Show();
  void TryShowTutorial();
  void HideTutorial();
  void Complete();
  void HandleTouchBegan(const TouchData& data);
  void HandleTouchMove(const TouchData& data);
  void HandleTouchEnd(const TouchData& data);

  bool completed() const { return completed_; }
  bool showing() const { return tutorialHandScreen_ && tutorialHandScreen_->resolvedStyle().display != Display::None; }
  UiElement* tutorialHandScreen() const { return tutorialHandScreen_.Get(); }

 private:
  bool MayShow() const;

  Ref<UiElement> tutorialHandScreen_;
  double startTime_ = 0;
  bool controlsDisabled_ = false;
  bool completed_ = false;
};

}  // namespace ps
