/*
 * Runs the base machine on cups and tops up their supply at the start and after each upgrade. The
 * top-up reads the current level's sink capacity, so it has to follow the base's own
 * initialisation or upgrade.
 */
#include "floor/drink_filler.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "floor/progress_ring.h"

namespace ps {

namespace {
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 360;
}  // namespace

void DrinkFiller::OnEnable() {
  // The base can run on editor values without a level table; this machine refuses to.
  if (!HasLevels()) {
    if (!sink) LogError("DrinkFiller: sink is null on {}", gameObject().name());
    LogError("DrinkFiller: {} has no level table; it stays idle", gameObject().name());
    return;
  }
  ConveyorTransformer::OnEnable();
}

void DrinkFiller::OnStartStep() {
  ConveyorTransformer::OnStartStep();
  ShowRing(progressRenderer.Get(), true);
  HandleNewCups();
}

void DrinkFiller::Upgrade(bool skipStatUpgrade) {
  ConveyorTransformer::Upgrade(skipStatUpgrade);
  HandleNewCups();
}

void DrinkFiller::HandleNewCups() {
  AddInitialItems* cups = addInitialItemsCups.Get();
  if (!cups || !HasLevels()) return;
  const int32_t target = SinkCapacityAt(stats->GetSinkCapacities(), 0) / 2;
  // A capacity of 20 gives a target of 10; with a count of 4 and nothing added, 6 are missing. At
  // a capacity of 30 and the same count, 15 - 4 - 6 = 5 more come.
  const int64_t missing = static_cast<int64_t>(target) - cups->count - addedExtraCups;
  if (missing <= 0) return;
  // Stores the whole surplus over count, not just this batch, so a repeated call finds nothing
  // missing.
  addedExtraCups = SaturateToInt32(static_cast<double>(target) - cups->count);
  for (int64_t i = 0; i < missing; ++i) cups->AddItem();
}

void DrinkFiller::OnImprovingStart(Item& /*input*/) {
  if (tapModel)
    world().Get<Tweens>().ShakeScale(*tapModel, baseDuration, Vec3{kTapShakeStrength}, kShakeVibrato, kShakeRandomness,
                                     false);
  StartRing(progressRenderer.Get(), radialTween, baseDuration);
  if (FeedbackPlayer* feedback = feedbackPlayer.Get()) feedback->Play();
}

void DrinkFiller::OnImprovingEnd(Item& /*product*/) {
  KillRing(radialTween);
  ShowRing(progressRenderer.Get(), false);
  SetRingValue(progressRenderer.Get(), 0);
  if (FeedbackPlayer* feedback = feedbackPlayer.Get()) feedback->Stop();
}

}  // namespace ps
