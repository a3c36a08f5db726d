/*
 * Gathers a full recipe from several sinks into one bundle and passes it to the base class's work
 * routine as a single input. It has its own enabling step and loop, so the base's item loop does
 * not run here. The cooker announces itself at the end of the frame in which it was enabled and
 * withdraws when disabled.
 */
#include "floor/cooker.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "floor/progress_ring.h"

namespace ps {

namespace {
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 360;
}  // namespace

void Cooker::OnEnable() {
  if (!HasLevels()) {
    LogError("Cooker: {} has no level table; it stays idle", gameObject().name());
    return;
  }
  StartRoutine(BeginAtEndOfFrame());
}

void Cooker::OnDisable() {
  StopAllRoutines();
  inProgress = false;
  // Also sent when no registration went out, as when the cooker is switched off before its first
  // frame ends.
  Hub::emit(HubEvent::UnregisterCooker, Ref<Object>(this));
}

void Cooker::OnStartStep() {
  ConveyorTransformer::OnStartStep();
  ShowRing(progressRenderer.Get(), false);
}

Routine Cooker::BeginAtEndOfFrame() {
  co_await EndOfFrame();
  if (!gameObject().activeInHierarchy()) co_return;
  Hub::emit(HubEvent::RegisterCooker, Ref<Object>(this));
  co_await Handle();
}

// inProgress needs no test here, because Handle awaits each work before it looks again.
bool Cooker::CheckIfCanStart() { return source && source->CanReceive() && RecipeReady(cookerSinkSetups); }

void Cooker::SetSourceAndSinks() {
  if (!HasLevels()) return;
  if (source) ApplyCapacity(*source, stats->GetSourceCapacity());
  const std::vector<int32_t> capacities = stats->GetSinkCapacities();
  if (capacities.size() < cookerSinkSetups.size())
    LogError("Cooker: {} has {} recipe rows but its level gives {} sink capacities", gameObject().name(),
             cookerSinkSetups.size(), capacities.size());
  // Row i gets capacity i. With 3 rows and 2 capacities, the third row keeps the room it has.
  for (size_t i = 0; i < cookerSinkSetups.size() && i < capacities.size(); ++i)
    if (ItemSink* s = cookerSinkSetups[i].sink.Get()) ApplyCapacity(*s, capacities[i]);
}

Routine Cooker::Handle() {
  co_await NextFrame();
  for (;;) {
    if (CheckIfCanStart()) {
      const Transform& at = combineLocation ? *combineLocation : transform();
      Ref<Transform> bundle = GatherBundle(transform(), at, cookerSinkSetups);
      // The bundle could be destroyed during this wait; StartWork then returns at once and the
      // loop goes on.
      co_await Seconds(kGatherSeconds);
      co_await StartWork(bundle);
    }
    co_await Seconds(kCookerLoopStep);
  }
}

void Cooker::OnImprovingStart(Item& /*input*/) {
  if (machine)
    world().Get<Tweens>().ShakeScale(*machine, baseDuration, Vec3{kShakeStrength}, kShakeVibrato, kShakeRandomness,
                                     false);
  StartRing(progressRenderer.Get(), radialTween, baseDuration);
  if (ParticleSystem* effect = cookingEffect.Get()) effect->Play();
}

void Cooker::OnImprovingEnd(Item& /*product*/) {
  // Killed before the value is reset, since a ring tween that is still running would write over
  // the 0.
  KillRing(radialTween);
  ShowRing(progressRenderer.Get(), true);
  SetRingValue(progressRenderer.Get(), 0);
  if (ParticleSystem* effect = cookingEffect.Get()) effect->Stop();
}

}  // namespace ps
