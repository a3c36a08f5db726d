/*
 * Runs two independent things from start: a routine that spawns droplets at a fixed interval, and
 * an endless scale tween on the model. Each droplet is carried by its own tween, which destroys it
 * at the end.
 */
#include "restaurants/decor/rain_cloud.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

namespace {
constexpr float kPulseSpan = 2;  // the pulse takes this many droplet intervals, before the wiggle divides it
}  // namespace

// With the defaults this is 2 / 2.2 / 0.5, about 1.8 s.
float RainCloud::PulseSeconds() const { return kPulseSpan / spawnRate / cloudWiggleInterwal; }

// The duration ignores the cloud's height: at height 2 with distance 4 and speed 3, a droplet
// covers 6 metres in 1.33 s.
float RainCloud::FallSeconds() const { return static_cast<float>(fallDistance) / fallSpeed; }

void RainCloud::Start() {
  // Without a pace the cloud would drip every frame, or droplets would hang in the air for ever.
  if (!(spawnRate > 0) || !(fallSpeed > 0) || !droplet.valid()) {
    LogError("RainCloud: {} needs a droplet, a spawn rate and a fall speed above 0; it stays dry", gameObject().name());
    return;
  }
  StartRoutine(HandleRain());
  Transform* model = cloudModel.Get();
  if (!model || !(cloudWiggleInterwal > 0)) return;
  world()
      .Get<Tweens>()
      .Scale(*model, model->localScale() * cloudScaleStregth, PulseSeconds())
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetDelay(kPulseDelay);
}

Routine RainCloud::HandleRain() {
  for (;;) {
    co_await Seconds(1 / spawnRate);
    Drip();
  }
}

void RainCloud::Drip() {
  Random& random = world().random();
  const Vec2 u = random.InsideUnitCircle();
  // The circle's y becomes world z, so the disc lies flat at the cloud's height.
  const Vec3 start = transform().position() + Vec3{u.x, 0, u.y} * spawnRadius;
  const Quat turn = EulerDegrees(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
  GameObject& drop = world().Instantiate(droplet, start, turn, &transform());
  // The tween's lambdas hold this bare pointer, so SetLink ties the tween to the droplet's
  // lifetime.
  Transform* t = &drop.transform();
  World* w = &world();
  world()
      .Get<Tweens>()
      .To([t] { return t->position().y; },
          [t](float y) {
            Vec3 p = t->position();
            p.y = y;
            t->SetPosition(p);
          },
          -static_cast<float>(fallDistance), FallSeconds())
      .SetEase(Ease::Linear)
      .SetTarget(*t)
      .SetLink(drop)
      .OnComplete([w, t] { w->Destroy(t->gameObject()); });
}

}  // namespace ps
