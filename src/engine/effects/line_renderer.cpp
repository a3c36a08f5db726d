/*
 * Builds the vertices of a polyline strip each time it is collected, keeping nothing between
 * frames. The points are brought to world space, their running distances are measured, and the
 * whole line or each dash is then cut out by distance and handed to AddRibbon.
 */
#include "engine/effects/line_renderer.h"

#include <cmath>

#include "engine/effects/ribbon.h"
#include "engine/scene/game_object.h"

namespace ps {

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> out;
  for (const Vec3& p : points) out.push_back(worldSpace ? p : transform().TransformPoint(p));
  // Two points are not closed, as that would only lay a second strip back over the first.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

float LineRenderer::Length() const {
  const std::vector<Vec3> w = WorldPoints();
  float length = 0;
  for (size_t i = 0; i + 1 < w.size(); ++i) length += glm::distance(w[i], w[i + 1]);
  return length;
}

namespace {

// The point at distance d along the polyline (d within 0..its length).
Vec3 At(const std::vector<Vec3>& line, const std::vector<float>& along, float d) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    // The last segment is never skipped, so a distance that rounding pushed slightly past the end
    // still finds a segment.
    if (d > along[i + 1] && i + 2 < line.size()) continue;
    const float span = along[i + 1] - along[i];
    return span > 0 ? glm::mix(line[i], line[i + 1], (d - along[i]) / span) : line[i];
  }
  return line.back();
}

// The pieces of [from, to] of the polyline: the corners between them and both ends.
std::vector<float> Stops(const std::vector<float>& along, float from, float to) {
  // Corners exactly at from or to are left out because the ends are added anyway, which avoids
  // doubled points.
  std::vector<float> stops{from};
  for (float a : along)
    if (a > from && a < to) stops.push_back(a);
  stops.push_back(to);
  return stops;
}

}  // namespace

void LineRenderer::Collect(DrawList& list, const ViewInfo& view) {
  const int layer = gameObject().layer();
  if ((view.cullingMask & (1u << layer)) == 0) return;
  const std::vector<Vec3> line = WorldPoints();
  if (line.size() < 2) return;
  std::vector<float> along{0};
  for (size_t i = 0; i + 1 < line.size(); ++i) along.push_back(along.back() + glm::distance(line[i], line[i + 1]));
  const float total = along.back();
  if (total <= 0) return;

  const Vec3 up{0, 1, 0};
  const auto facing = [&](const Vec3&) { return faceCamera ? view.cameraForward : up; };
  DrawList::SpriteBatch& batch = list.AddSprites(texture, blend, layer);
  // Each dash (or the whole line) is a strip through the corners it spans; u runs 0..1 along it.
  const auto strip = [&](float from, float to) {
    std::vector<RibbonPoint> pieces;
    for (float d : Stops(along, from, to))
      pieces.push_back({At(line, along, d), width, color, (d - from) / std::max(to - from, 1e-6f)});
    AddRibbon(batch.vertices, pieces, facing);
  };
  if (!dashed) {
    strip(0, total);
    return;
  }
  // The minimum keeps the period above zero; otherwise fmod would have no valid result and the
  // loop below would not advance.
  const float period = std::max(dashLength, 1e-3f) + std::max(gapLength, 0.0f);
  float start = std::fmod(dashOffset, period);
  // Starts at or before the line's beginning so that a dash partly shifted in is drawn. With dash
  // 0.4, gap 0.25 and offset 0.5, start becomes -0.15: the first dash is clipped to 0..0.25 and
  // the next begins at 0.5.
  if (start > 0) start -= period;
  for (float d = start; d < total; d += period) {
    const float from = std::max(d, 0.0f), to = std::min(d + dashLength, total);
    if (to > from) strip(from, to);
  }
}

}  // namespace ps
