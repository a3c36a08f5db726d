#pragma once
// The speed-boost box: a booster whose drink makes the player faster for a while (walking, stacking and the
// stack's size together). Its menu is the money box's; the next box is counted only from the end of the boost.
#include "progression/booster_box_manager.h"

namespace ps {

class SpeedBoostManager : public BoosterBoxManager {
 public:
  static constexpr const char* kMenuName = "SpeedBoostMenuDynamic";
  static constexpr const char* kViewName = "SpeedBoostBox";
  static constexpr const char* kPlacement = "speedBoost-dynamic";
  static constexpr float kBoostPoll = 5;  // seconds between looks whether the boost still runs

  SpeedBoostManager() { saveDataId = "speedboostManager"; }
  void Awake() override;

  static SpeedBoostManager* Instance() { return instance_.Get(); }
  // Starts the three player boosts with the duration (0: each boost's own) and plays the drink.
  static void ActivateBoost(float overrideDuration);

 protected:
  const char* MenuName() const override { return kMenuName; }
  const char* ViewName() const override { return kViewName; }
  std::string Placement() const override { return kPlacement; }
  void Collect() override { ActivateBoost(0); }
  bool KeepsFocus() const override { return false; }
  void LogFreeCheck(int entry) const override;
  Routine AfterBoxGone() override;

 private:
  static inline Ref<SpeedBoostManager> instance_;
};

}  // namespace ps
