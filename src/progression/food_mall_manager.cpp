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

void FoodMallManager::SaveData() {
  LogInfo("Saving Data..");
  Hub::emit(HubEvent::SaveData);
  if (GameSaver* saver = GameSaver::Instance()) saver->SaveState();
  if (DataHandler* data = DataHandler::Instance()) data->SaveAllData();
  LogInfo("All data saved");
}

}  // namespace ps
