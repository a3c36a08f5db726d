#include "engine/effects/trail_renderer.h"

#include <algorithm>

#include "engine/effects/effects_service.h"
#include "engine/effects/ribbon.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

namespace {
constexpr float kSamePlace = 1e-4f;  // metres; the object still stands on its newest point
}  // namespace

void TrailRenderer::Awake() {
  now_ = world().time().time;
  Wake();
}

void TrailRenderer::OnEnable() { Wake(); }

void TrailRenderer::SetEmitting(bool on) {
  emitting_ = on;
  if (on) Wake();
}

void TrailRenderer::Wake() {
  if (awake_) return;
  awake_ = true;
  world().Get<EffectsService>().Add(*this);
}

void TrailRenderer::OnDestroy() {
  if (EffectsService* effects = world().TryGet<EffectsService>()) effects->Remove(*this);
}

void TrailRenderer::Sample(double now) {
  now_ = now;
  sampledVersion_ = transform().version();
  sampledEmitting_ = emitting_;
  std::erase_if(points_, [&](const Point& p) { return now - p.time >= time; });
  if (!emitting_) return;
  const Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

bool TrailRenderer::Rest(double now) {
  // Unmoved since a sample that dropped no point, so none is due now: only the oldest point's expiry or a
  // change of emitting can change the points.
  if (transform().version() != sampledVersion_ || emitting_ != sampledEmitting_) return false;
  const bool still = points_.empty() ? !emitting_ : points_.size() == 1 && now - points_.front().time < time;
  if (still) now_ = now;
  return still;
}

void TrailRenderer::Collect(DrawList& list, const ViewInfo& view) {
  const int layer = gameObject().layer();
  if ((view.cullingMask & (1u << layer)) == 0) return;
  // The ribbon runs from the object itself (while it still emits) back to the oldest point.
  std::vector<RibbonPoint> ribbon;
  const auto add = [&](const Vec3& p, double born) {
    const float t = std::clamp(static_cast<float>((now_ - born) / std::max(time, 1e-3f)), 0.0f, 1.0f);
    ribbon.push_back({p, width + (endWidth - width) * t, color.Evaluate(t), t});
  };
  const Vec3 here = transform().position();
  if (emitting_ && (points_.empty() || glm::distance(points_.back().position, here) > kSamePlace)) add(here, now_);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
  if (ribbon.size() < 2) return;
  DrawList::SpriteBatch& batch = list.AddSprites(texture, blend, layer);
  AddRibbon(batch.vertices, ribbon, [&](const Vec3&) { return view.cameraForward; });
}

}  // namespace ps
