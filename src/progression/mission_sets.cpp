/*
 * Turns the text of a balance file into a MissionSets or throws at the first error found. Parse
 * goes through the top-level keys; sets pass down through ReadSets and ReadMission to ReadKind and
 * ReadReward, with a path that grows on the way and ends up in the message. Since Fail never
 * returns, the code after a check can rely on what was checked.
 */
#include "progression/mission_sets.h"

#include <optional>
#include <stdexcept>

#include "engine/files/assets.h"
#include "framework/serializable_json.h"

namespace ps {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Names must match exactly, including case. The signature is the one ReadEnum and ReadWords take
// as fromName.
std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  for (int32_t i = 0; i < kItemTypeCount; ++i)
    if (name == ItemTypeName(static_cast<ItemType>(i))) return static_cast<ItemType>(i);
  return std::nullopt;
}

template <class E>
E ReadEnum(const Json& j, const char* key, const std::string& where, std::optional<E> (*fromName)(std::string_view)) {
  // The key must be present: callers test for it first, so that a missing key gets their own
  // message.
  if (!j.at(key).is_string()) Fail(where, std::string("\"") + key + "\" must be a name");
  const std::string name = j.at(key).get<std::string>();
  const std::optional<E> value = fromName(name);
  if (!value) Fail(where, std::string("\"") + key + "\" has no value \"" + name + "\"");
  return *value;
}

// Both limits are included. A number written as 10.0 is refused, because the parser treats it as
// floating point, not as an integer.
int64_t ReadWhole(const Json& j, const char* key, const std::string& where, int64_t minimum, int64_t maximum) {
  if (!j.at(key).is_number_integer() || j.at(key).get<int64_t>() < minimum || j.at(key).get<int64_t>() > maximum)
    Fail(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(minimum));
  return j.at(key).get<int64_t>();
}

// The upper limit makes the narrowing lossless.
int32_t ReadCount(const Json& j, const char* key, const std::string& where, int32_t minimum) {
  return static_cast<int32_t>(ReadWhole(j, key, where, minimum, INT32_MAX));
}

// The kind of a mission: its type, and its target and item where the type names them.
void ReadKind(const Json& j, const std::string& where, MissionItemBase& kind) {
  if (!j.is_object() || !j.contains("type")) Fail(where, "needs a \"type\"");
  // The type comes first because UseTargetType and UseItemType depend on it, and the target comes
  // before the item because it can decide whether an item is needed. A target or item that the
  // type doesn't need is still checked and stored when given.
  kind.missionType = ReadEnum<MissionType>(j, "type", where, MissionTypeFromName);
  if (j.contains("target"))
    kind.missionTargetType = ReadEnum<MissionTargetType>(j, "target", where, MissionTargetTypeFromName);
  else if (kind.UseTargetType())
    Fail(where, "a " + std::string(MissionTypeName(kind.missionType)) + " mission needs a \"target\"");
  if (j.contains("item"))
    kind.itemType = ReadEnum<ItemType>(j, "item", where, ItemTypeFromName);
  else if (kind.UseItemType())
    Fail(where, "needs an \"item\"");
}

Reward ReadReward(const Json& j, const std::string& where) {
  Reward reward;
  // Counts the forms of reward given, of which exactly one is allowed: "reward" together with
  // "rewardValue" makes 2 and fails, just as none at all does.
  int found = 0;
  if (j.contains("reward")) {
    if (!j.at("reward").is_number() || j.at("reward").get<double>() <= 0) Fail(where, "\"reward\" must be above 0");
    reward.relativeValue = j.at("reward").get<float>();
    ++found;
  }
  if (j.contains("incomeReward")) {
    reward.incomeValue = ReadCount(j, "incomeReward", where, 1);
    ++found;
  }
  if (j.contains("rewardValue")) {
    if (!j.at("rewardValue").is_number_integer() || j.at("rewardValue").get<int64_t>() <= 0)
      Fail(where, "\"rewardValue\" must be a whole number above 0");
    reward.value = j.at("rewardValue").get<int64_t>();
    ++found;
  }
  if (found != 1) Fail(where, "needs one of \"reward\", \"incomeReward\" and \"rewardValue\"");
  return reward;
}

MissionItem ReadMission(const Json& j, const std::string& where) {
  MissionItem item;
  ReadKind(j, where, item);
  // Valid only once ReadKind has filled in the kind. A mission takes either an amount from 1 or a
  // level from 0; the key of the other sort is not read.
  if (item.UseAmount()) {
    if (!j.contains("amount")) Fail(where, "needs an \"amount\"");
    item.amount = ReadWhole(j, "amount", where, 1, INT64_MAX);
  } else {
    if (!j.contains("toLevel")) Fail(where, "needs a \"toLevel\"");
    item.toLevel = ReadCount(j, "toLevel", where, 0);
  }
  item.rewardValue2 = ReadReward(j, where);
  return item;
}

