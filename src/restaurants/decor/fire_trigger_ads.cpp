/*
 * Polls the watched counter each frame until it holds enough items, then sets off the animation,
 * the feedback and the flames once.
 */
#include "restaurants/decor/fire_trigger_ads.h"

#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/game_object.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"

namespace ps {

void FireTriggerAds::Start() { feedbackPlayer = gameObject().GetComponent<FeedbackPlayer>(); }

void FireTriggerAds::Update() {
  if (started) return;
  if (ItemsOnCounter() < limitToStart) return;
  // Latched before the effects start; later updates return at the top, even if the counter empties
  // again.
  started = true;
  if (Animator* a = animator.Get()) a->applyRootMotion = true;
  if (FeedbackPlayer* f = feedbackPlayer.Get()) f->Play();
  StartRoutine(PlayParticles());
}

int FireTriggerAds::ItemsOnCounter() {
  ItemSink* sink = targetSink.Get();
  if (!sink) return 0;
  // A serving counter's sink keeps nothing itself (and asking it how much it holds is a warning every frame).
  if (ItemSource* source = sink->targetSource.Get()) return source->GetReadyCount();
  return sink->GetReadyItemCount();
}

// The pause follows missing flames too, so an empty entry still takes its slot: with 0.1 s, the
// fifth entry starts 0.4 s after the first.
Routine FireTriggerAds::PlayParticles() {
  for (const Ref<ParticleSystem>& flame : fireParticles) {
    if (ParticleSystem* p = flame.Get()) p->Play();
    co_await Seconds(interval);
  }
}

}  // namespace ps
