/*
 * Keeps the seconds left for each boost kind and turns them into multipliers. Awake loads the
 * saved times and fills in missing kinds with 0, Start either announces or wipes them, and Update
 * counts them down until EndBoost sets them back to 0. Activating and ending both write
 * currentDurations first and emit BoostChanged second, so a listener that asks GetBoostValue
 * during the event gets the new state.
 */
#include "progression/boost_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"

namespace ps {

const char* BoostTypeName(BoostType type) {
  switch (type) {
    case BoostType::PlayerSpeed:
      return "PlayerSpeed";
    case BoostType::PlayerStackingSpeed:
      return "PlayerStackingSpeed";
    case BoostType::PlayerStackSize:
      return "PlayerStackSize";
    case BoostType::Machines:
      return "Machines";
    case BoostType::StaffSpeed:
      return "StaffSpeed";
    case BoostType::FoodPrice:
      return "FoodPrice";
    case BoostType::CustomerSpeed:
      return "CustomerSpeed";
  }
  return "Unknown";
}

std::string BoostManager::SaveId() const {
  // Without a GameHandler the key uses the Tutorial restaurant's name.
  const GameHandler* game = GameHandler::Instance();
  return std::string(RestaurantTypeName(game ? game->restaurantType : RestaurantType::Tutorial)) + saveDataId;
}

void BoostManager::Awake() {
  RegisterInstance();
  currentDurations.Clear();
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(SaveId()) : nullptr;
  if (text && !text->empty()) {
    try {
      currentDurations = ReadDictionary<BoostType, float>(*text);
    } catch (const std::exception& e) {
      LogWarning("BoostManager: unreadable saved boosts ({}), starting without", e.what());
      currentDurations.Clear();
    }
  }
  // A kind the record lacks is not running.
  for (BoostType type : boostTypes) currentDurations.TryAdd(type, 0.0f);
}

void BoostManager::Start() {
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &BoostManager::OnLevelUpStart));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &BoostManager::OnLevelUpEnd));
  if (restoreBoosts) {
    for (BoostType type : boostTypes)
      if (IsBoostActive(type)) Hub::emit(HubEvent::BoostChanged, type);
  } else {
    // Resets and announces all kinds, running or not, so times loaded in Awake do not survive and
    // readers hear that the boosts are off.
    EndAllBoosts();
  }
  Hub::on(HubEvent::SaveData, HubListener(this, &BoostManager::OnSaveData));
}

void BoostManager::Update() {
  if (onLevelUp) return;
  const float dt = world().time().delta;
  for (BoostType type : boostTypes) {
    float* left = currentDurations.Find(type);
    // Skipping finished boosts keeps EndBoost from announcing them again each frame.
    if (!left || !(*left > 0)) continue;
    *left -= dt;
    // Ending writes exactly 0: 0.01 seconds left and a frame of 0.02 give -0.01, and that
    // overshoot is not taken off the next activation.
    if (*left <= 0) EndBoost(type);
  }
}

void BoostManager::ActivateBoost(BoostType type, float overrideDuration) {
  float seconds = overrideDuration;
  if (!(seconds > 0)) {
    const BoostData* row = Row(type);
    seconds = row ? row->duration : BoostData{}.duration;
  }
  if (IsBoostActive(type)) LogWarning("Boost already active: {}", BoostTypeName(type));
  // Time is added, not replaced: 120 seconds left plus 300 gives 420. The warning above does not
  // stop this.
  currentDurations.Set(type, GetBoostCurrentDuration(type) + seconds);
  Hub::emit(HubEvent::BoostChanged, type);
}

void BoostManager::EndBoost(BoostType type) {
  currentDurations.Set(type, 0.0f);
  Hub::emit(HubEvent::BoostChanged, type);
}

void BoostManager::EndAllBoosts() {
  for (BoostType type : boostTypes) EndBoost(type);
}

bool BoostManager::IsBoostActive(BoostType type) const { return GetBoostCurrentDuration(type) > 0; }

float BoostManager::GetBoostValue(BoostType type) const {
  // 1 leaves a multiplied quantity unchanged, so readers need no special case for a boost that is
  // off.
  if (!IsBoostActive(type)) return 1;
  const BoostData* row = Row(type);
  if (row) return row->value;
  LogWarning("BoostManager: no row for {}", BoostTypeName(type));
  return 1;
}

float BoostManager::GetBoostCurrentDuration(BoostType type) const {
  const float* left = currentDurations.Find(type);
  return left ? *left : 0.0f;
}

const BoostData* BoostManager::Row(BoostType type) const {
  for (const BoostData& row : boostData)
    if (row.type == type) return &row;
  return nullptr;
}

void BoostManager::OnSaveData() {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(SaveId(), WriteDictionary(currentDurations));
}

}  // namespace ps
