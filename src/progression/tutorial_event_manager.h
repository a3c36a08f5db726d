#pragma once
// Leads the player through a restaurant's tutorial: an ordered list of steps, each shown as an arrow over the
// thing to use and a dashed guide line from the player to it. A step ends when the player uses its target;
// it then opens its locks, applies and lifts its pad blockers, and the next step follows. Triggered steps
// start when the player walks into a trigger. The index of the next list step lives in the restaurant's level
// stats, so a restarted scene replays the finished steps at once and goes on where the player stopped.
//
// The experience gate asks IsTutorialCompletedForLevel whether the player may reach the next level yet.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/singleton.h"

namespace ps {

class GameObject;
class GenericLock;
class LineRenderer;
class Transform;
class TutorialArrow;
class TutorialCheater;
class Label;
class UiElement;

enum class TutorialEventType : uint8_t {
  SourceUsed = 0,
  SinkUsed = 1,
  TableCleaned = 2,
  Unlocked = 3,
  Upgraded = 4,
  Entered = 5,
  Used = 6,
};

struct TutorialStep {
  int32_t levelNeeded = 0;   // the player's level (from 0) from which the step may start
  Ref<TutorialArrow> arrow;  // shown during the step; the guide line ends at it
  TutorialEventType eventType = TutorialEventType::SourceUsed;
  Ref<GameObject> target;  // the object whose report of eventType ends the step
  std::vector<Ref<GenericLock>> locksToOpen;
  std::vector<Ref<TutorialCheater>> cheatsToActivate;
  std::vector<Ref<TutorialCheater>> cheatsToRemove;
  float delayStart = 0;      // seconds of game time before the step is shown
  float progressNeeded = 0;  // share (0..1) of the level's experience span reached before the step is shown
  bool showLine = true;
  std::string text;  // the hint shown with the step; may be empty
};

struct TriggeredTutorialStep {
  Ref<GameObject> triggerer;
  TutorialStep step;
};

class TutorialEventManager : public SingletonBehavior<TutorialEventManager> {
 public:
  static constexpr double kLoopSeconds = 0.15;       // between two passes of the handling loop
  static constexpr double kProgressPollSeconds = 3;  // between two looks at a step's experience condition

  Ref<Transform> player;  // the guide line starts above it
  std::vector<TutorialStep> tutorialSteps;
  std::vector<TriggeredTutorialStep> triggeredSteps;
  float lineRendererHeight = 1;     // metres above the player and the arrow
  float lineRendererMoveSpeed = 1;  // metres a second the dashes march towards the arrow
  Ref<LineRenderer> lineRenderer;   // the guide line; found among the children when unset
  // The HUD's card under the top bar that shows the active step's words, clear of everything on the floor;
  // found by name in the HUD when unset, and optional.
  static constexpr const char* kHintCardName = "TutorialHint";
  static constexpr const char* kHintTextName = "TutorialHintText";
  Ref<UiElement> hintCard;
  Ref<Label> hintLabel;

  int32_t currentStepIndex = 0;  // the next list step; saved in the restaurant's level stats
  bool isActive = false;         // a step is shown and waits for its report
  bool tutorialCompleted = false;
  bool delayed = false;  // a step's start delay runs
  float lineRendererOffset = 0;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // True when every step is done, or the current step needs a higher level than the player's.
  bool IsTutorialCompletedForLevel() const;
  // A report of `type` by `source`: ends the shown step when it matches, else is remembered when cached.
  void HandleEvent(TutorialEventType type, GameObject* source);
  void AddEvent(TutorialEventType type, GameObject* source) { HandleEvent(type, source); }
  // Starts the triggered step of `triggerer`; `onFinished` runs when it ends (at once when all is done).
  void TriggerTutorialStep(GameObject& triggerer, std::function<void()> onFinished);
  int32_t GetFirstLevelToUse(const GameObject& triggerer) const;
  // Ends the tutorial now: the shown step (if any) and every step after it take effect, and the index is saved
  // past the end.
  void ForceCompleteTutorial();

  static bool UsesCache(TutorialEventType type) {
    return type == TutorialEventType::Unlocked || type == TutorialEventType::Upgraded ||
           type == TutorialEventType::Used;
  }
  // The step shown last; it stays set after that step ends. Null before the first.
  const TutorialStep* activeStep() const { return activeStep_; }
  size_t queuedSteps() const { return stepsToHandle_.size(); }
  // The guide line's two points while it shows (both at the origin while hidden).
  bool LineVisible() const;

 private:
  void HandleStepsFromTo(int32_t first, int32_t last);
  void TryTriggerCurrentStep();
  Routine HandleLoop();
  Routine DelayedActivation(const TutorialStep* step, float seconds);
  void ActivateTutorialStep(const TutorialStep* step);
  void FinalizeActiveStep();
  void ApplyStepEffects(const TutorialStep& step);
  void HandleSequential(const TutorialStep* step);
  bool IsCached(const TutorialStep& step) const;
  bool IsListStep(const TutorialStep* step) const;
  void SaveIndex();
  void SetLineVisible(bool visible);
  void ShowHint(const std::string& text);
  void DrawLine();
  void OnLevelUpEnd();

  std::deque<const TutorialStep*> stepsToHandle_;
  std::vector<std::pair<const TutorialStep*, std::function<void()>>> onTutorialFinishedCallbacks_;
  std::vector<std::pair<TutorialEventType, Ref<GameObject>>> cachedEvents_;
  const TutorialStep* activeStep_ = nullptr;
  bool subscribed_ = false;
};

}  // namespace ps
