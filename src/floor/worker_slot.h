#pragma once
// One work place along a worker conveyor, with its cook: the cook works each bundle given to it, filling a
// radial ring, and dozes off when nothing has come for a while.
#include "engine/animation/animator.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "floor/text_emitter.h"

namespace ps {

class WorkerSlot : public Component {
 public:
  static constexpr float kIdleStep = 0.2f;   // seconds between idle looks for work
  static constexpr float kSleepStep = 0.1f;  // seconds between looks for work while asleep

  bool alwaysHired = false;     // the cook is made with the place
  bool playerWorkable = false;  // counts as staffed without a cook
  bool hasNpcWorker = false;
  bool isWorked = false;  // a work is in progress
  bool reserved = false;  // a bundle is assigned to this place
  float progress = 0;     // of the current work, 0..1
  Ref<MeshRenderer> progressRenderer;
  Ref<FeedbackPlayer> workingFeedback;
  Ref<FeedbackPlayer> finishedFeedback;
  Ref<Transform> workLocation;  // where the bundle is worked; the cook faces it
  float workingSpeed = 1;       // progress rate
  float workDuration = 5;       // seconds of the current work at speed 1
  Template workerTemplate;
  Ref<Animator> workerAnimator;
  float lastWorkedTime = 0;       // game time of the last finished work
  float fallToSleedDelay = 1.5f;  // idle seconds before the cook dozes off
  Ref<TextEmitter> sleepTextEmitter;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

  bool IsFree() const;
  void GiveWork(float baseDuration);
  void DoWork(float amount);
  void Reserve() { reserved = true; }
  void Release() { reserved = false; }
  bool IsWorking() const { return isWorked; }
  void CreateNpcWorker();

 private:
  Routine Work();
};

}  // namespace ps
