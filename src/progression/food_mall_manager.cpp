#include "progression/food_mall_manager.h"

#include "framework/game_handler.h"

namespace ps {

void FoodMallManager::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void FoodMallManager::OnApplicationQuit() { SaveData(); }

// The street's last save, made while every component that hears it still stands.
void FoodMallManager::OnSceneClosing() {
  SaveData();
  closingSaved_ = true;
}

void FoodMallManager::OnDestroy() {
  if (!closingSaved_) SaveData();
}

bool FoodMallManager::SaveData() { return GameHandler::SaveEverything(); }

}  // namespace ps
