/*
 * Steps pass through a queue: TryTriggerCurrentStep and TriggerTutorialStep append pointers to
 * steps, and HandleLoop takes one at a time while none is shown or delayed. ActivateTutorialStep
 * shows the step, a matching HandleEvent finalizes it, and HandleSequential moves the saved index
 * on when the step came from the ordered list. Some reports that come early are kept in
 * cachedEvents_, so a step whose report is already there ends as soon as it is activated. The
 * queue, activeStep_ and the callbacks hold raw pointers into tutorialSteps and triggeredSteps, so
 * neither vector may grow or be reordered after Start.
 */
#include "progression/tutorial_event_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "framework/game_handler.h"
#include "framework/hub.h"
#include "progression/tutorial_arrow.h"
#include "progression/tutorial_cheater.h"
#include "ui/ui.h"

namespace ps {

namespace {
int32_t PlayerLevel() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}
}  // namespace

void TutorialEventManager::Start() {
  if (!lineRenderer) {
    for (Transform* child : transform().children())
      if (auto* line = child->gameObject().GetComponent<LineRenderer>()) {
        lineRenderer = *line;
        break;
      }
  }
  SetLineVisible(false);
  if (!hintCard)
    if (Ui* ui = Ui::Instance(); ui && ui->rootElement()) {
      hintCard = ui->rootElement()->Q(kHintCardName);
      hintLabel = ui->rootElement()->Q<Label>(kHintTextName);
    }
  ShowHint({});
  const GameHandler* game = GameHandler::Instance();
  if (game && game->commonLevelStats) currentStepIndex = game->commonLevelStats->GetTutorialStepIndex();
  currentStepIndex = std::max(currentStepIndex, 0);
  // An index of 3 replays steps 0, 1 and 2 and leaves step 3 to be shown; an index of 0 gives the
  // range 0 to -1, which is empty.
  HandleStepsFromTo(0, currentStepIndex - 1);
  TryTriggerCurrentStep();
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &TutorialEventManager::OnLevelUpEnd));
  subscribed_ = true;
  StartRoutine(HandleLoop());
}

void TutorialEventManager::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::LevelUpEnd, HubListener(this, &TutorialEventManager::OnLevelUpEnd));
  subscribed_ = false;
}

void TutorialEventManager::OnLevelUpEnd() { TryTriggerCurrentStep(); }

bool TutorialEventManager::IsTutorialCompletedForLevel() const {
  if (currentStepIndex < 0 || static_cast<size_t>(currentStepIndex) >= tutorialSteps.size()) return true;
  // With levelNeeded 2, a player at level 1 gets true, since the step cannot start at that level,
  // and one at level 2 gets false until the step ends.
  return PlayerLevel() < tutorialSteps[static_cast<size_t>(currentStepIndex)].levelNeeded;
}

void TutorialEventManager::HandleStepsFromTo(int32_t first, int32_t last) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int32_t>(tutorialSteps.size()) - 1);
  // Blockers to lift are gathered over the whole range first, because one that step 1 activates
  // and step 3 lifts must end up lifted without being switched on in between.
  std::vector<TutorialCheater*> lifted;
  for (int32_t i = first; i <= last; ++i) {
    const TutorialStep& step = tutorialSteps[static_cast<size_t>(i)];
    for (const Ref<GenericLock>& lock : step.locksToOpen)
      if (GenericLock* l = lock.Get(); l && !l->isUnlocked) l->Unlock(true);
    for (const Ref<TutorialCheater>& cheat : step.cheatsToRemove)
      if (TutorialCheater* c = cheat.Get()) lifted.push_back(c);
  }
  for (int32_t i = first; i <= last; ++i)
    for (const Ref<TutorialCheater>& cheat : tutorialSteps[static_cast<size_t>(i)].cheatsToActivate)
      if (TutorialCheater* c = cheat.Get(); c && std::find(lifted.begin(), lifted.end(), c) == lifted.end())
        c->ActivateCheat();
  for (TutorialCheater* c : lifted) c->RemoveCheat();
}

void TutorialEventManager::TryTriggerCurrentStep() {
  if (currentStepIndex >= static_cast<int32_t>(tutorialSteps.size())) {
    tutorialCompleted = true;
    return;
  }
  const TutorialStep& step = tutorialSteps[static_cast<size_t>(currentStepIndex)];
  // When the level is still too low nothing is queued; OnLevelUpEnd comes back here after the next
  // level-up.
  if (PlayerLevel() >= step.levelNeeded) stepsToHandle_.push_back(&step);
}

