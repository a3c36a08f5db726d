#pragma once
// One row of a recipe: a sink and how many of its items go into one bundle. Cooking stations gather a
// bundle from all their rows at once and work it as one input.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "floor/item_sink.h"

namespace ps {

struct RecipeRow {
  Ref<ItemSink> sink;
  int32_t amountNeed = 1;     // items of this sink per bundle
  Vec3 firstOffsetInRoot{0};  // local position of the row's first item in the bundle
};
using CookerSinkSetup = RecipeRow;
using WorkerSinkSetup = RecipeRow;

// Every row's sink holds its amount of landed items (a row without a sink is never ready).
bool RecipeReady(const std::vector<RecipeRow>& rows);
// Some row's sink has a free place.
bool RecipeHasRoom(const std::vector<RecipeRow>& rows);

// An empty bundle under `station` at the world position of `at`, with every row's bottom items moved into
// it: row items line up behind the row's first offset, one item depth apart.
Transform& GatherBundle(Transform& station, const Transform& at, const std::vector<RecipeRow>& rows);

inline constexpr float kGatherSeconds = 0.3f;  // ingredients slide into a bundle in this time

}  // namespace ps
