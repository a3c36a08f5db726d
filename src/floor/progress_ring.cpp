/*
 * Shows, fills and hides a ring through one tween at a time, which the caller keeps in its
 * TweenRef.
 */
#include "floor/progress_ring.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

void ShowRing(MeshRenderer* ring, bool shown) {
  if (ring) ring->gameObject().SetActive(shown);
}

void SetRingValue(MeshRenderer* ring, float value) {
  if (ring) ring->material.value = value;
}

void StartRing(MeshRenderer* ring, TweenRef& running, float seconds) {
  // Comes before the null check, so a call without a ring still stops the earlier fill.
  KillRing(running);
  if (!ring) return;
  ShowRing(ring, true);
  Ref<MeshRenderer> handle = ring;
  // The callbacks look the ring up through a Ref on each step, and the helpers accept null.
  Tween& fill = ring->world().Get<Tweens>().Float(0, 1, seconds, [handle](float v) { SetRingValue(handle.Get(), v); });
  fill.SetEase(Ease::Linear).SetLink(ring->gameObject()).OnComplete([handle] { ShowRing(handle.Get(), false); });
  running = fill;
}

void KillRing(TweenRef& running) {
  if (Tween* t = running.Get()) t->Kill(false);
  running = nullptr;
}

}  // namespace ps