bool TutorialEventManager::IsCached(const TutorialStep& step) const {
  // An opened room takes its pad, the step's target, away with it: the report of its unlocking, cached while an
  // earlier step showed, names an object that is gone. A room whose step comes after it was bought is done.
  if (step.eventType == TutorialEventType::Unlocked && !step.target) return true;
  // A dead source and a missing target would both read as null and compare equal, hence the test
  // that the reported object still exists.
  return std::any_of(cachedEvents_.begin(), cachedEvents_.end(), [&](const auto& e) {
    return e.first == step.eventType && e.second.Get() && e.second.Get() == step.target.Get();
  });
}

// Tells list steps from triggered ones by address: a step inside the tutorialSteps storage moves
// currentStepIndex on when it ends, one from triggeredSteps does not.
bool TutorialEventManager::IsListStep(const TutorialStep* step) const {
  return !tutorialSteps.empty() && step >= tutorialSteps.data() && step < tutorialSteps.data() + tutorialSteps.size();
}

Routine TutorialEventManager::HandleLoop() {
  for (;;) {
    if (!isActive && !delayed && !stepsToHandle_.empty()) {
      const TutorialStep* step = stepsToHandle_.front();
      const ExperienceManager* experience = ExperienceManager::Instance();
      const bool cached = IsCached(*step);
      // A step short of its progress stays at the front and holds back those behind it: with
      // progressNeeded 0.5 and progress 0.3 the loop looks again after kProgressPollSeconds. A
      // cached report skips both this wait and the start delay, as the step has already been
      // carried out.
      if (step->progressNeeded > 0 && !cached && experience &&
          experience->GetProgressToNextLevel() < step->progressNeeded) {
        co_await Seconds(kProgressPollSeconds);
        continue;
      }
      stepsToHandle_.pop_front();
      if (step->delayStart > 0 && !cached) {
        // Set before the routine starts, so that the next pass does not take another step while
        // this one waits out its delay.
        delayed = true;
        StartRoutine(DelayedActivation(step, step->delayStart));
      } else {
        ActivateTutorialStep(step);
      }
    }
    co_await Seconds(kLoopSeconds);
  }
}

Routine TutorialEventManager::DelayedActivation(const TutorialStep* step, float seconds) {
  co_await Seconds(seconds);
  delayed = false;
  if (tutorialCompleted && IsListStep(step)) co_return;  // forced to the end meanwhile
  ActivateTutorialStep(step);
}

void TutorialEventManager::ActivateTutorialStep(const TutorialStep* step) {
  const bool wasCached = IsCached(*step);
  activeStep_ = step;
  isActive = true;
  Hub::emit(HubEvent::TutorialEvent);
  if (TutorialArrow* arrow = step->arrow.Get()) arrow->Enable();
  ShowHint(step->text);
  if (step->showLine) {
    SetLineVisible(true);
    DrawLine();
  }
  if (wasCached) {
    FinalizeActiveStep();
    HandleSequential(step);
  }
}

void TutorialEventManager::HandleEvent(TutorialEventType type, GameObject* source) {
  if (isActive && activeStep_ && type == activeStep_->eventType && source && source == activeStep_->target.Get()) {
    const TutorialStep* step = activeStep_;
    FinalizeActiveStep();
    HandleSequential(step);
    return;
  }
  // Reports of types outside UsesCache are dropped when no shown step matches them, so the player
  // has to repeat that use once the step shows.
  if (UsesCache(type) && source) cachedEvents_.emplace_back(type, Ref<GameObject>(*source));
}

// A lock already open is passed over. Activation comes before removal, so a blocker named in both
// lists ends up removed.
void TutorialEventManager::ApplyStepEffects(const TutorialStep& step) {
  for (const Ref<GenericLock>& lock : step.locksToOpen)
    if (GenericLock* l = lock.Get(); l && !l->isUnlocked) l->Unlock(false);
  for (const Ref<TutorialCheater>& cheat : step.cheatsToActivate)
    if (TutorialCheater* c = cheat.Get()) c->ActivateCheat();
  for (const Ref<TutorialCheater>& cheat : step.cheatsToRemove)
    if (TutorialCheater* c = cheat.Get()) c->RemoveCheat();
}

