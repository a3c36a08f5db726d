/*
 * Start registers one listener on the source, and that listener calls EmitEvent with this
 * component's own object.
 */
#include "progression/tutorial_event_emitter.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "progression/tutorial_event_source.h"

namespace ps {

void TutorialEventEmitter::Start() {
  if (!eventSource) eventSource = gameObject();
  auto* source = eventSource->GetComponent<ITutorialEventSource>();
  if (!source) {
    LogWarning("TutorialEventEmitter: nothing on {} tells the tutorial of its use", eventSource->name());
    return;
  }
  // The listener can outlive this component, so it holds a Ref and does nothing once the emitter
  // is gone.
  Ref<TutorialEventEmitter> self = *this;
  source->AddTutorialEventListener([self] {
    if (TutorialEventEmitter* emitter = self.Get()) emitter->EmitEvent();
  });
}

void TutorialEventEmitter::EmitEvent() {
  if (TutorialEventManager* manager = TutorialEventManager::Instance())
    manager->HandleEvent(tutorialEventType, &gameObject());
}

}  // namespace ps
