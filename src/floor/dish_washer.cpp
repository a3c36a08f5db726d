/*
 * Adds ring, hose and particle effects to the base machine and picks the product from the kind of
 * input. The base calls the start hook after the ride and copies newItem only after the work, so
 * the choice made in the hook already applies to that input.
 */
#include "floor/dish_washer.h"

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/progress_ring.h"

namespace ps {

namespace {
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 360;
}  // namespace

void DishWasher::OnStartStep() {
  ConveyorTransformer::OnStartStep();
  ShowRing(progressRenderer.Get(), false);
}

void DishWasher::OnImprovingStart(Item& input) {
  if (input.itemType == ItemType::DirtyPlates) newItem = cleanPlateItem;
  if (input.itemType == ItemType::DirtyCup) newItem = cleanCupItem;
  for (const Ref<Transform>& hose : hoses)
    if (hose)
      world().Get<Tweens>().ShakeRotation(*hose, baseDuration, Vec3{kHoseShakeStrength}, kShakeVibrato,
                                          kShakeRandomness, false);
  StartRing(progressRenderer.Get(), radialTween, baseDuration);
  for (const Ref<ParticleSystem>& effect : washingParticles)
    if (effect) effect->Play();
}

void DishWasher::OnImprovingEnd(Item& /*product*/) {
  // The ring tween goes first, because one still running would overwrite the 0 set below.
  KillRing(radialTween);
  ShowRing(progressRenderer.Get(), false);
  SetRingValue(progressRenderer.Get(), 0);
  for (const Ref<ParticleSystem>& effect : washingParticles)
    if (effect) effect->Stop();
}

}  // namespace ps
