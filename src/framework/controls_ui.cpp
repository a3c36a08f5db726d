/*
 * Touch moves past a threshold mark the finger as down and go to SetJoystick, which places the
 * ring and pulls the knob towards the finger. Update turns the finger state and the controllable
 * flag from FocusHandler into the ring's opacity. Whether the ring is displayed at all is settled
 * separately, in Start and End.
 */
#include "framework/controls_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"
#include "ui/ui.h"

namespace ps {

void ControlsUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (doc && doc->document()) {
    joystickEdge_ = doc->root().Q("JoystickEdge");
    joystickCenter_ = doc->root().Q("JoystickCenter");
  }
  if (!joystickEdge_ || !joystickCenter_) LogWarning("ControlsUI: no JoystickEdge or JoystickCenter in the document");
  PlaceRing({kOffPanel, 0});
  if (FocusHandler* focus = FocusHandler::Instance()) {
    focus->OnControllableChanged.Add(this, [this](bool controllable) { isControllable_ = controllable; });
    // Started after the arbiter entered its default focus, the joystick would otherwise wait for the next change.
    if (focus->IsDefaultFocus()) isControllable_ = true;
  }
  TouchHandler::on(TouchEventType::Move, TouchListener(this, &ControlsUI::HandleTouchMove));
  TouchHandler::on(TouchEventType::End, TouchListener(this, &ControlsUI::HandleTouchEnd));
  TouchHandler::on(TouchEventType::Began, TouchListener(this, &ControlsUI::HandleTouchBegan));
  const Ui* ui = Ui::Instance();
  if (joystickEdge_) joystickEdge_->SetDisplayed(showJoystick && !(ui && ui->hideForAds));
}

void ControlsUI::Update() {
  if (joystickEdge_) joystickEdge_->SetOpacity(fingerDown_ && isControllable_ ? 1.0f : 0.0f);
}

void ControlsUI::HandleTouchBegan(const TouchData& /*data*/) {}

void ControlsUI::HandleTouchMove(const TouchData& data) {
  // The distance is taken from the touch's start, so a move back to within the threshold leaves
  // the knob where it was, and the finger still counts as down until the touch ends.
  if (glm::distance(data.startPosition, data.currentPosition) <= moveThreshold) return;
  fingerDown_ = true;
  SetJoystick(data);
}

void ControlsUI::HandleTouchEnd(const TouchData& /*data*/) { fingerDown_ = false; }

void ControlsUI::SetJoystick(const TouchData& data) {
  // This comes before the showJoystick test, so StartMoving is raised even when the joystick is
  // hidden.
  if (firstMove_) {
    firstMove_ = false;
    Hub::emit(HubEvent::StartMoving);
  }
  if (!showJoystick) return;
  const UiPanel& panel = world().Get<UiPanel>();
  const TouchHandler* touch = TouchHandler::Instance();
  // With followingJoystick the pull is measured from the moving anchor, otherwise from where the
  // touch began; a static ring changes only where the ring is drawn.
  const Vec2 s = touch && touch->followingJoystick ? data.anchorPosition : data.startPosition;
  if (staticJoystick)
    PlaceRing({panel.panelSize().x / 2, panel.panelSize().y - kStaticRingHeight});
  else
    PlaceRing(panel.ScreenToPanel(s));
  Vec2 k = data.currentPosition - s;
  // The pull is a share of a portrait width: a wide window would otherwise draw the knob far off its ring.
  const Screen& screen = world().Get<Screen>();
  // A 1920x1080 window counts as 607.5 wide, so with a share of 0.12 the knob moves at most 72.9
  // pixels; a 1080x1920 screen counts in full and allows 129.6.
  const float portraitWidth =
      std::min(static_cast<float>(screen.width), static_cast<float>(screen.height) * kPortraitAspect);
  const float maxPull = maxJoystickPullVisual * portraitWidth;
  const float length = glm::length(k);
  // Past the limit the direction is kept and the length cut; the tiny bound avoids dividing by
  // almost nothing.
  if (length > maxPull) k = length > 0.00001f ? k / length * maxPull : Vec2{0};
  // The y is negated because panel y runs down: a pull with positive y moves the knob up.
  knobOffset_ = {panel.ScreenToPanelLength(k.x), -panel.ScreenToPanelLength(k.y)};
  if (joystickCenter_) joystickCenter_->SetTranslate(Length::Px(knobOffset_.x), Length::Px(knobOffset_.y));
}

void ControlsUI::End() {
  // These have to name the same object and methods as in Start for the listeners to match.
  TouchHandler::off(TouchEventType::Move, TouchListener(this, &ControlsUI::HandleTouchMove));
  TouchHandler::off(TouchEventType::End, TouchListener(this, &ControlsUI::HandleTouchEnd));
  TouchHandler::off(TouchEventType::Began, TouchListener(this, &ControlsUI::HandleTouchBegan));
  if (joystickEdge_) joystickEdge_->SetDisplayed(false);
}

// The ring is an absolutely placed box whose centre sits on its left/top corner (its margins pull it back).
void ControlsUI::PlaceRing(Vec2 panelPoint) {
  ringPosition_ = panelPoint;
  if (!joystickEdge_) return;
  joystickEdge_->SetLeft(Length::Px(panelPoint.x));
  joystickEdge_->SetTop(Length::Px(panelPoint.y));
}

}  // namespace ps
