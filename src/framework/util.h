#pragma once
// Small operations the whole game uses: delayed calls (routines a component starts and owns), the curved
// flight of money and carried items, the wall clock in whole seconds, vector helpers.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/routines/routine.h"

namespace ps {

class World;
class Transform;
class Tween;
enum class Ease : uint8_t;

namespace Util {

using Action = std::function<void()>;

// Waits for game time (stands still at time scale 0), then runs the action. 0 or less still waits a frame.
Routine Schedule(Action action, float seconds);
Routine Schedule(float seconds, Action action);
// Waits for real time, whatever the time scale.
Routine ScheduleUnscaled(float seconds, Action action);
// Runs the action in the first frame the condition holds, this frame included.
Routine WaitUntil(std::function<bool()> condition, Action action);
// Runs the action at the end of this frame, after everything was updated and drawn.
Routine EndOfFrame(Action action);

// A tween that flies the transform along a curve to target: both inner control points lie near the start
// (a random point of a 0.6 ball each), raised or pushed by controlOffset. The start is read now.
Tween& BezierTo(Transform& transform, const Vec3& target, const Vec3& controlOffset, float duration, Ease ease);

// The cubic curve from start to target with both inner points at start + controlDirection, at v (no clamping).
Vec3 GetBezierPosition(const Vec3& start, const Vec3& target, const Vec3& controlDirection, float v);
Vec3 CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);
// v turned counter-clockwise by delta radians.
Vec2 RotateVector2(const Vec2& v, float deltaRadians);
// The ground-plane point (x, 0, y).
inline Vec3 V3(const Vec2& v) { return {v.x, 0, v.y}; }
// max(|value|, limit) with the sign of value (positive for 0 and -0).
float SignedMax(float value, float limit);

// Whole UTC seconds since 0001-01-01T00:00:00, from the world's injected clock.
int64_t GetTimeInSeconds(const World& world);

// Forward Fisher-Yates with the shared generator.
template <class T>
std::vector<T>& SuffleInPlace(std::vector<T>& list, Random& random) {
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t j = static_cast<size_t>(random.Range(static_cast<int>(i), static_cast<int>(list.size())));
    std::swap(list[i], list[j]);
  }
  return list;
}

}  // namespace Util
}  // namespace ps
