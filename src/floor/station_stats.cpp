/*
 * Converts the stations' saved records to and from JSON text, and reads the older two-item record
 * that LoadLegacy turns into a current one. One pair of helper templates serves the three record
 * types, which differ only in the worker count.
 */
#include "floor/station_stats.h"

#include "framework/serializable_json.h"

namespace ps {

namespace {

template <class Saved>
Json RecordJson(const Saved& s) {
  Json j;
  j["currentUpgradeLevel"] = s.currentUpgradeLevel;
  j["currentPrice"] = s.currentPrice;
  // Only the worker record has this field, so the test must be made at compile time for the other
  // types to build.
  if constexpr (std::is_same_v<Saved, WorkerConveyorSavedData>) j["workersUnlocked"] = s.workersUnlocked;
  return j;
}

template <class Saved>
Saved ParseRecord(const std::string* text) {
  Saved s;
  const std::optional<Json> j = ReadObject(text);
  // Without a readable object the record keeps its default values.
  if (!j) return s;
  ReadInt(*j, "currentUpgradeLevel", s.currentUpgradeLevel);
  ReadLong(*j, "currentPrice", s.currentPrice);
  if constexpr (std::is_same_v<Saved, WorkerConveyorSavedData>) ReadInt(*j, "workersUnlocked", s.workersUnlocked);
  return s;
}

}  // namespace

std::optional<PricedUpgradeSavedData> LoadLegacyUpgrade(const std::string& id) {
  const GameSaver* saver = GameSaver::Instance();
  const std::optional<Json> j = ReadObject(saver ? saver->GetData(id) : nullptr);
  if (!j || !j->contains("Item1") || !j->contains("Item2") || !j->at("Item1").is_number_integer() ||
      !j->at("Item2").is_number_integer())
    return std::nullopt;
  PricedUpgradeSavedData d;
  d.currentUpgradeLevel = SaturateToInt32(j->at("Item1").get<double>());
  d.currentPrice = SaturateToInt32(j->at("Item2").get<double>());
  return d;
}

template <class Saved, class Row>
std::string StationStats<Saved, Row>::SerializeData() {
  return RecordJson(this->savedData).dump();
}

template <class Saved, class Row>
Saved StationStats<Saved, Row>::DeSerializeData(const std::string* text) {
  return ParseRecord<Saved>(text);
}

// The member bodies above are visible only here, so a new pair of record and row types needs its
// own line or it will not link.
template class StationStats<ConveyorSourceSavedData, ConveyorSourceUpgradeData>;
template class StationStats<ConveyorTransformerSavedData, TransformerUpgradeData>;
template class StationStats<WorkerConveyorSavedData, TransformerUpgradeData>;

}  // namespace ps
