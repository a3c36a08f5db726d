/*
 * Checks a recipe against its sinks and moves the ingredients into one new object. GatherBundle
 * does not check readiness itself, so RecipeReady belongs before it.
 */
#include "floor/recipe_row.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

// An empty recipe counts as ready.
bool RecipeReady(const std::vector<RecipeRow>& rows) {
  for (const RecipeRow& row : rows)
    if (!row.sink || row.sink->GetReadyItemCount() < row.amountNeed) return false;
  return true;
}

bool RecipeHasRoom(const std::vector<RecipeRow>& rows) {
  for (const RecipeRow& row : rows)
    if (row.sink && row.sink->CanReceiveAmount() > 0) return true;
  return false;
}

Transform& GatherBundle(Transform& station, const Transform& at, const std::vector<RecipeRow>& rows) {
  World& world = station.gameObject().world();
  Transform& bundle = world.CreateObject("bundle", &station).transform();
  bundle.SetPosition(at.position());
  for (const RecipeRow& row : rows) {
    for (int32_t i = 0; row.sink && i < row.amountNeed; ++i) {
      // Asks for index 0 each time because the taken item leaves the sink; a sink that runs short
      // gives a smaller bundle.
      Item* item = row.sink->GetItem(0);
      if (!item) break;
      item->transform().SetParent(&bundle);
      // With depth 0.5, three items slide to 0, -0.5 and -1 behind the offset.
      const Vec3 slot = row.firstOffsetInRoot + Vec3{0, 0, -static_cast<float>(i) * item->size.z};
      world.Get<Tweens>().LocalMove(item->transform(), slot, kGatherSeconds);
    }
  }
  return bundle;
}

}  // namespace ps
