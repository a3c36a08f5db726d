#pragma once
// A restaurant's building on the food street. It reads the restaurant's progress from the saves, tells
// whether the restaurant is open for travel (its scene is part of the game and the restaurant before it has
// reached the level that opens it), works out its income per hour for the sheet, frames itself with its own
// camera while its sheet is open, and pulses its food models now and then to draw the eye.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "framework/hub.h"

namespace ps {

class CommonLevelStats;
class ConveyorSourceStats;
class ConveyorTransformerStats;
class MeshRenderer;
class SushiConveyorStats;
class Transform;
class VirtualCamera;
class WorkerConveyorStats;

class Restaurant : public Component {
 public:
  static constexpr int32_t kMinutesPerHour = 60;
  static constexpr float kPressedScale = 1.05f;
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kReleaseSeconds = 0.15f;
  static constexpr float kFoodPulse = 1.1f;                   // of the food model's x scale, at the top of a pulse
  static constexpr float kFoodPulseSeconds = 0.15f;           // each way
  static constexpr float kFoodRestMin = 1, kFoodRestMax = 2;  // seconds between two pulses

  // Scene data.
  std::string sceneName;                               // the restaurant's scene
  Ref<VirtualCamera> virtualCamera;                    // frames the building while its sheet is open; may be absent
  std::shared_ptr<CommonLevelStats> commonLevelStats;  // absent for a restaurant this game does not have yet
  // The restaurant's station tables, read from the saves when the building starts.
  std::vector<std::shared_ptr<ConveyorTransformerStats>> conveyorTransformerStats;
  std::vector<std::shared_ptr<ConveyorSourceStats>> conveyorSourceStats;
  std::vector<std::shared_ptr<WorkerConveyorStats>> workerConveyorStats;
  std::vector<std::shared_ptr<SushiConveyorStats>> sushiConveyorStats;  // the sushi bar's belts
  Ref<Transform> model;                                                 // scaled while a finger presses the building
  std::vector<Ref<Transform>> foodModels;                               // pulsed in turn
  Color unlockedcolor{0, 1, 0, 1};                                      // of the outline while the restaurant is open
  Ref<MeshRenderer> outline;                                            // the rim round the building's lot
  Ref<Restaurant> previousRestaurant;                                   // absent for the first restaurant on the street
  int32_t previousLevelNeededToUnlock = 13;
  int32_t levelNeededForAdvertising = 7;
  std::string restaurantName = "Restaurant";
  std::string lockedDescription = "You need to complete previous restaurant first";

  // Run time.
  int64_t totalIncome = 0;  // per hour, as the sheet shows it; the later restaurants earn billions

  void Start() override;

  // Open for travel: the game has the restaurant's scene, and it is the first one or the one before it has
  // reached previousLevelNeededToUnlock (levels counted from 0).
  bool IsUnlocked() const;
  // totalIncome = the whole part of the restaurant's idle income per minute, times 60.
  void CalculateTotalIncome();
  // One idle-income level more, and the income again.
  void UpgradeIdleIncomeAction();
  bool CanAdvertise() const;
  // The restaurant's level, counted from 0; -1 while its progress is not known.
  int32_t GetLevel() const;
  std::string GetPromotionTitle() const;
  const std::string& GetRestaurantName() const { return restaurantName; }
  const std::string& GetLockedDescription() const { return lockedDescription; }
  int64_t GetTotalIncome() const { return totalIncome; }

  // A finger came down on the building, and lifted again.
  void Press();
  void Release();

 private:
  void LoadStats();
  void OnEnterMenu(const HubPayload& payload);
  void OnExitMenu(const HubPayload& payload);
  Routine WiggleFood();
};

}  // namespace ps
