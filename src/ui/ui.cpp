/*
 * Keeps the HUD's root element and converts between screen pixels and the panel units of that
 * root. Awake publishes the instance and takes the root, so that code in a later Start can use
 * both; Start then looks up the frame label inside it. Without a root, the overlap test answers
 * false and GetContentRect returns a default Rect.
 */
#include "ui/ui.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "framework/util.h"
#include "ui/ui_util.h"

namespace ps {

void Ui::Awake() {
  RegisterInstance();
  if (auto* doc = gameObject().GetComponent<UiDocumentComponent>(); doc && doc->document()) root_ = doc->root();
}

void Ui::Start() {
  if (root_) framesLabel_ = root_->Q<Label>("Frames");
  if (framesLabel_) framesLabel_->SetDisplayed(showFps);
  Hub::on(HubEvent::RewardedEnd, HubListener(this, &Ui::OnRewardedEnd));
}

void Ui::Update() {
  if (!showFps || !framesLabel_) return;
  // A running average keeps the label from flickering: at an average of 0.020 s, one frame of
  // 0.030 s moves it only to 0.021, and the label from about 50 to 48. The test below avoids
  // dividing by zero before any time has passed.
  deltaTime_ += (world().time().realDelta - deltaTime_) * kFpsSmoothing;
  if (deltaTime_ > 0) framesLabel_->SetText(std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime_))));
}

bool Ui::IsOverlappingUi(Vec2 p, bool buttonsOnly) {
  Ui* ui = Instance();
  if (!ui || !ui->root_) return false;
  // The list is static and shared by all calls, so the hits of the previous test must go first.
  overlapping_.clear();
  const Screen& screen = ui->world().Get<Screen>();
  const float sw = static_cast<float>(std::max(screen.width, 1));
  const float sh = static_cast<float>(std::max(screen.height, 1));
  const Rect content = ui->root_->contentRect();
  // Panel y runs down from the top, hence the flip. On a 1000 x 2000 screen with 500 x 1000 of
  // content, the point (250, 500) becomes (125, 750).
  const Vec2 panelPoint{content.width * (p.x / sw), content.height * ((sh - p.y) / sh)};
  ui->world().Get<UiPanel>().Pick(panelPoint, overlapping_);
  for (UiElement* e : overlapping_) {
    if (!e) continue;
    // With buttonsOnly, the first element that is not a button ends the search, even if a button
    // lies behind it. A disabled or fully transparent element does not count as a hit, but the
    // search goes on past it.
    if (buttonsOnly && !dynamic_cast<Button*>(e)) return false;
    if (e->enabledInHierarchy() && e->resolvedStyle().backgroundColor.a != 0) return true;
  }
  return false;
}

Tween& Ui::SpinSpinner(UiElement& spinner, float duration, bool removeWhenFinished) {
  return UiUtil::SpinElement(*this, spinner, kSpinSeconds, duration, removeWhenFinished, /*unscaled=*/true);
}

Tween& Ui::ScaleUp(UiElement& element, float duration, float delay) {
  Ui* ui = Instance();
  const Vec2 scale = element.resolvedStyle().scale;
  // The final scale has been read above, before this line overwrites it. Shrinking here rather
  // than in the tween keeps the element tiny during the delay too.
  element.SetScale(Vec2{0.001f});
  Ref<UiElement> target(element);
  return ui->world()
      .Get<Tweens>()
      .Float(0, 1, duration,
             [target, scale](float s) {
               if (target) target->SetScale(scale * s);
             })
      .SetDelay(delay)
      .SetTarget(element);
}

float Ui::ScreenHeightToPanelHeight(float screenHeight) const {
  // At least 1, so that a screen without a size cannot cause a division by zero. With 2000 pixels
  // over 1000 panel units, 300 pixels give 150.
  const float sh = static_cast<float>(std::max(world().Get<Screen>().height, 1));
  return screenHeight / sh * GetContentRect().height;
}

float Ui::ScreenWidthToPanelWidth(float screenWidth) const {
  const float sw = static_cast<float>(std::max(world().Get<Screen>().width, 1));
  return screenWidth / sw * GetContentRect().width;
}

Rect Ui::GetContentRect() const { return root_ ? root_->contentRect() : Rect{}; }

void Ui::PlayButtonOpenFeedback() {
  if (buttonOpenFeedback) buttonOpenFeedback->Play();
}

void Ui::PlayButtonCloseFeedback() {
  if (buttonCloseFeedback) buttonCloseFeedback->Play();
}

void Ui::OnRewardedEnd(const HubPayload& payload) {
  if (PayloadAs<bool>(payload) && rewardedCompletedFeedback) rewardedCompletedFeedback->Play();
}

}  // namespace ps
