#pragma once
// The HUD's document and the questions every screen asks of the UI: is a screen point on visible UI (touch
// input asks before it steers), how many panel units is a screen length, spin this spinner. It also shows the
// optional frame-rate label and plays the shared button and reward feedbacks.
#include <vector>

#include "engine/core/ref.h"
#include "engine/feedback/feedback_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class Ui : public SingletonBehavior<Ui> {
 public:
  bool showFps = false;
  bool hideForAds = false;  // screens show less of the HUD (no joystick, no money bar) for advert captures
  Ref<FeedbackPlayer> buttonOpenFeedback, buttonCloseFeedback, rewardedCompletedFeedback;

  static constexpr float kSpinSeconds = 1.5f;   // one turn of a spinner
  static constexpr float kFpsSmoothing = 0.1f;  // weight of the newest frame in the shown frame time

  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether a screen point (pixels, y from the bottom) lies on visible UI; with buttonsOnly, only the run of
  // buttons at the front of the pick order counts.
  static bool IsOverlappingUi(Vec2 screenPoint, bool buttonsOnly);
  // Turns the spinner endlessly; with a duration > 0 it stops after that much game time (and hides).
  Tween& SpinSpinner(UiElement& spinner, float duration, bool removeWhenFinished);
  // Grows an element from nothing to its scale.
  static Tween& ScaleUp(UiElement& element, float duration, float delay);
  float ScreenHeightToPanelHeight(float screenHeight) const;
  float ScreenWidthToPanelWidth(float screenWidth) const;
  Rect GetContentRect() const;
  void PlayButtonOpenFeedback();
  void PlayButtonCloseFeedback();

  UiElement* rootElement() const { return root_.Get(); }
  Label* framesLabel() const { return framesLabel_.Get(); }

 private:
  void OnRewardedEnd(const HubPayload& payload);

  Ref<UiElement> root_;
  Ref<Label> framesLabel_;
  float deltaTime_ = 0;
  static inline std::vector<UiElement*> overlapping_;  // reused by every overlap test
};

}  // namespace ps