std::vector<MissionItemsSO> ReadSets(const Json& j, const char* key, const std::string& fileName) {
  std::vector<MissionItemsSO> sets;
  // A missing key is no error here; Parse itself insists on the fixed sets.
  if (!j.contains(key)) return sets;
  if (!j.at(key).is_array()) Fail(fileName, std::string("\"") + key + "\" must be an array");
  for (size_t i = 0; i < j.at(key).size(); ++i) {
    const Json& set = j.at(key)[i];
    // Gives places such as "fixed[1].missions[0]" after the file name, counted from 0.
    const std::string where = fileName + ": " + key + "[" + std::to_string(i) + "]";
    // An empty list is refused because MissionManager treats a day without trackers as one that
    // still needs a set.
    if (!set.is_object() || !set.contains("missions") || !set.at("missions").is_array() || set.at("missions").empty())
      Fail(where, "needs a list of \"missions\"");
    MissionItemsSO so;
    if (set.contains("levelNeeded")) so.levelNeeded = ReadCount(set, "levelNeeded", where, 0);
    for (size_t m = 0; m < set.at("missions").size(); ++m)
      so.items.push_back(ReadMission(set.at("missions")[m], where + ".missions[" + std::to_string(m) + "]"));
    // File order is kept, and it counts: MissionManager prefers the earlier of two fixed sets with
    // equal levels and falls back to the first one.
    sets.push_back(std::move(so));
  }
  return sets;
}

// A table of words keyed by enumeration names.
template <class Record, class E>
std::vector<Record> ReadWords(const Json& j, const char* key, const std::string& fileName,
                              std::optional<E> (*fromName)(std::string_view)) {
  std::vector<Record> words;
  if (!j.contains(key)) return words;
  if (!j.at(key).is_object()) Fail(fileName, std::string("\"") + key + "\" must be an object");
  for (const auto& [name, text] : j.at(key).items()) {
    const std::string where = fileName + ": " + key + "." + name;
    const std::optional<E> value = fromName(name);
    if (!value) Fail(where, "no such value");
    if (!text.is_string()) Fail(where, "must be a text");
    // Record must be an aggregate of the enumeration value followed by its text, in that order.
    words.push_back(Record{*value, text.get<std::string>()});
  }
  return words;
}

}  // namespace

MissionSets MissionSets::Parse(const std::string& text, const std::string& fileName) {
  // Malformed text gives a discarded value instead of an exception, so it fails the object check
  // below with the file's name.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) Fail(fileName, "expected a JSON object");
  MissionSets sets;
  if (j.contains("firstLevelForMissions"))
    sets.firstLevelForMissions = ReadCount(j, "firstLevelForMissions", fileName, 0);
  sets.missionTypeStrings = ReadWords<MissionTypeString, MissionType>(j, "verbs", fileName, MissionTypeFromName);
  sets.missionTargetStrings =
      ReadWords<MissionTargetString, MissionTargetType>(j, "targets", fileName, MissionTargetTypeFromName);
  sets.missionItemTypeStrings = ReadWords<MissionItemTypeString, ItemType>(j, "items", fileName, ItemTypeFromName);
  if (j.contains("persisting")) {
    if (!j.at("persisting").is_array()) Fail(fileName, "\"persisting\" must be an array");
    for (size_t i = 0; i < j.at("persisting").size(); ++i) {
      MissionTracker tracker;
      // Only the kind is read, since these trackers just count: the value starts at 0 and no
      // amount or reward is expected.
      ReadKind(j.at("persisting")[i], fileName + ": persisting[" + std::to_string(i) + "]", tracker.missionItem);
      sets.persistingTrackers.push_back(tracker);
    }
  }
  sets.firstDailyMissions = ReadSets(j, "fixed", fileName);
  sets.randomDailyMissions = ReadSets(j, "random", fileName);
  // Checked after reading, so a missing "fixed" and an empty array fail alike. An empty "random"
  // is accepted, as the first fixed set can stand in for the pool.
  if (sets.firstDailyMissions.empty()) Fail(fileName, "needs at least one set in \"fixed\"");
  return sets;
}

MissionSets MissionSets::Load(const World& world, const std::string& file) {
  // The asset's path doubles as the file name in error messages.
  return Parse(RequireAssetText(world, file), file);
}

}  // namespace ps
