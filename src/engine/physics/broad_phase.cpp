/*
 * Maps boxes to ranges of integer cells and files proxies under the keys of those cells, or in the
 * large list. Set and Remove share one Entry per proxy, which records where Link put it. Unlink
 * finds the proxy again from that record, so it must run before the Entry is overwritten.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cassert>

namespace ps {

namespace {
// Cell coordinates are kept within 21 bits each so that three fit one key; that spans 4,000 km.
constexpr int32_t kCellLimit = (1 << 20) - 1;

int32_t CellOf(float v) {
  const float c = std::floor(v / BroadPhase::kCellSize);
  if (!(c > -kCellLimit)) return -kCellLimit;  // also catches NaN
  // Clamped before the cast, since converting an out-of-range float to an integer is undefined.
  return c < kCellLimit ? static_cast<int32_t>(c) : kCellLimit;
}
}  // namespace

int64_t BroadPhase::CellRange::Count() const {
  int64_t n = 1;
  for (int i = 0; i < 3; ++i) n *= std::max<int64_t>(0, int64_t{hi[i]} - lo[i] + 1);
  return n;
}

BroadPhase::CellRange BroadPhase::RangeOf(const Aabb& box) {
  CellRange r;
  for (int i = 0; i < 3; ++i) {
    r.lo[i] = CellOf(box.min[i]);
    // An inverted box still gets one cell on that axis.
    r.hi[i] = std::max(r.lo[i], CellOf(box.max[i]));
  }
  return r;
}

uint64_t BroadPhase::Key(int32_t x, int32_t y, int32_t z) {
  constexpr uint64_t kMask = (uint64_t{1} << 21) - 1;
  // The shift makes negatives fit: cell -1 becomes 1048574, and the largest becomes 2097150, just
  // under 2^21.
  const auto bits = [](int32_t v) { return static_cast<uint64_t>(v + kCellLimit) & kMask; };
  return bits(x) | bits(y) << 21 | bits(z) << 42;
}

void BroadPhase::Set(int proxy, const Aabb& bounds) {
  assert(proxy >= 0);
  if (static_cast<size_t>(proxy) >= entries_.size()) entries_.resize(static_cast<size_t>(proxy) + 1);
  Entry next;
  next.present = true;
  next.range = RangeOf(bounds);
  // 4 x 4 x 4 cells makes 64 and stays in the grid; 5 x 4 x 4 makes 80 and is large.
  next.large = next.range.Count() > kMaxCellsPerProxy;
  Entry& current = entries_[static_cast<size_t>(proxy)];
  // A large proxy may keep an outdated range here, as Unlink ignores it for large ones.
  if (current.present && current.large == next.large && (next.large || current.range == next.range)) return;
  if (current.present) Unlink(proxy, current);
  current = next;
  Link(proxy, current);
}

void BroadPhase::Remove(int proxy) {
  if (proxy < 0 || static_cast<size_t>(proxy) >= entries_.size()) return;
  Entry& e = entries_[static_cast<size_t>(proxy)];
  if (!e.present) return;
  Unlink(proxy, e);
  e = Entry{};
}

void BroadPhase::Link(int proxy, const Entry& e) {
  if (e.large) {
    large_.push_back(proxy);
    return;
  }
  for (int32_t x = e.range.lo[0]; x <= e.range.hi[0]; ++x)
    for (int32_t y = e.range.lo[1]; y <= e.range.hi[1]; ++y)
      for (int32_t z = e.range.lo[2]; z <= e.range.hi[2]; ++z) cells_[Key(x, y, z)].push_back(proxy);
}

void BroadPhase::Unlink(int proxy, const Entry& e) {
  // Fills the gap with the last element, so list order changes.
  const auto drop = [proxy](std::vector<int>& list) {
    const auto it = std::find(list.begin(), list.end(), proxy);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (e.large) {
    drop(large_);
    return;
  }
  for (int32_t x = e.range.lo[0]; x <= e.range.hi[0]; ++x)
    for (int32_t y = e.range.lo[1]; y <= e.range.hi[1]; ++y)
      for (int32_t z = e.range.lo[2]; z <= e.range.hi[2]; ++z) {
        const auto it = cells_.find(Key(x, y, z));
        if (it == cells_.end()) continue;
        drop(it->second);
        // Emptied cells go, or a moving proxy would leave a trail of them.
        if (it->second.empty()) cells_.erase(it);
      }
}

}  // namespace ps
