#include "floor/player_upgrade_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "framework/serializable_json.h"
#include "progression/mission_manager.h"

namespace ps {

namespace {

struct KindInfo {
  MissionType mission;
  const char* buyEvent;
};

constexpr KindInfo kKinds[] = {
    {MissionType::UpgradeSpeed, "Player-Speed"},
    {MissionType::UpgradeStackSize, "Player-StackSize"},
    {MissionType::UpgradeStackingSpeed, "Player-StackingSpeed"},
};

// Reads one whole number field; a missing or malformed one keeps the default.
void ReadInt(const Json& j, const char* key, int32_t& out) {
  if (j.contains(key) && j.at(key).is_number()) out = SaturateToInt32(j.at(key).get<double>());
}

void InitPrices(std::vector<UpgradeLevelData>& rows) {
  for (UpgradeLevelData& row : rows) row.price2.Init();
}

}  // namespace

// ---------------------------------------------------------------- the saved record

void PlayerUpgradeStats::Initialize() {
  InitPrices(speedUpgradesData);
  InitPrices(stackSizeUpgradesData);
  InitPrices(stackingSpeedUpgradesData);
  savedData = LoadData();
}

std::optional<PlayerUpgradesSavedData> PlayerUpgradeStats::LoadLegacy() {
  return PlayerUpgradeManager::LoadLegacy(saveDataId);
}

std::string PlayerUpgradeStats::SerializeData() {
  Json j;
  j["speedUpgrades"] = savedData.speedUpgrades;
  j["stackSizeUpgrades"] = savedData.stackSizeUpgrades;
  j["stackingSpeedUpgrades"] = savedData.stackingSpeedUpgrades;
  j["lastVisitedInLevel"] = savedData.lastVisitedInLevel;
  return j.dump();
}

PlayerUpgradesSavedData PlayerUpgradeStats::DeSerializeData(const std::string* text) {
  PlayerUpgradesSavedData s;
  if (!text) return s;
  const Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object()) return s;
  ReadInt(j, "speedUpgrades", s.speedUpgrades);
  ReadInt(j, "stackSizeUpgrades", s.stackSizeUpgrades);
  ReadInt(j, "stackingSpeedUpgrades", s.stackingSpeedUpgrades);
  ReadInt(j, "lastVisitedInLevel", s.lastVisitedInLevel);
  return s;
}

void PlayerUpgradeStats::SetSpeedUpgrades(int32_t value) {
  savedData.speedUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetStackSizeUpgrades(int32_t value) {
  savedData.stackSizeUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetStackingSpeedUpgrades(int32_t value) {
  savedData.stackingSpeedUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetLastVisitedInLevel(int32_t value) {
  savedData.lastVisitedInLevel = value;
  SaveData();
}

std::optional<PlayerUpgradesSavedData> PlayerUpgradeManager::LoadLegacy(const std::string& saveId) {
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(saveId) : nullptr;
  if (!text) return std::nullopt;
  const Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("lastVisitedInLevel") || !j.at("lastVisitedInLevel").is_number_integer())
    return std::nullopt;
  const DataHandler* data = DataHandler::Instance();
  if (!data) return std::nullopt;
  PlayerUpgradesSavedData s;
  s.lastVisitedInLevel = SaturateToInt32(j.at("lastVisitedInLevel").get<double>());
  try {
    s.speedUpgrades = data->GetInt(DataType::PlayerSpeedLevel);
    s.stackSizeUpgrades = data->GetInt(DataType::PlayerStackSizeLevel);
    s.stackingSpeedUpgrades = data->GetInt(DataType::PlayerStackingSpeedLevel);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  return s;
}

// ---------------------------------------------------------------- levels

void PlayerUpgradeManager::Awake() {
  RegisterInstance();
  if (!stats) {
    LogError("PlayerUpgradeManager: {} has no upgrade stats", gameObject().name());
    stats = std::make_shared<PlayerUpgradeStats>();  // never loaded, so it never writes
  } else {
    stats->Initialize();
  }
  buttonDatas.assign(3, ButtonStateData{});
  LoadLevelData();
}

void PlayerUpgradeManager::LoadLevelData() {
  if (buttonDatas.size() < 3) buttonDatas.resize(3);
  buttonDatas[0].levelIndex = stats->GetSpeedUpgrades();
  buttonDatas[0].levels = stats->GetSpeedUpgradesData();
  buttonDatas[1].levelIndex = stats->GetStackSizeUpgrades();
  buttonDatas[1].levels = stats->GetStackSizeUpgradesData();
  buttonDatas[2].levelIndex = stats->GetStackingSpeedUpgrades();
  buttonDatas[2].levels = stats->GetStackingSpeedUpgradesData();
}

float PlayerUpgradeManager::UpgradeFraction(PlayerUpgradeKind kind) const {
  if (!stats) return 0;
  int32_t level = 0;
  size_t rows = 0;
  switch (kind) {
    case PlayerUpgradeKind::Speed:
      level = stats->GetSpeedUpgrades();
      rows = stats->GetSpeedUpgradesData().size();
      break;
    case PlayerUpgradeKind::StackSize:
      level = stats->GetStackSizeUpgrades();
      rows = stats->GetStackSizeUpgradesData().size();
      break;
    case PlayerUpgradeKind::StackingSpeed:
      level = stats->GetStackingSpeedUpgrades();
      rows = stats->GetStackingSpeedUpgradesData().size();
      break;
  }
  if (rows == 0) return 1;
  return std::clamp(static_cast<float>(level) / static_cast<float>(rows), 0.0f, 1.0f);
}

void PlayerUpgradeManager::Upgrade(PlayerUpgradeKind kind, bool promotionUpgrade) {
  if (FeedbackPlayer* feedback = upgradeFeedback.Get()) feedback->Play();
  const KindInfo& info = kKinds[static_cast<int>(kind)];
  int32_t level = 0;
  switch (kind) {
    case PlayerUpgradeKind::Speed:
      level = stats->GetSpeedUpgrades();
      stats->SetSpeedUpgrades(level + 1);
      break;
    case PlayerUpgradeKind::StackSize:
      level = stats->GetStackSizeUpgrades();
      stats->SetStackSizeUpgrades(level + 1);
      break;
    case PlayerUpgradeKind::StackingSpeed:
      level = stats->GetStackingSpeedUpgrades();
      stats->SetStackingSpeedUpgrades(level + 1);
      break;
  }
  if (MissionManager* missions = MissionManager::Instance()) missions->AddEventWithLevel(info.mission, level + 1);
  PublisherLink::SendBuyEvent(std::string(info.buyEvent) + (promotionUpgrade ? "-Promotion" : "") + "-" +
                              std::to_string(level + 2));
  Hub::emit(HubEvent::PlayerUpgraded);
}

void PlayerUpgradeManager::UpgradeSpeedAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::Speed, promotionUpgrade);
}
void PlayerUpgradeManager::UpgradeStackSizeAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::StackSize, promotionUpgrade);
}
void PlayerUpgradeManager::UpgradeStackingSpeedAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::StackingSpeed, promotionUpgrade);
}

// ---------------------------------------------------------------- the menu

void PlayerUpgradeManager::Start() {}
void PlayerUpgradeManager::OnDestroy() {}
void PlayerUpgradeManager::OnEnter() {}
void PlayerUpgradeManager::EnterMenu() {}
void PlayerUpgradeManager::ExitMenu() {}

}  // namespace ps
