#include "progression/food_mall_manager.h"

#include "engine/core/log.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"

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

bool FoodMallManager::SaveData() {
  LogInfo("Saving Data..");
  Hub::emit(HubEvent::SaveData);
  GameSaver* saver = GameSaver::Instance();
  DataHandler* data = DataHandler::Instance();
  const bool objects = !saver || saver->SaveState();
  const bool values = !data || data->SaveAllData();
  if (!objects || !values) {
    LogWarning("Some data could not be saved; it is tried again");
    return false;
  }
  LogInfo("All data saved");
  return true;
}

}  // namespace ps
