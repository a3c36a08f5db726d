#pragma once
// Tells the tutorial when the player uses something: it listens to the tutorial event source on
// `eventSource` (its own object when unset) and reports `tutorialEventType` with its own object.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "progression/tutorial_event_manager.h"

namespace ps {

class TutorialEventEmitter : public Component {
 public:
  TutorialEventType tutorialEventType = TutorialEventType::SourceUsed;
  Ref<GameObject> eventSource;

  int ExecutionOrder() const override { return -100; }  // listens before the locks replay their state
  void Start() override;
  void EmitEvent();
};

}  // namespace ps
