#pragma once
// The restaurant's timed boosts: how many game seconds each still runs, counted down every frame except while
// the level-up screen is up, saved per restaurant. Every start and end is announced on the hub as
// BoostChanged with the kind as payload; readers then ask GetBoostValue and keep the answer.
#include <array>
#include <string>
#include <vector>

#include "framework/hub.h"
#include "framework/serializable.h"
#include "framework/singleton.h"
#include "progression/boost_type.h"

namespace ps {

struct BoostData {
  BoostType type = BoostType::PlayerSpeed;
  float value = 1.5f;    // multiplier while the boost runs
  float duration = 300;  // seconds an activation without its own duration adds
};

class BoostManager : public SingletonBehavior<BoostManager> {
 public:
  static constexpr std::array<BoostType, 7> boostTypes = {
      BoostType::PlayerSpeed, BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize, BoostType::Machines,
      BoostType::StaffSpeed,  BoostType::FoodPrice,           BoostType::CustomerSpeed};

  std::vector<BoostData> boostData;                           // the first row of a kind is used
  SerializableDictionary<BoostType, float> currentDurations;  // seconds left; 0 is not running
  std::string saveDataId = "BoostManager";
  bool onLevelUp = false;
  bool restoreBoosts = false;  // keep the saved times when the scene starts

  // Starts after the boosts' readers, so that they hear the restored boosts.
  int ExecutionOrder() const override { return 100; }
  void Awake() override;
  void Start() override;
  void Update() override;

  // Adds the seconds (the row's duration when not above 0); activations stack.
  void ActivateBoost(BoostType type, float overrideDuration = 0);
  void EndBoost(BoostType type);
  void EndAllBoosts();
  bool IsBoostActive(BoostType type) const;
  float GetBoostValue(BoostType type) const;
  float GetBoostCurrentDuration(BoostType type) const;
  std::string SaveId() const;

 private:
  const BoostData* Row(BoostType type) const;
  void OnLevelUpStart() { onLevelUp = true; }
  void OnLevelUpEnd() { onLevelUp = false; }
  void OnSaveData();
};

const char* BoostTypeName(BoostType type);

}  // namespace ps
