#pragma once
// The restaurant's daily missions. Each day the player gets a set of missions chosen by their level: the
// fixed sets of the early levels, then a set drawn from a pool. A day ends at local midnight, counted in real
// time while the game is closed; the missions of the old day go with it, collected or not. The rest of the
// game reports what it counts: each report changes the first current tracker that matches it and then the
// first persisting tracker that matches; completion and payment play no part, so a complete mission keeps
// counting. Persisting trackers live as long as the scene and catch what is reported again at every start
// (open locks, hired staff, upgrade levels), which the day's missions take over when they are made or restored.
//
// The manager pays nothing: the missions screen shows the missions and pays their rewards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/hub.h"
#include "framework/singleton.h"
#include "framework/timer.h"
#include "progression/mission_item.h"

namespace ps {

class MissionManager : public SingletonBehavior<MissionManager> {
 public:
  static constexpr int64_t kDaySeconds = 86400;
  static constexpr float kRestoreDelay = 1.5f;  // after the start: the scene's own start-up reports come first
  static constexpr float kPollSeconds = 1;      // the show check and the day loop
  static constexpr const char* kSavePrefix = "missions-daily-trackers-";
  static constexpr const char* kTimerPrefix = "dailyMissions-";

  // Scene data.
  int32_t firstLevelForMissions = 0;  // from this level on the screen shows before a mission is complete
  std::vector<MissionTypeString> missionTypeStrings;
  std::vector<MissionTargetString> missionTargetStrings;
  std::vector<MissionItemTypeString> missionItemTypeStrings;
  std::vector<MissionItemsSO> firstDailyMissions;   // one per early level
  std::vector<MissionItemsSO> randomDailyMissions;  // drawn from once the fixed sets are used up

  // Run time.
  std::vector<MissionTracker> missionTrackers;     // the day's missions, in display order; saved
  std::vector<MissionTracker> persistingTrackers;  // scene-long counters; every report reaches them too
  std::optional<Timer> dailyTimer;                 // the day's countdown, once the saved missions were read
  bool loaded = false;                             // the saved missions were read; nothing is saved before

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  void AddEvent(MissionType type, MissionTargetType targetType);
  void AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType);
  void AddEventWithLevel(MissionType type, MissionTargetType targetType, int32_t newLevel);
  void AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType, int32_t newLevel);
  void AddEventWithLevel(MissionType type, int32_t newLevel);
  void AddSessionEvent(MissionType type, ItemType itemType);
  void AddSessionEvent(MissionType type, int64_t amount);

  // Ends the day at once and gives the missions of a new one.
  void ResetDailyQuests();
  void SetNewMissions();
  // Starts a new day when the old one is over, or when there are no missions; else keeps the day's missions.
  void AssignMissionItemsSO();
  const MissionItemsSO* ChooseMissionSO();
  void CreateNewTrackers(const MissionItemsSO& set);
  void CopyFromPersistingTrackers();
  bool AllCurrentMissionsCompleted() const;
  // Puts the day's missions into the per-object store (after every change, so a collected reward stays so).
  void SaveTrackers();

  std::string GetVerb(const MissionItem& item) const;
  std::string GetTarget(const MissionItem& item) const;
  std::string SaveId() const;
  std::string TimerId() const;
  // Seconds since local midnight on the world's clock.
  int64_t LocalSecondsOfDay() const;

 private:
  using Match = std::function<bool(const MissionItem&)>;
  using Change = std::function<void(int64_t&)>;
  // The first matching tracker of each list gets the change.
  void Apply(const Match& match, const Change& change);
  void Restore();
  bool ReadSavedTrackers();
  void ShowTrackersOnScreen() const;
  void OnMoneyChange(const HubPayload& payload);
  void OnSaveData();
  void OnLevelUpStart();
  Routine TryShowMissions();
  Routine HandleDailyTimer();
  int32_t PlayerLevel() const;

  int64_t lastMoney_ = -1;
  bool subscribed_ = false;
};

}  // namespace ps
