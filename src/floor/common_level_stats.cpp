/*
 * Holds a restaurant's tuning values and the player's progress there. The parsers read the
 * designer's file, and Initialize then prepares the income rows and takes the progress from the
 * saves or the authoring values. Each setter changes savedData and saves immediately. The
 * idle-income multiplier and its upgrade price both grow from the saved level through GetMult.
 */
#include "floor/common_level_stats.h"

#include <cmath>

#include "framework/data_handler.h"
#include "framework/serializable_json.h"

namespace ps {

void CommonLevelStatsData::ConvertIdleIncome() {
  // Cleared first so that a repeated call does not append the rows twice. An entry of 150 becomes
  // a relative value of 0.5.
  incomePerMinute2.clear();
  for (float perMinute : incomePerMinute) incomePerMinute2.emplace_back(perMinute / 300.0f);
}

namespace {
// Shared by all restaurants and read in Initialize, so a later change does not affect progress
// already set up.
bool insideAuthoringTool = false;
}  // namespace

void CommonLevelStats::SetInsideAuthoringTool(bool inside) { insideAuthoringTool = inside; }

void CommonLevelStats::Initialize() {
  // Uses the rows and the modifier as they stand, so statsData has to be filled before this call.
  for (Reward& r : statsData.incomePerMinute2) r.Init(statsData.rewardModifier);
  if (useFakeData && insideAuthoringTool) {
    // Starting from defaults means that the other fields ignore fakedData: firstOpen is true, the
    // level 0 and the title empty.
    savedData = CommonLevelSavedData{};
    savedData.experience = fakedData.experience;
    savedData.tutorialStepIndex = fakedData.tutorialStepIndex;
    savedData.idleIncomeMultiplierLevel = fakedData.idleIncomeMultiplierLevel;
    return;
  }
  savedData = LoadData();
}

void CommonLevelStats::SetExperience(int32_t experience, int32_t level, std::string title) {
  // The level and title are stored as passed, so the caller must keep them in step with the
  // experience.
  savedData.experience = experience;
  savedData.level = level;
  savedData.title = std::move(title);
  SaveData();
}

void CommonLevelStats::SetTutorialStepIndex(int32_t index) {
  savedData.tutorialStepIndex = index;
  SaveData();
}

void CommonLevelStats::SetFirstOpen(bool firstOpen) {
  savedData.firstOpen = firstOpen;
  SaveData();
}

void CommonLevelStats::UpgradeIdleIncome() {
  // The sum is made in double because adding 1 to an int32_t of 2147483647 would overflow.
  savedData.idleIncomeMultiplierLevel = SaturateToInt32(static_cast<double>(savedData.idleIncomeMultiplierLevel) + 1);
  SaveData();
}

float CommonLevelStats::GetMult(int32_t x) const {
  // Level 0 gives 1, and a modifier of 1.1 at level 2 gives about 1.21.
  return std::pow(static_cast<float>(statsData.idleIncomeMultiplierModifier), static_cast<float>(x));
}

float CommonLevelStats::GetIdleIncomeMultiplier() const {
  const float m = GetMult(savedData.idleIncomeMultiplierLevel);
  // With the default values level 41 gives about 49.8, and level 42, at about 54.8, is held at 50.
  // A NaN fails the comparison and also yields the maximum.
  return statsData.idleIncomeMultiplierMax > m ? m : static_cast<float>(statsData.idleIncomeMultiplierMax);
}

int64_t CommonLevelStats::GetIdleIncomeUpgradePrice() const {
  const int64_t price = SaturateToInt64(statsData.idleIncomePriceBase *
                                        static_cast<double>(GetMult(savedData.idleIncomeMultiplierLevel)));
  // Integer division rounds down to a multiple of ten: at level 3 the defaults give about 665.5,
  // so the price is 660. It uses the uncapped growth and keeps rising after the multiplier has
  // reached its maximum.
  return price / 10 * 10;
}

std::optional<CommonLevelSavedData> CommonLevelStats::LoadLegacy() {
  const DataHandler* d = DataHandler::Instance();
  if (!d || !d->Has(DataType::Experience, DataFormatType::Int)) return std::nullopt;
  const int32_t experience = d->GetInt(DataType::Experience);
  // Without positive experience there is no old progress to take over, even if a tutorial step is
  // stored.
  if (experience <= 0) return std::nullopt;
  CommonLevelSavedData legacy;
  legacy.experience = experience;
  if (d->Has(DataType::TutorialStepIndex, DataFormatType::Int))
    legacy.tutorialStepIndex = d->GetInt(DataType::TutorialStepIndex);
  return legacy;
}

std::string CommonLevelStats::SerializeData() {
  // These keys must match the ones DeSerializeData reads, or a field falls back to its default on
  // loading.
  Json j;
  j["firstOpen"] = savedData.firstOpen;
  j["level"] = savedData.level;
  j["title"] = savedData.title;
  j["experience"] = savedData.experience;
  j["tutorialStepIndex"] = savedData.tutorialStepIndex;
  j["idleIncomeMultiplierLevel"] = savedData.idleIncomeMultiplierLevel;
  return j.dump();
}

CommonLevelSavedData CommonLevelStats::DeSerializeData(const std::string* text) {
  CommonLevelSavedData d;
  const std::optional<Json> j = ReadObject(text);
  if (!j) {
    // A null text just means that there is no record, so the defaults are returned without a
    // warning.
    if (text) LogWarning("CommonLevelStats {}: the saved record is unreadable; it starts again", saveDataId);
    return d;
  }
  // Each field on its own, so that one bad value does not cost the others.
  ReadBool(*j, "firstOpen", d.firstOpen);
  ReadInt(*j, "level", d.level);
  ReadString(*j, "title", d.title);
  ReadInt(*j, "experience", d.experience);
  ReadInt(*j, "tutorialStepIndex", d.tutorialStepIndex);
  ReadInt(*j, "idleIncomeMultiplierLevel", d.idleIncomeMultiplierLevel);
  return d;
}

CommonLevelStatsData CommonLevelStats::ParseData(const std::string& text, const std::string& fileName) {
  // With exceptions off, bad syntax gives a discarded value, which the object check below rejects
  // along with arrays and plain values.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  CommonLevelStatsData d;
  try {
    // An absent key keeps the default of the struct, while a value of the wrong type throws and is
    // reported with the file name.
    if (j.contains("priceModifier")) d.priceModifier = j.at("priceModifier").get<double>();
    if (j.contains("rewardModifier")) d.rewardModifier = j.at("rewardModifier").get<double>();
    if (j.contains("idleIncomeMultiplierModifier"))
      d.idleIncomeMultiplierModifier = j.at("idleIncomeMultiplierModifier").get<double>();
    if (j.contains("idleIncomePriceBase")) d.idleIncomePriceBase = j.at("idleIncomePriceBase").get<double>();
    if (j.contains("idleIncomeMultiplierMax"))
      d.idleIncomeMultiplierMax = j.at("idleIncomeMultiplierMax").get<double>();
    if (j.contains("lastRestaurantInGame")) d.lastRestaurantInGame = j.at("lastRestaurantInGame").get<bool>();
    if (j.contains("incomePerMinute")) d.incomePerMinute = j.at("incomePerMinute").get<std::vector<float>>();
    if (j.contains("incomePerMinute2"))
      for (const Json& r : j.at("incomePerMinute2")) {
        Reward reward;
        reward.relativeValue = r.value("relativeValue", 0.0f);
        reward.value = r.value("value", int64_t{0});
        // The game's measure of income is made of these rows; a row in units of that income would be circular.
        if (r.value("incomeValue", 0) != 0)
          throw std::runtime_error("\"incomePerMinute2\" rows are absolute or relative amounts, not \"incomeValue\"");
        d.incomePerMinute2.push_back(reward);
      }
  } catch (const std::exception& e) {
    throw std::runtime_error(fileName + ": " + e.what());
  }
  return d;
}

void CommonLevelStats::ParseFakeData(const std::string& text, const std::string& fileName) {
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  try {
    useFakeData = j.value("useFakeData", false);
    // Without this key the present fakedData stays, but inside the object a missing key sets its
    // field to 0.
    if (!j.contains("fakedData")) return;
    const Json& f = j.at("fakedData");
    fakedData.experience = f.value("experience", 0);
    fakedData.tutorialStepIndex = f.value("tutorialStepIndex", 0);
    fakedData.idleIncomeMultiplierLevel = f.value("idleIncomeMultiplierLevel", 0);
  } catch (const std::exception& e) {
    throw std::runtime_error(fileName + ": fakedData: " + e.what());
  }
}

}  // namespace ps
