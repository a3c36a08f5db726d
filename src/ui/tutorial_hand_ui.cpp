/*
 * Moves the swipe hint between shown, hidden and completed in response to a delayed start, the
 * controls events and the player's touches. Start hides everything first, then either schedules
 * the first showing or marks the hint completed at once. After that, showing goes through
 * TryShowTutorial, which checks the conditions, while HideTutorial checks none. Once completed_ is
 * true nothing here clears it, so the hint stays away for the life of the component.
 */
#include "ui/tutorial_hand_ui.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/util.h"

namespace ps {

// Both the tutorial step and the global level must still be low: with the defaults, step 4 at
// level 4 passes, while step 5 or level 5 does not. A missing handler or an unsaved level counts
// as 0.
bool TutorialHandUI::MayShow() const {
  const GameHandler* game = GameHandler::Instance();
  const int step = game && game->commonLevelStats ? game->commonLevelStats->GetTutorialStepIndex() : 0;
  const DataHandler* data = DataHandler::Instance();
  const int level =
      data && data->Has(DataType::GlobalLevel, DataFormatType::Int) ? data->GetInt(DataType::GlobalLevel) : 0;
  return step <= kLastTutorialStep && level < showBeforeGlobalLevel;
}

void TutorialHandUI::Start() {
  if (auto* doc = gameObject().GetComponent<UiDocumentComponent>(); doc && doc->document())
    tutorialHandScreen_ = doc->root().Q("TutorialHandScreen");
  if (tutorialHandScreen_) tutorialHandScreen_->SetDisplayed(false);
  if (tutorialHandRenderingRoot) tutorialHandRenderingRoot->SetActive(false);
  if (MayShow())
    Show();
  else
    completed_ = true;
  // Complete leaves these two listeners registered, so it is the completed_ test in
  // TryShowTutorial that keeps EnableControls from bringing a finished hint back.
  Hub::on(HubEvent::EnableControls, HubListener(this, 1, [this](const HubPayload&) {
            controlsDisabled_ = false;
            TryShowTutorial();
          }));
  Hub::on(HubEvent::DisableControls, HubListener(this, 2, [this](const HubPayload&) {
            controlsDisabled_ = true;
            HideTutorial();
          }));
}

void TutorialHandUI::Show() {
  // The touch listeners are added only after the delay, so a tap made before then neither hides
  // the hint nor counts towards completing it.
  StartRoutine(Util::Schedule(kShowDelay, [this] {
    TryShowTutorial();
    TouchHandler::on(TouchEventType::Move, TouchListener(this, &TutorialHandUI::HandleTouchMove));
    TouchHandler::on(TouchEventType::End, TouchListener(this, &TutorialHandUI::HandleTouchEnd));
    TouchHandler::on(TouchEventType::Began, TouchListener(this, &TutorialHandUI::HandleTouchBegan));
  }));
}

void TutorialHandUI::TryShowTutorial() {
  if (!MayShow() || controlsDisabled_ || completed_) return;
  if (tutorialHandRenderingRoot) tutorialHandRenderingRoot->SetActive(true);
  if (tutorialHandScreen_) tutorialHandScreen_->SetDisplayed(true);
  if (swipeRenderer) swipeRenderer->StartTweening();
}

void TutorialHandUI::HideTutorial() {
  if (tutorialHandRenderingRoot) tutorialHandRenderingRoot->SetActive(false);
  if (tutorialHandScreen_) tutorialHandScreen_->SetDisplayed(false);
  if (swipeRenderer) swipeRenderer->StopTweening();
}

void TutorialHandUI::HandleTouchBegan(const TouchData& /*data*/) {
  startTime_ = world().time().time;
  HideTutorial();
}

void TutorialHandUI::HandleTouchMove(const TouchData& /*data*/) {}

void TutorialHandUI::HandleTouchEnd(const TouchData& /*data*/) {
  // With the default of 3, a hold of 2.9 s brings the hint back and one of 3 s completes it.
  // Complete hides nothing itself and relies on HandleTouchBegan having done so.
  if (world().time().time - startTime_ < moveTimeToComplete)
    TryShowTutorial();
  else
    Complete();
}

void TutorialHandUI::Complete() {
  // These name the same object and method pairs that Show registered; a listener added there needs
  // its counterpart here.
  TouchHandler::off(TouchEventType::Move, TouchListener(this, &TutorialHandUI::HandleTouchMove));
  TouchHandler::off(TouchEventType::End, TouchListener(this, &TutorialHandUI::HandleTouchEnd));
  TouchHandler::off(TouchEventType::Began, TouchListener(this, &TutorialHandUI::HandleTouchBegan));
  completed_ = true;
}

}  // namespace ps
