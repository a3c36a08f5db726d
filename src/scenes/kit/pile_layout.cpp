#include "scenes/kit/pile_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"

namespace ps::kit {
namespace {

constexpr float kOverhang = 0.25f;  // metres the outer items together may reach past the top's edges
constexpr float kSmallest = 0.05f;  // metres of an item's side, at least, so that the rows stay finite
constexpr float kGlideRate = 14;    // per second: a landed item is most of the way to its place in 0.15 s

int Fit(float length, float side) { return std::max(1, static_cast<int>((length + kOverhang) / side)); }

// The column at `rank` when columns fill from the middle out: the middle one, then left and right in turn.
int CentreOut(int rank, int columns) {
  const int middle = (columns - 1) / 2;
  const int step = (rank + 1) / 2;
  return std::clamp(rank % 2 == 1 ? middle + step : middle - step, 0, columns - 1);
}

}  // namespace

Vec3 PileLayout::Slot(Vec2 top, Vec3 size, int index) {
  const float w = std::max(size.x, kSmallest), d = std::max(size.z, kSmallest);
  const int columns = Fit(top.x, w), rows = Fit(top.y, d);
  const int perLayer = columns * rows;
  const int layer = index / perLayer, k = index % perLayer;
  const int column = CentreOut(k % columns, columns), row = k / columns;
  const auto across = [](int i, int n, float length) {
    return (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * length / static_cast<float>(n);
  };
  return {across(column, columns, top.x), static_cast<float>(layer) * size.y, across(row, rows, top.y)};
}

ItemStack* PileLayout::Pile() {
  if (ItemSource* s = source.Get()) return &s->Pile();
  if (ItemSink* s = sink.Get()) return &s->Pile();
  return nullptr;
}

void PileLayout::LateUpdate() {
  ItemStack* pile = Pile();
  if (!pile) return;
  const float follow = 1 - std::exp(-kGlideRate * world().time().delta);
  int index = 0;
  for (const Ref<Item>& landed : pile->GetItems()) {
    Item* item = landed.Get();
    if (!item) continue;
    Transform& t = item->transform();
    const Vec3 to = Slot(top, item->size, index++);
    t.SetLocalPosition(t.localPosition() + (to - t.localPosition()) * follow);
  }
}

PileLayout& LayOut(ItemSource& source, Vec2 top) {
  source.itemStackType = ItemStackType::RandomPile;
  if (source.itemStack) source.itemStack->itemStackType = ItemStackType::RandomPile;
  auto& layout = source.gameObject().AddComponent<PileLayout>();
  layout.source = source;
  layout.top = top;
  return layout;
}

PileLayout& LayOut(ItemSink& sink, Vec2 top) {
  sink.itemStackType = ItemStackType::RandomPile;
  if (sink.itemStack) sink.itemStack->itemStackType = ItemStackType::RandomPile;
  auto& layout = sink.gameObject().AddComponent<PileLayout>();
  layout.sink = sink;
  layout.top = top;
  return layout;
}

}  // namespace ps::kit
