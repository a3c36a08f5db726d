/*
 * Places boosters through timer routines and one queue routine that work together. A timer waits
 * out its level gate and interval, pushes a request and polls a shared answer; the queue routine
 * takes requests in order, reserves a point by setting inUse, waits for the player and hands the
 * point over through the callback. The timer then runs the booster's whole lifetime and clears
 * inUse itself. Because requests are served one at a time, one that waits for the player holds
 * back those behind it.
 */
#include "progression/boost_spawn_manager.h"

#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "progression/money_box_manager.h"
#include "progression/speed_boost_manager.h"

namespace ps {

void BoostSpawnManager::Start() {
  const DataHandler* data = DataHandler::Instance();
  // Missing build settings switch nothing off: both timers then run if their managers are set.
  const BuildSettingsSO* switches = data ? data->buildSettings.get() : nullptr;
  StartRoutine(HandleSpawnQueue());
  if (MoneyBoxManager* boxes = moneyBoxManager.Get(); boxes && !(switches && switches->noSmartMoneyboxSpawn))
    StartRoutine(HandleTimer(moneyRainSettings, boxes, Ref<Component>(*boxes)));
  if (SpeedBoostManager* speed = speedBoostManager.Get(); speed && !(switches && switches->noDynamicSpeedBoost))
    StartRoutine(HandleTimer(speedBoostSettings, speed, Ref<Component>(*speed)));
}

Vec3 BoostSpawnManager::PlayerPosition() {
  if (!player)
    if (GameObject* tagged = world().FindWithTag("Player")) player = tagged->transform();
  return player ? player->position() : Vec3{0};
}

float BoostSpawnManager::DistanceToPlayer(const SpawnLocation& point) {
  return point.location ? glm::distance(PlayerPosition(), point.location->position())
                        : std::numeric_limits<float>::infinity();
}

bool BoostSpawnManager::IsEnabled(const SpawnLocation& point) {
  if (!point.location) return false;
  // Identity tells a gate that was never set from one that is gone. Get is null for both, so
  // testing it alone would open the point of a destroyed gate.
  if (point.needEnabled.Identity() == nullptr) return true;
  const GameObject* gate = point.needEnabled.Get();
  return gate && gate->activeInHierarchy();
}

BoostSpawnManager::SpawnLocation* BoostSpawnManager::GetClosestFreeLocation() {
  SpawnLocation* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (SpawnLocation& point : spawnLocations) {
    if (point.inUse || !IsEnabled(point)) continue;
    const float d = DistanceToPlayer(point);
    if (d < best) best = d, closest = &point;  // strictly nearer: the earlier point wins a tie
  }
  return closest;
}

bool BoostSpawnManager::isPlayerCloseEnough(const SpawnLocation& point) {
  return DistanceToPlayer(point) < closeEnoughDistance;
}

bool BoostSpawnManager::IsPlayerApproaching(const SpawnLocation& point) {
  if (!point.location) return false;
  const Vec3 target = point.location->position();
  const Vec3 now = PlayerPosition();
  const float d = glm::distance(now, target);
  const float previous = glm::distance(lastPosition, target);
  lastPosition = now;
  if (d > previous) {  // moved away: the approach starts again
    approachingCount = 0;
    return false;
  }
  // Progress is measured from where the approach began, not from the last frame. With
  // approachDistance 0.5, a start at 2.9 gives false at 2.6 (0.3 nearer) and true at 2.3 (0.6
  // nearer). Standing still keeps the approach alive.
  if (approachingCount == 0) startApproachingPosition = now;
  ++approachingCount;
  if (glm::distance(startApproachingPosition, target) - d <= approachDistance) return false;
  approachingCount = 0;
  return true;
}

int BoostSpawnManager::PlayerLevel() const {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}

float BoostSpawnManager::Interval(float seconds, float variation) {
  return seconds + world().random().Range(-variation, variation);
}

Routine BoostSpawnManager::HandleTimer(BoosterSettings settings, IBoostManager* manager, Ref<Component> owner) {
  co_await NextFrame();
  co_await Seconds(world().random().Range(0.0f, 1.0f));  // keeps the two timers apart
  while (PlayerLevel() < settings.firstLevelToSpawn) co_await Seconds(kLevelGatePoll);
  co_await Seconds(Interval(settings.firstInterval, settings.timeVariation));
  while (owner) {
    // Shared with the request, which may outlive this routine when the scene ends.
    auto answer = std::make_shared<std::optional<SpawnLocation*>>();
    spawnQueue_.push_back({settings, manager, [answer](SpawnLocation* point) { *answer = point; }});
    ++requestsMade;
    LogInfo("Spawn enqueued");
    while (!answer->has_value()) co_await Seconds(kDeliveryPoll);
    SpawnLocation* delivered = answer->value_or(nullptr);
    if (delivered && owner) co_await manager->HandleSpawnLifetime(delivered->location);
    // The point stays reserved for the booster's whole lifetime and is freed here, even if the
    // owner went away before it could be used.
    if (delivered) delivered->inUse = false;
    const float wait = Interval(settings.nextInterval, settings.timeVariation);
    if (wait > 0) co_await Seconds(wait);
  }
}

Routine BoostSpawnManager::HandleSpawnQueue() {
  while (true) {
    if (spawnQueue_.empty()) {
      co_await Seconds(kEmptyQueuePoll);
      continue;
    }
    Request request = std::move(spawnQueue_.front());
    spawnQueue_.pop_front();
    SpawnLocation* point = nullptr;
    while (!point) {
      point = GetClosestFreeLocation();
      // This wait also runs when no point was found; without it the loop would spin within one
      // frame and never let the game go on.
      co_await Seconds(kChooseSettle);
      // The point may have been taken or closed meanwhile.
      if (!point || point->inUse || !IsEnabled(*point) || !isPlayerCloseEnough(*point)) {
        point = nullptr;
        continue;
      }
      point->inUse = true;
      const double reserved = world().time().time;
      bool approached = false;
      while (!approached) {
        // The distance test comes first, so frames with the player out of range leave the approach
        // fields untouched.
        if (isPlayerCloseEnough(*point) && IsPlayerApproaching(*point)) {
          approached = true;
          break;
        }
        if (world().time().time - reserved > kReservationTimeout) break;
        co_await NextFrame();
      }
      if (!approached) {
        // Giving the point back lets the next round choose again, perhaps one the player has since
        // come nearer to.
        point->inUse = false;
        point = nullptr;
      }
    }
    while (DistanceToPlayer(*point) < tooCloseDistance) co_await Seconds(kTooClosePoll);
    request.callback(point);
  }
}

}  // namespace ps
