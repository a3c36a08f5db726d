/*
 * Counts rises of the money total and applies the next promotion step once enough have come. The
 * first total heard is just a base, and at most one step is applied per rise, even when the count
 * has passed several thresholds.
 */
#include "floor/player_promotion.h"

#include "engine/effects/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/carry_animation_controller.h"
#include "floor/stacker.h"

namespace ps {

void PlayerPromotion::Start() { Hub::on(HubEvent::MoneyChange, {this, &PlayerPromotion::OnMoneyChange}); }

void PlayerPromotion::OnMoneyChange(const HubPayload& payload) {
  const int64_t total = PayloadAs<int64_t>(payload);
  const bool stepsLeft = currentPromotionIndex < static_cast<int32_t>(promotionSteps.size());
  if (oldValue >= 0 && total > oldValue && stepsLeft) HandlePromotion();
  oldValue = total;
}

void PlayerPromotion::HandlePromotion() {
  ++count;
  const auto index = static_cast<size_t>(currentPromotionIndex);
  // The count must exceed the threshold: with a threshold of 3, the fourth rise promotes. The
  // index is checked here too, as this method can be called directly.
  if (index >= promotionSteps.size() || count <= promotionSteps[index].threshold) return;
  ++currentPromotionIndex;
  LevelUp(promotionSteps[index]);
}

void PlayerPromotion::LevelUp(const PromtionStep& step) {
  for (const Ref<GameObject>& object : step.toEnable)
    if (GameObject* g = object.Get()) g->SetActive(true);
  // Runs after the enabling, so an object in both lists ends up off.
  for (const Ref<GameObject>& object : step.toRemove)
    if (GameObject* g = object.Get()) g->SetActive(false);
  for (const Ref<ParticleSystem>& particles : promotionParticles)
    if (ParticleSystem* p = particles.Get()) p->Play();
  if (CarryAnimationController* carry = carryAnimationController.Get()) {
    carry->animator = step.animator;
    carry->SetCarryState(false);
  }
  if (StackerStaff* stacker = stackerStaff.Get()) world().Destroy(*stacker);
}

}  // namespace ps
