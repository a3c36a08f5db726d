// The food street: the autoplayer taps the building of the first restaurant on the road that is not yet at its
// top level, and on its sheet the travel button. A restaurant this game does not have yet shows its sheet
// locked: the road ends there, as it does when every restaurant is done, and the player goes back to where it
// came from.
#include <vector>

#include "autoplay/autoplayer.h"
#include "autoplay/ui_queries.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "progression/food_mall_controller.h"
#include "progression/food_mall_ui.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"

namespace ps {
namespace {

constexpr int kSlideFrames = 20;      // the sheet slides in and out in under a third of a second
constexpr float kFacadeHeight = 2;    // where a finger taps a building, above its facade's foot
constexpr double kSheetPatience = 2;  // seconds a tapped building has to open its sheet
constexpr double kSettleSeconds = 1;  // for the sheet's slide and the building's own camera

// A restaurant is done when the one after it opens (the last one: at its table's last row). One whose progress
// this game cannot read is not.
bool Finished(const Restaurant& restaurant, const Restaurant* next) {
  if (!restaurant.commonLevelStats) return false;
  const int32_t level = restaurant.GetLevel();
  if (next) return level >= next->previousLevelNeededToUnlock;
  return level >= static_cast<int32_t>(restaurant.commonLevelStats->GetIncomePerMinute().size()) - 1;
}

Restaurant* NextOnTheRoad(World& world) {
  const std::vector<Restaurant*> buildings = world.FindObjectsOfType<Restaurant>();
  for (size_t i = 0; i < buildings.size(); ++i)
    if (!Finished(*buildings[i], i + 1 < buildings.size() ? buildings[i + 1] : nullptr)) return buildings[i];
  return nullptr;
}

bool TapIn(Autoplayer& me, UiElement* holder) {
  Button* button = ButtonIn<Button>(holder);
  if (!Shows(button)) return false;
  me.pilot().Tap(*button);
  me.pilot().Frames(kSlideFrames);
  return true;
}

// The road ends on the street: the player goes back to the restaurant it came from, and the run stops there.
bool GoBack(Autoplayer& me) {
  me.travelledBeyondFrom = me.world().activeScene();
  const FoodMallUI* street = me.lookup().First<FoodMallUI>();
  return street && TapIn(me, street->backButton.Get());
}

bool CrossTheStreet(Autoplayer& me) {
  World& world = me.world();
  RestaurantUI* sheet = me.lookup().First<RestaurantUI>();
  if (me.options().idle || !sheet || !me.lookup().First<FoodMallController>()) return false;
  const FeedbackPlayer* leaving = sheet->loadingSceneFeedback.Get();
  if (!me.travelledBeyondFrom.empty() || (leaving && leaving->IsPlaying())) return false;
  UiElement* menu = sheet->restaurantMenu.Get();
  // A sheet left open by an earlier look is closed first.
  if (sheet->IsOpen()) return TapIn(me, menu ? menu->Q(RestaurantUI::kCloseName) : nullptr);
  const Camera* camera = Camera::Main(world);
  if (!camera || !menu) return false;
  Restaurant* next = NextOnTheRoad(world);
  if (!next) return GoBack(me);  // every restaurant done: the whole road is played
  me.ShootScreen("street");
  const Vec3 at = camera->WorldToScreenPoint(next->transform().position() + Vec3{0, kFacadeHeight, 0});
  me.pilot().Tap(Vec2{at.x, at.y});
  // A scene load already under way (a tap that left the street) may end the sheet within these frames.
  const Ref<RestaurantUI> kept(sheet);
  if (!me.pilot().RunUntil([&] { return kept && kept->IsOpen(); }, kSheetPatience)) return false;
  me.pilot().Wait(kSettleSeconds);
  if (!kept || !(menu = kept->restaurantMenu.Get())) return false;
  me.ShootScreen("restaurant_sheet");
  if (TapIn(me, menu->Q(RestaurantUI::kTravelName))) return true;
  // Locked, though the restaurant before it is done: its scene is not part of this game yet.
  TapIn(me, menu->Q(RestaurantUI::kCloseName));
  return GoBack(me);
}

}  // namespace

void AddStreetBehaviours(Autoplayer& player) { player.screens().push_back({"street", CrossTheStreet}); }

}  // namespace ps
