/*
 * Turns a Machines boost event into a speed factor and an effect state, divides durations by such
 * a factor, and writes new capacities onto source and sink piles.
 */
#include "floor/station_rules.h"

#include <cmath>

#include "progression/boost_manager.h"

namespace ps {

void FollowMachinesBoost(const HubPayload& payload, float& speedBoost, ParticleSystem* boostEffect) {
  if (PayloadAs<BoostType>(payload) != BoostType::Machines) return;
  const BoostManager* boosts = BoostManager::Instance();
  speedBoost = boosts ? boosts->GetBoostValue(BoostType::Machines) : 1.0f;
  if (!boostEffect) return;
  if (speedBoost > 1)
    boostEffect->Play();
  else
    boostEffect->Stop();
}

float Boosted(float seconds, float speedBoost) {
  // The negated comparison also catches NaN, which fails every comparison. With a valid factor of
  // 2, 3 seconds become 1.5.
  if (!(speedBoost > 0) || !std::isfinite(speedBoost)) return seconds;
  return seconds / speedBoost;
}

void ApplyCapacity(ItemSource& source, int32_t capacity) {
  const int32_t old = source.maxItems;
  source.maxItems = capacity;
  // The marker is touched only when the capacity differs, so reapplying the same level leaves a
  // showing marker alone.
  if (old != capacity) source.SetMax(false);
  source.RefreshCapacityText();
}

void ApplyCapacity(ItemSink& sink, int32_t capacity) {
  const int32_t old = sink.maxCapacity;
  sink.maxCapacity = capacity;
  if (old != capacity) sink.SetMax(false);
  sink.RefreshCapacityText();
}

}  // namespace ps
