#pragma once
// Decides when and where boosters show up on the floor: one timer per kind of booster, and one queue of spawn
// requests served at the free spawn point nearest to the player, once he is near it and walking towards it but
// not standing on it. So a box appears in front of the player rather than behind his back. The box itself, its
// lifetime and its menu belong to the booster's manager.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "framework/singleton.h"

namespace ps {

class MoneyBoxManager;
class SpeedBoostManager;

// A booster's manager: puts one booster near the location, lets it live, and ends when the booster is gone.
class IBoostManager {
 public:
  virtual ~IBoostManager() = default;
  virtual Routine HandleSpawnLifetime(Ref<Transform> location) = 0;
};

class BoostSpawnManager : public SingletonBehavior<BoostSpawnManager> {
 public:
  struct SpawnLocation {
    Ref<Transform> location;      // where the booster is placed
    Ref<GameObject> needEnabled;  // when set, the point is used only while this object is active (never once gone)
    bool inUse = false;           // reserved by a request or holding a booster
  };
  struct BoosterSettings {
    float firstInterval = 30;   // seconds from passing the level gate to the first request
    float nextInterval = 80;    // seconds from the end of one booster's lifetime to the next request
    float timeVariation = 10;   // each interval changes by a uniform amount in +- this many seconds
    int firstLevelToSpawn = 2;  // player level (0-based) from which the booster is offered
  };

  static constexpr float kLevelGatePoll = 10;      // seconds between looks at the level below the gate
  static constexpr float kDeliveryPoll = 0.1f;     // seconds between looks whether a point was handed over
  static constexpr float kEmptyQueuePoll = 1;      // seconds between looks at an empty queue
  static constexpr float kChooseSettle = 0.5f;     // seconds after choosing a point before it is checked
  static constexpr float kReservationTimeout = 5;  // seconds a reserved point waits for the player to approach
  static constexpr float kTooClosePoll = 0.1f;     // seconds between looks while the player stands too close

  std::vector<SpawnLocation> spawnLocations;  // set before the scene starts; requests hold pointers into it
  float closeEnoughDistance = 3;              // the player must be closer than this to a point for it to be used
  float tooCloseDistance = 1.3f;              // while the player is closer than this, the booster is held back
  float approachDistance = 0.5f;              // how much nearer the player must come to count as approaching
  Ref<MoneyBoxManager> moneyBoxManager;
  BoosterSettings moneyRainSettings;
  Ref<SpeedBoostManager> speedBoostManager;
  BoosterSettings speedBoostSettings;
  Ref<Transform> player;  // the player's character; found by its tag when unset

  Vec3 startApproachingPosition{0};
  Vec3 lastPosition{0};
  int approachingCount = 0;
  int requestsMade = 0;  // spawn requests enqueued since the scene started

  void Awake() override { RegisterInstance(); }
  void Start() override;

  // The free, enabled point nearest to the player (the earlier one on a tie), or none.
  SpawnLocation* GetClosestFreeLocation();
  bool isPlayerCloseEnough(const SpawnLocation& point);
  // Updates the approach fields on every call.
  bool IsPlayerApproaching(const SpawnLocation& point);
  static bool IsEnabled(const SpawnLocation& point);

  Routine HandleTimer(BoosterSettings settings, IBoostManager* manager, Ref<Component> owner);
  Routine HandleSpawnQueue();

  size_t QueuedCount() const { return spawnQueue_.size(); }

 private:
  struct Request {
    BoosterSettings settings;
    IBoostManager* manager = nullptr;
    std::function<void(SpawnLocation*)> callback;
  };
  Vec3 PlayerPosition();
  float DistanceToPlayer(const SpawnLocation& point);
  float Interval(float seconds, float variation);
  int PlayerLevel() const;

  std::deque<Request> spawnQueue_;
};

}  // namespace ps
