#pragma once
// The scene's game object: which restaurant this is, its level stats, and the economy factors that every price
// and reward of the scene is resolved with.
#include <memory>

#include "framework/restaurant_type.h"
#include "framework/singleton.h"

namespace ps {

class CommonLevelStats;

class GameHandler : public SingletonBehavior<GameHandler> {
 public:
  RestaurantType restaurantType = RestaurantType::Tutorial;
  std::shared_ptr<CommonLevelStats> commonLevelStats;
  bool use60FPS = true;

  int ExecutionOrder() const override { return -700; }
  void Awake() override { RegisterInstance(); }
  RestaurantType GetRestaurantType() const { return restaurantType; }

  // 1 without a live game object (or level stats).
  static double GetPriceModifier();
  static double GetRewardModifier();
  // The idle income of ten seconds; 1 without an offline-earnings screen.
  static double GetIncomeMultiplier();
};

}  // namespace ps
