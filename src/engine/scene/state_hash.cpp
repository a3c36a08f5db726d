/*
 * Folds the living objects and then the frame count into one 64-bit number, byte by byte, so the
 * order of objects and fields is part of the result.
 */
#include "engine/scene/state_hash.h"

#include <cmath>
#include <string_view>

#include "engine/scene/world.h"

namespace ps {

namespace {
constexpr double kQuantum = 1e-4;

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Text(std::string_view s) { Bytes(s.data(), s.size()); }
  // Rounds to whole steps of kQuantum before hashing: 1.00004 and 1.0 both become 10000.
  void Float(float f) { Int(static_cast<int64_t>(std::llround(static_cast<double>(f) / kQuantum))); }
};
}  // namespace

uint64_t StateHash(const World& world) {
  Fnv f;
  for (const auto& o : world.objects()) {
    if (!o->IsAlive()) continue;
    f.Text(o->name());
    f.Int(o->activeSelf() ? 1 : 0);
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    for (float v : {p.x, p.y, p.z}) f.Float(v);
    // q and -q are one rotation.
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    for (float v : {q.x, q.y, q.z, q.w}) f.Float(v * sign);
    f.Int(static_cast<int64_t>(o->components().size()));
  }
  // Ties the digest to the number of frames run as well as to the poses.
  f.Int(static_cast<int64_t>(world.time().frame));
  return f.h;
}

}  // namespace ps
