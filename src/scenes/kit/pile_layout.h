#pragma once
// How a pile on a piece of furniture looks: its landed items side by side in rows that fit the furniture's top,
// then layer on layer, so that a counter shows its dishes in neat stacks rather than a heap wider than itself,
// and a tray its ingredients in short stacks rather than one column taller than the room. Only the look: the
// pile still counts, takes and hands out its items by its own rules.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class ItemSink;
class ItemSource;
class ItemStack;

namespace kit {

class PileLayout : public Component {
 public:
  Ref<ItemSource> source;  // the pile laid out: a source's or, when that is unset, a sink's
  Ref<ItemSink> sink;
  Vec2 top{1, 1};  // metres of the surface the items stand on, along the pile root's x and z

  void LateUpdate() override;

  // Where the index-th landed item of a pile of items `size` large stands, from the pile's root: the columns
  // fill from the middle out, then the rows, then the next layer.
  static Vec3 Slot(Vec2 top, Vec3 size, int index);

 private:
  ItemStack* Pile();
};

// Lays the pile out over a top of `top` metres (the pile's layout is made a random pile, which never moves
// its landed items itself).
PileLayout& LayOut(ItemSource& source, Vec2 top);
PileLayout& LayOut(ItemSink& sink, Vec2 top);

}  // namespace kit
}  // namespace ps
