/*
 * Swings the crane with one endless routine that picks a random angle, starts a tween towards it
 * and sleeps until the tween and a pause are over.
 */
#include "progression/future_restaurant.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

void FutureRestaurant::Start() {
  if (craneTop) StartRoutine(Turn());
}

float FutureRestaurant::TurnSeconds(const Quat& from, const Quat& rest, float degrees) {
  const Quat to = rest * EulerDegrees(0, 0, degrees);
  // q and -q are the same rotation, so abs picks the shorter way; min keeps rounding above 1 from
  // making acos return NaN. From -30 to 45 degrees is 75, which takes 75 / 15 + 2 = 7 seconds.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.0f);
  const float between = glm::degrees(2 * std::acos(dot));
  return between / kDegreesPerSecond + kTurnBaseSeconds;
}

Routine FutureRestaurant::Turn() {
  Random& random = world().random();
  // Read once: every angle is taken from this pose, so the turns don't add up and drift.
  const Quat rest = craneTop->localRotation();
  co_await Seconds(random.Range(kFirstRestMin, kFirstRestMax));
  for (;;) {
    Transform* top = craneTop.Get();
    if (!top) co_return;
    const float degrees = random.Range(-kMaxTurn, kMaxTurn);
    const float seconds = TurnSeconds(top->localRotation(), rest, degrees);
    Ref<Transform> turning(*top);
    world()
        .Get<Tweens>()
        .To(
            [turning] {
              return turning ? turning->localRotation() : Quat{1, 0, 0, 0};
            },
            [turning](Quat q) {
              if (turning) turning->SetLocalRotation(q);
            },
            rest * EulerDegrees(0, 0, degrees), seconds)
        .SetTarget(*top);
    co_await Seconds(seconds + random.Range(kRestMin, kRestMax));
  }
}

}  // namespace ps
