/*
 * Backs one building on the food street with its saved stats, from which it derives its level,
 * income and whether it is open. Start loads the stats and then works out the income, colours the
 * outline and starts the food pulses. The menu events reach every restaurant that listens, so each
 * compares the payload with itself before it moves the camera.
 */
#include "progression/restaurant.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/common_level_stats.h"
#include "floor/station_stats.h"
#include "floor/sushi_conveyor_stats.h"
#include "progression/idle_earnings_ui.h"

namespace ps {

void Restaurant::Start() {
  Hub::on(HubEvent::EnterRestaurantMenu, {this, &Restaurant::OnEnterMenu});
  Hub::on(HubEvent::ExitRestaurantMenu, {this, &Restaurant::OnExitMenu});
  // Must come before CalculateTotalIncome, which reads the stats loaded here.
  LoadStats();
  CalculateTotalIncome();
  if (MeshRenderer* rim = outline.Get(); rim && IsUnlocked()) rim->material.color = unlockedcolor;
  // WiggleFood picks an index from the list, so it must not run on an empty one.
  if (!foodModels.empty()) StartRoutine(WiggleFood());
}

void Restaurant::LoadStats() {
  if (commonLevelStats) commonLevelStats->Initialize();
  for (const auto& stats : conveyorTransformerStats)
    if (stats) stats->Initialize();
  for (const auto& stats : conveyorSourceStats)
    if (stats) stats->Initialize();
  for (const auto& stats : workerConveyorStats)
    if (stats) stats->Initialize();
  for (const auto& stats : sushiConveyorStats)
    if (stats) stats->Initialize();
}

bool Restaurant::IsUnlocked() const {
  // A restaurant still being built for this game cannot be travelled to, whatever the one before it reached.
  if (!world().HasScene(sceneName)) return false;
  const Restaurant* previous = previousRestaurant.Get();
  if (!previous) return true;
  // A previous restaurant without stats reports level -1, which keeps this one closed for any
  // needed level from 0 up.
  return previous->GetLevel() >= previousLevelNeededToUnlock;
}

int32_t Restaurant::GetLevel() const { return commonLevelStats ? commonLevelStats->GetLevel() : -1; }

void Restaurant::CalculateTotalIncome() {
  const double perMinute = commonLevelStats ? IdleEarningsUI::GetIncomeFromStats(*commonLevelStats) : 0;
  // The fraction is dropped before the multiplication: 12.9 per minute gives 720 per hour, not
  // 774.
  totalIncome = SaturateToInt64(std::trunc(perMinute) * kMinutesPerHour);
}

void Restaurant::UpgradeIdleIncomeAction() {
  if (!commonLevelStats) return;
  commonLevelStats->UpgradeIdleIncome();
  CalculateTotalIncome();
}

bool Restaurant::CanAdvertise() const { return GetLevel() >= levelNeededForAdvertising; }

std::string Restaurant::GetPromotionTitle() const {
  return commonLevelStats ? commonLevelStats->GetPromotionTitle() : std::string();
}

void Restaurant::Press() {
  if (Transform* t = model.Get()) world().Get<Tweens>().Scale(*t, kPressedScale, kPressSeconds).SetEase(Ease::OutSine);
}

void Restaurant::Release() {
  Transform* t = model.Get();
  if (!t) return;
  Tweens& tweens = world().Get<Tweens>();
  // A quick tap lifts before the press has finished; its tween is stopped so that the two do not
  // both drive the scale.
  tweens.Kill(*t);
  tweens.Scale(*t, 1, kReleaseSeconds).SetEase(Ease::OutSine);
}

void Restaurant::OnEnterMenu(const HubPayload& payload) {
  if (PayloadObject<Restaurant>(payload) != this || !virtualCamera) return;
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(virtualCamera.Get()));
}

void Restaurant::OnExitMenu(const HubPayload& payload) {
  if (PayloadObject<Restaurant>(payload) != this || !virtualCamera) return;
  Hub::emit(HubEvent::ExitFocusCamera);
}

// Forever: a rest, then one food model, picked at random, swells a little and settles back.
Routine Restaurant::WiggleFood() {
  Random& random = world().random();
  for (;;) {
    co_await Seconds(random.Range(kFoodRestMin, kFoodRestMax));
    const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(foodModels.size())));
    Transform* food = foodModels[pick].Get();
    // Goes back to the rest at the top, so a missing model cannot make the loop spin without
    // waiting.
    if (!food) continue;
    // The rest of at least 1 second outlasts the 0.3 second pulse, so this reads the settled
    // scale. A scale of 2 swells to 2.2 and returns.
    const Vec3 rest = food->localScale();
    world()
        .Get<Tweens>()
        .Scale(*food, Vec3{kFoodPulse * rest.x}, kFoodPulseSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo);
  }
}

}  // namespace ps
