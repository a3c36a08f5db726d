#pragma once
// A ribbon that follows its object: points are dropped as the object moves and fade out after `time`
// seconds of game time. The ribbon turns its face to the camera, tapering from width at the object to
// endWidth at its oldest point, coloured from the head (0) to the tail (1).
#include <cstdint>
#include <vector>

#include "engine/effects/gradient.h"
#include "engine/render/draw.h"

namespace ps {

class TrailRenderer : public Drawable {
 public:
  float time = 0.5f;               // seconds a point lasts, > 0
  float width = 0.3f;              // metres at the object
  float endWidth = 0;              // metres at the oldest point
  float minVertexDistance = 0.1f;  // metres the object moves before a new point is dropped
  Gradient color{Color{1, 1, 1, 1}};
  Texture texture;
  BlendMode blend = BlendMode::Alpha;

  bool emitting() const { return emitting_; }
  // Off: drops no new points, and the old ones still fade. A trail that drops none and has none left, or is
  // disabled, sleeps: the effects pass leaves it out until it emits or is enabled again.
  void SetEmitting(bool on);

  // Forgets every point (after a teleport, so that no ribbon spans the jump).
  void Clear() { points_.clear(); }
  int pointCount() const { return static_cast<int>(points_.size()); }

  // Drops and expires points at game time now; EffectsService calls it once a frame.
  void Sample(double now);
  // When sampling at `now` would do nothing but move the trail's clock, as for an object lying still with at
  // most one unexpired point, moves the clock and answers true: thousands of resting trails cost a check each.
  bool Rest(double now);
  void Collect(DrawList& list, const ViewInfo& view) override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class EffectsService;
  // Nothing to sample or draw until it emits or is enabled again.
  bool CanSleep() const { return (!emitting_ && points_.empty()) || !isActiveAndEnabled(); }
  void Wake();

  struct Point {
    Vec3 position;
    double time;
  };
  std::vector<Point> points_;  // oldest first
  double now_ = 0;
  uint64_t sampledVersion_ = 0;  // the transform's version at the last sample
  bool sampledEmitting_ = false;
  bool emitting_ = true;
  bool awake_ = false;  // in the effects pass
};

}  // namespace ps