void TutorialEventManager::FinalizeActiveStep() {
  SetLineVisible(false);
  // Cleared before the callback runs, so a HandleEvent made from inside it cannot end the same
  // step twice.
  isActive = false;
  const TutorialStep* step = activeStep_;
  if (!step) return;
  ShowHint({});
  auto callback = std::find_if(onTutorialFinishedCallbacks_.begin(), onTutorialFinishedCallbacks_.end(),
                               [step](const auto& entry) { return entry.first == step; });
  if (callback != onTutorialFinishedCallbacks_.end()) {
    // Moved out and erased before it is called, since the callback may start another triggered
    // step and so add to this vector, which would invalidate the iterator.
    std::function<void()> run = std::move(callback->second);
    onTutorialFinishedCallbacks_.erase(callback);
    if (run) run();
  }
  if (TutorialArrow* arrow = step->arrow.Get()) arrow->Disable();
  ApplyStepEffects(*step);
}

void TutorialEventManager::HandleSequential(const TutorialStep* step) {
  if (tutorialCompleted || !IsListStep(step)) return;
  ++currentStepIndex;
  // Works on the index just advanced; after the last step it marks the tutorial completed, and the
  // index saved below then equals the step count.
  TryTriggerCurrentStep();
  SaveIndex();
}

void TutorialEventManager::SaveIndex() {
  const GameHandler* game = GameHandler::Instance();
  if (game && game->commonLevelStats) game->commonLevelStats->SetTutorialStepIndex(currentStepIndex);
}

void TutorialEventManager::TriggerTutorialStep(GameObject& triggerer, std::function<void()> onFinished) {
  if (tutorialCompleted) {
    if (onFinished) onFinished();
    return;
  }
  auto found = std::find_if(triggeredSteps.begin(), triggeredSteps.end(),
                            [&](const TriggeredTutorialStep& t) { return t.triggerer.Get() == &triggerer; });
  if (found == triggeredSteps.end()) {
    LogError("Triggered step not found");
    return;
  }
  onTutorialFinishedCallbacks_.emplace_back(&found->step, std::move(onFinished));
  if (PlayerLevel() >= found->step.levelNeeded) stepsToHandle_.push_back(&found->step);
}

int32_t TutorialEventManager::GetFirstLevelToUse(const GameObject& triggerer) const {
  for (const TriggeredTutorialStep& t : triggeredSteps)
    if (t.triggerer.Get() == &triggerer) return t.step.levelNeeded;
  LogWarning("No tutorial step found for {}", triggerer.name());
  return 0;
}

void TutorialEventManager::ForceCompleteTutorial() {
  // The shown step takes effect as if it had been used. The current list step's locks and blockers apply too
  // when it is not the one shown (none is shown, or a triggered one is), so nothing of it stays locked.
  const int32_t count = static_cast<int32_t>(tutorialSteps.size());
  const bool currentShown = isActive && currentStepIndex >= 0 && currentStepIndex < count &&
                            activeStep_ == &tutorialSteps[static_cast<size_t>(currentStepIndex)];
  if (isActive) FinalizeActiveStep();
  // The list is done; a zone's step that waits still runs, so that its zone hears that it ended.
  std::erase_if(stepsToHandle_, [this](const TutorialStep* step) { return IsListStep(step); });
  // With five steps and step 2 shown, finalizing has covered step 2 and this call covers 3 and 4;
  // with step 2 not shown the range starts at 2.
  HandleStepsFromTo(currentShown ? currentStepIndex + 1 : currentStepIndex, count - 1);
  currentStepIndex = std::max(currentStepIndex, count);
  tutorialCompleted = true;
  SaveIndex();
}

bool TutorialEventManager::LineVisible() const {
  const LineRenderer* line = lineRenderer.Get();
  return line && line->gameObject().activeSelf();
}

void TutorialEventManager::SetLineVisible(bool visible) {
  LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  // Both points go back to the origin on every call, so a line made visible needs DrawLine after
  // it to get its real ends.
  line->points.assign(2, Vec3{});
  line->gameObject().SetActive(visible);
}

void TutorialEventManager::DrawLine() {
  LineRenderer* line = lineRenderer.Get();
  const TutorialStep* step = activeStep_;
  if (!line || !step || !player || !step->arrow) return;
  const Vec3 raise{0, lineRendererHeight, 0};
  line->points.assign({player->position() + raise, step->arrow->transform().position() + raise});
  line->dashOffset = -lineRendererOffset;
}

// The card shows while it has words; an empty text hides it.
void TutorialEventManager::ShowHint(const std::string& text) {
  if (Label* label = hintLabel.Get()) label->SetText(text);
  if (UiElement* card = hintCard.Get()) card->SetDisplayed(!text.empty());
}

void TutorialEventManager::LateUpdate() {
  if (!LineVisible()) return;
  lineRendererOffset += world().time().delta * lineRendererMoveSpeed;
  DrawLine();
}

}  // namespace ps
