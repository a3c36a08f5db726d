#pragma once
// The scene's game object: which restaurant this is and its level stats; it sets the engine's defaults, raises
// the first values at the end of the first frame, keeps the stored money, and saves the whole game on pause,
// quit and as its scene closes (a scene change or the end), while every listener of the save still stands.
// Its economy factors resolve every price and reward of the scene.
#include <memory>

#include "framework/hub.h"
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
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnSceneClosing() override;
  void OnDestroy() override;

  RestaurantType GetRestaurantType() const { return restaurantType; }
  // Full save, now: SaveData on the hub, then both stores. False when a file could not be written; it keeps its
  // old content and is tried again.
  bool SaveData();
  // The same full save for a scene without a game object (the street): the hub's SaveData, then both stores.
  static bool SaveEverything();
  void Reload();

  // 1 without a live game object (or level stats).
  static double GetPriceModifier();
  static double GetRewardModifier();
  // The idle income of ten seconds; 1 without an offline-earnings screen.
  static double GetIncomeMultiplier();

 private:
  Routine FirstFrame();
  void OnMoneyChange(const HubPayload& payload);
  void OnAdsTicketsChange(const HubPayload& payload);
  void OnStartMoving();
  void OnContinueClick();
  void ConnectPublisher();

  bool gameStarted_ = false;
  bool closingSaved_ = false;  // the scene's last save is made; its teardown saves nothing more
  int64_t lastMoneyValue_ = 0;
};

// The loading scene: opens the scene where the player left off.
class LoadingScreenHandler : public Component {
 public:
  std::string sceneName = "JuiceBar";  // used when the loading scene has no typed store
  void Start() override;

 private:
  Routine LoadScene();
};

// Counts the game's starts.
class AppLaunchCounter : public Component {
 public:
  void Start() override;
  void OnDestroy() override { SaveData(); }
  void SaveData();
};

}  // namespace ps
