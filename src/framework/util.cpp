/*
 * Wraps frame and time waits into routines that run a given action, and holds the curve, vector
 * and clock arithmetic beside them. An empty action is allowed: the routine then only waits.
 * BezierTo picks its control points once at the start and lets a tween drive CubicBezier with t
 * from 0 to 1.
 */
#include "framework/util.h"

#include <cmath>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps::Util {

// The actions are parameters, not captures, so they live in the routine's own frame.
Routine Schedule(Action action, float seconds) {
  co_await Seconds(seconds);
  if (action) action();
}

Routine Schedule(float seconds, Action action) { return Schedule(std::move(action), seconds); }

Routine ScheduleUnscaled(float seconds, Action action) {
  co_await RealSeconds(seconds);
  if (action) action();
}

Routine WaitUntil(std::function<bool()> condition, Action action) {
  co_await Until(std::move(condition));
  if (action) action();
}

Routine EndOfFrame(Action action) {
  // Qualified, because the plain name would find this function itself.
  co_await ps::EndOfFrame();
  if (action) action();
}

Tween& BezierTo(Transform& transform, const Vec3& target, const Vec3& controlOffset, float duration, Ease ease) {
  constexpr float kControlSpread = 0.6f;  // radius of the random ball around the start
  World& world = transform.gameObject().world();
  const Vec3 start = transform.position();
  const Vec3 p1 = start + world.random().InsideUnitSphere() * kControlSpread + controlOffset;
  const Vec3 p2 = start + world.random().InsideUnitSphere() * kControlSpread + controlOffset;
  Ref<Transform> moved(transform);
  return world.Get<Tweens>()
      .To([] { return 0.0f; },
          [moved, start, p1, p2, target](float t) {
            // The reference reads as absent once the transform is destroyed, so a late step does
            // nothing.
            if (Transform* tr = moved.Get()) tr->SetPosition(CubicBezier(start, p1, p2, target, t));
          },
          1.0f, duration)
      .SetEase(ease)
      .SetTarget(transform);
}

Vec3 CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 GetBezierPosition(const Vec3& start, const Vec3& target, const Vec3& controlDirection, float v) {
  const Vec3 control = start + controlDirection;
  // With the start at 0, a target 8 ahead and a direction of 4 up, v = 0.5 gives 1 ahead and 3 up:
  // the curve rises first and covers most of the distance late.
  return CubicBezier(start, control, control, target, v);
}

Vec2 RotateVector2(const Vec2& v, float delta) {
  const float c = std::cos(delta);
  const float s = std::sin(delta);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SignedMax(float value, float limit) {
  // With limit 0.5, -0.2 becomes -0.5 and -2 stays -2.
  const float m = std::max(std::fabs(value), limit);
  return value < 0 ? -m : m;
}

int64_t GetTimeInSeconds(const World& world) { return world.clock().utcTicks() / 10'000'000; }

}  // namespace ps::Util
