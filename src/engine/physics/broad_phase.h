#pragma once
// A uniform grid over the world's bounding boxes. A proxy lives in every cell its box meets; a proxy larger
// than a room (the floor) sits in a short list that every query sees. Only proxies whose box changed cells
// are moved, so thousands of resting pieces cost nothing per frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/geometry.h"

namespace ps {

class BroadPhase {
 public:
  // Cells are cubes of this edge, world units: a few money pieces or half a player across.
  static constexpr float kCellSize = 2.0f;
  // A proxy meeting more cells than this goes to the list of large ones.
  static constexpr int kMaxCellsPerProxy = 64;

  void Set(int proxy, const Aabb& bounds);  // inserts or moves
  void Remove(int proxy);
  // Calls visit(proxy) for every proxy that may meet the box; a proxy may be visited more than once.
  template <class F>
  void Query(const Aabb& box, F&& visit) const;

 private:
  struct CellRange {
    int32_t lo[3] = {0, 0, 0};
    int32_t hi[3] = {-1, -1, -1};
    int64_t Count() const;
    bool operator==(const CellRange&) const = default;
  };
  struct Entry {
    CellRange range;
    bool present = false;
    bool large = false;
  };
  static CellRange RangeOf(const Aabb& box);
  static uint64_t Key(int32_t x, int32_t y, int32_t z);
  void Link(int proxy, const Entry& e);
  void Unlink(int proxy, const Entry& e);

  std::vector<Entry> entries_;  // by proxy slot
  // Looked up by key only; never iterated, so its order cannot leak into behaviour.
  std::unordered_map<uint64_t, std::vector<int>> cells_;
  std::vector<int> large_;
};

template <class F>
void BroadPhase::Query(const Aabb& box, F&& visit) const {
  for (int p : large_) visit(p);
  const CellRange r = RangeOf(box);
  if (r.Count() > kMaxCellsPerProxy * 8) {
    // A query wider than many cells is cheaper as a scan of every proxy.
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].present && !entries_[i].large) visit(static_cast<int>(i));
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
        const auto it = cells_.find(Key(x, y, z));
        if (it == cells_.end()) continue;
        for (int p : it->second) visit(p);
      }
}

}  // namespace ps
