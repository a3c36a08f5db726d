#pragma once
// A staged kitchen fire: it flares up the first time its counter holds enough items, its flames catching one
// after the other, and burns on from then.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace ps {

class Animator;
class FeedbackPlayer;
class ItemSink;
class ParticleSystem;

class FireTriggerAds : public Component {
 public:
  Ref<Animator> animator;    // optional: the fire's own motion
  Ref<ItemSink> targetSink;  // the counter watched
  int32_t limitToStart = 7;  // items landed in the sink that start the fire
  bool started = false;
  std::vector<Ref<ParticleSystem>> fireParticles;  // started in this order
  float interval = 0.1f;                           // seconds after each one
  Ref<FeedbackPlayer> feedbackPlayer;              // the one on this object, taken at start

  void Start() override;
  void Update() override;
  // What lies on the watched counter: the landed items of the sink, or of the source it hands them on to.
  int ItemsOnCounter();

 private:
  Routine PlayParticles();
};

}  // namespace ps
