/*
 * Carries the day's missions from loading through play to saving. Start subscribes to the hub and,
 * after a delay, runs Restore, which reads the saved trackers, merges in the persisting counts,
 * lets AssignMissionItemsSO keep or replace the set and starts the loop that watches the day's
 * timer. Reports from the game go through Apply, which changes both lists, updates the screen and
 * saves. The loaded flag ties these paths together: reports count before Restore too, but no
 * trackers are written until it is set.
 */
#include "progression/mission_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "floor/experience_manager.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"
#include "framework/util.h"
#include "progression/mission_ui.h"

namespace ps {

namespace {
// The walk ends at the first match, so a later tracker that also fits stays as it was. The pointer
// handed back leads into the vector and holds only until that vector is resized or replaced;
// without a match it keeps what the caller put there.
void ChangeFirst(std::vector<MissionTracker>& trackers, const std::function<bool(const MissionItem&)>& match,
                 const std::function<void(int64_t&)>& change, MissionTracker** changed) {
  for (MissionTracker& t : trackers)
    if (match(t.missionItem)) {
      change(t.currentValue);
      if (changed) *changed = &t;
      return;
    }
}

void AddOne(int64_t& v) { v = SaturatingAdd(v, 1); }

// a - b, held at the ends of the range.
int64_t Difference(int64_t a, int64_t b) {
  int64_t d = 0;
  // The sign of b tells which end was passed: INT64_MAX - (-1) gives INT64_MAX, INT64_MIN - 1
  // gives INT64_MIN.
  if (__builtin_sub_overflow(a, b, &d)) return b < 0 ? INT64_MAX : INT64_MIN;
  return d;
}

// ---------------------------------------------------------------- the saved record

Json RewardToJson(const Reward& r) {
  return Json{{"relativeValue", r.relativeValue}, {"incomeValue", r.incomeValue}, {"value", r.value}};
}

// The keys must match those TrackerFromJson asks for; renaming a required one would make it refuse
// records already stored.
Json TrackerToJson(const MissionTracker& t) {
  const MissionItem& m = t.missionItem;
  Json item;
  // Enumerations are stored as numbers, so renumbering their values would change what existing
  // records mean.
  item["missionType"] = static_cast<int32_t>(m.missionType);
  item["missionTargetType"] = static_cast<int32_t>(m.missionTargetType);
  item["itemType"] = static_cast<int32_t>(m.itemType);
  item["amount"] = m.amount;
  item["toLevel"] = m.toLevel;
  item["rewardValue2"] = RewardToJson(m.rewardValue2);
  Json out;
  out["collected"] = t.collected;
  out["missionItem"] = std::move(item);
  out["currentValue"] = t.currentValue;
  return out;
}

bool ReadEnumField(const Json& j, const char* key, int32_t count, int32_t& out) {
  if (!j.contains(key) || !j.at(key).is_number_integer()) return false;
  // Compared as 64 bits before narrowing, so a large number can't wrap into the range. With a
  // count of 5, 0 to 4 pass while -1 and 5 are refused.
  const int64_t v = j.at(key).get<int64_t>();
  if (v < 0 || v >= count) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// A tracker of the saved record; nothing when any field is missing or out of range.
std::optional<MissionTracker> TrackerFromJson(const Json& j) {
  if (!j.is_object() || !j.contains("collected") || !j.at("collected").is_boolean() || !j.contains("missionItem") ||
      !j.at("missionItem").is_object() || !j.contains("currentValue") || !j.at("currentValue").is_number_integer())
    return std::nullopt;
  const Json& item = j.at("missionItem");
  int32_t type = 0, target = 0, itemType = 0;
  if (!ReadEnumField(item, "missionType", kMissionTypeCount, type) ||
      !ReadEnumField(item, "missionTargetType", kMissionTargetTypeCount, target) ||
      !ReadEnumField(item, "itemType", kItemTypeCount, itemType) || !item.contains("rewardValue2") ||
      !item.at("rewardValue2").is_object())
    return std::nullopt;
  MissionTracker t;
  t.collected = j.at("collected").get<bool>();
  t.currentValue = j.at("currentValue").get<int64_t>();
  MissionItem& m = t.missionItem;
  m.missionType = static_cast<MissionType>(type);
  m.missionTargetType = static_cast<MissionTargetType>(target);
  m.itemType = static_cast<ItemType>(itemType);
  if (!ReadLong(item, "amount", m.amount) || !ReadInt(item, "toLevel", m.toLevel)) return std::nullopt;
  const Json& reward = item.at("rewardValue2");
  // The parts of the reward are optional: one that can't be read does not refuse the tracker,
  // unlike the fields above.
  if (reward.contains("relativeValue") && reward.at("relativeValue").is_number())
    m.rewardValue2.relativeValue = reward.at("relativeValue").get<float>();
  ReadInt(reward, "incomeValue", m.rewardValue2.incomeValue);
  ReadLong(reward, "value", m.rewardValue2.value);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void MissionManager::Start() {
  Hub::on(HubEvent::MoneyChange, HubListener(this, &MissionManager::OnMoneyChange));
  Hub::on(HubEvent::SaveData, HubListener(this, &MissionManager::OnSaveData));
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &MissionManager::OnLevelUpStart));
  subscribed_ = true;
  // The Ref is asked again after the wait, so a manager that is gone by then is not restored.
  StartRoutine(Util::Schedule(kRestoreDelay, [self = Ref<MissionManager>(this)] {
    if (MissionManager* m = self.Get()) m->Restore();
  }));
  // While the list is still empty, before Restore, only the player's level can open the screen.
  StartRoutine(TryShowMissions());
}

void MissionManager::OnDestroy() {
  // Without a completed Start there are no listeners to take off. Each pair below mirrors one in
  // Start.
  if (!subscribed_) return;
  Hub::off(HubEvent::MoneyChange, HubListener(this, &MissionManager::OnMoneyChange));
  Hub::off(HubEvent::SaveData, HubListener(this, &MissionManager::OnSaveData));
  Hub::off(HubEvent::LevelUpStart, HubListener(this, &MissionManager::OnLevelUpStart));
}

// The restaurant's type is part of the key, so missions are stored per type. TimerId builds its
// key by the same rule, which keeps missions and countdown paired.
std::string MissionManager::SaveId() const {
  const GameHandler* game = GameHandler::Instance();
  return kSavePrefix + std::string(RestaurantTypeName(game ? game->GetRestaurantType() : RestaurantType::Tutorial));
}

std::string MissionManager::TimerId() const {
  const GameHandler* game = GameHandler::Instance();
  return kTimerPrefix + std::string(RestaurantTypeName(game ? game->GetRestaurantType() : RestaurantType::Tutorial));
}

// The order matters: SaveTrackers does nothing until loaded is set, counts reported since the
// start are merged before the day is checked, and the timer exists before its loop starts.
void MissionManager::Restore() {
  loaded = true;
  if (ReadSavedTrackers()) CopyFromPersistingTrackers();
  AssignMissionItemsSO();
  StartRoutine(HandleDailyTimer());
  ShowTrackersOnScreen();
  SaveTrackers();
}

// Returns true only when at least one mission was read; a valid but empty record gives false too.
// A damaged record leaves missionTrackers untouched.
bool MissionManager::ReadSavedTrackers() {
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(SaveId()) : nullptr;
  if (!text) return false;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // counts as unreadable.
  const Json j = Json::parse(*text, nullptr, false);
  std::vector<MissionTracker> read;
  const bool readable = j.is_object() && j.contains("values") && j.at("values").is_array();
  for (const Json& entry : readable ? j.at("values") : Json::array()) {
    std::optional<MissionTracker> tracker = TrackerFromJson(entry);
    if (!tracker) {
      // One bad entry drops them all: if the second of three fails, the first is cleared as well,
      // and an empty result beside a non-empty list marks the damage below.
      read.clear();
      break;
    }
    read.push_back(*tracker);
  }
  // A damaged record counts as none: the day's missions are chosen again rather than half restored.
  if (!readable || (read.empty() && !j.at("values").empty())) {
    LogWarning("MissionManager: the saved missions are unreadable; new ones are chosen");
    return false;
  }
  missionTrackers = std::move(read);
  for (MissionTracker& t : missionTrackers) t.missionItem.rewardValue2.Init();
  return !missionTrackers.empty();
}

void MissionManager::ShowTrackersOnScreen() const {
  MissionUI* screen = MissionUI::Instance();
  if (!screen) return;
  screen->SetMissionTrackers(missionTrackers);
  for (const MissionTracker& t : missionTrackers) screen->UpdateMissionTracker(t);
}

void MissionManager::SaveTrackers() {
  // Before Restore the list does not hold the saved missions, and writing it would overwrite them.
  if (!loaded) return;
  GameSaver* saver = GameSaver::Instance();
  if (!saver) return;
  Json values = Json::array();
  for (const MissionTracker& t : missionTrackers) values.push_back(TrackerToJson(t));
  Json out;
  out["values"] = std::move(values);
  saver->SetData(SaveId(), out.dump());
}

void MissionManager::OnSaveData() {
  if (!loaded) return;
  SaveTrackers();
  if (dailyTimer) dailyTimer->Save();
}

// ---------------------------------------------------------------- the day

int64_t MissionManager::LocalSecondsOfDay() const {
  const WallClock& clock = world().clock();
  const int64_t offset = clock.localOffsetSeconds ? clock.localOffsetSeconds() : 0;
  const int64_t local = SaturatingAdd(Util::GetTimeInSeconds(world()), offset);
  // The remainder of a negative number is not positive, so a day is added and the remainder taken
  // again: -3600 becomes 82800, which is 23:00.
  return ((local % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

void MissionManager::AssignMissionItemsSO() {
  const int64_t secondsToday = LocalSecondsOfDay();
  if (!dailyTimer) {
    dailyTimer.emplace(world(), TimerId(), true);
    // At 18:00 secondsToday is 64800, which leaves 21600 of the 86400 seconds on a new timer. An
    // existing timer is not moved, as it is already aligned.
    dailyTimer->SetCountdown(kDaySeconds);
    // A first day ends at the next local midnight, not a whole day later.
    if (!dailyTimer->IsExisting()) dailyTimer->MoveTime(secondsToday);
  }
  const bool dayOver = dailyTimer->IsCountdownFinished();
  // An empty list goes on to a new choice even in mid-day, without touching the running countdown.
  if (!missionTrackers.empty() && !dayOver) return;
  if (dayOver) {
    // A restarted countdown is shifted like that of a first day, so a day begun early through
    // ResetDailyQuests still ends at the coming midnight.
    dailyTimer->ResetAndResume();
    dailyTimer->MoveTime(secondsToday);
  }
  const MissionItemsSO* set = ChooseMissionSO();
  if (!set) {
    missionTrackers.clear();
    return;
  }
  CreateNewTrackers(*set);
  // New trackers start at 0; this gives them what the scene has already reported.
  CopyFromPersistingTrackers();
}

int32_t MissionManager::PlayerLevel() const {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}

// The fixed set with the highest levelNeeded within reach wins, as long as some fixed set lies at
// or above the level. With sets at 0, 1 and 4, level 2 gets the one for 1, while level 5 goes to
// the pool. On equal levels the first wins. The result points into the scene's vectors, which must
// not change while it is in use.
const MissionItemsSO* MissionManager::ChooseMissionSO() {
  const int32_t level = PlayerLevel();
  // Lies below level 0, so without fixed sets the choice goes straight to the pool.
  int32_t highestFixed = -1;
  for (const MissionItemsSO& set : firstDailyMissions) highestFixed = std::max(highestFixed, set.levelNeeded);
  if (highestFixed >= level) {
    const MissionItemsSO* best = nullptr;
    for (const MissionItemsSO& set : firstDailyMissions)
      if (set.levelNeeded <= level && (!best || set.levelNeeded > best->levelNeeded)) best = &set;
    if (best) return best;
  }
  std::vector<const MissionItemsSO*> pool;
  for (const MissionItemsSO& set : randomDailyMissions)
    if (set.levelNeeded <= level) pool.push_back(&set);
  if (!pool.empty()) return pool[static_cast<size_t>(world().random().Range(0, static_cast<int>(pool.size())))];
  LogError("No mission found for level {}", level);
  if (firstDailyMissions.empty()) return nullptr;  // a restaurant without sets has no missions
  // As a last resort the first fixed set serves, whatever level it asks for.
  return &firstDailyMissions.front();
}

void MissionManager::CreateNewTrackers(const MissionItemsSO& set) {
  missionTrackers.clear();
  for (const MissionItem& item : set.items) {
    MissionTracker t;
    t.missionItem = item;
    t.missionItem.rewardValue2.Init();
    if (t.missionItem.UseToLevel()) t.missionItem.amount = 1;
    missionTrackers.push_back(t);
  }
}

// The persisting count replaces the current one instead of being added: a restored 3 with 5
// reported since the start becomes 5, not 8. Missions without a persisting tracker of their kind
// keep their value.
void MissionManager::CopyFromPersistingTrackers() {
  for (MissionTracker& current : missionTrackers)
    for (const MissionTracker& persisting : persistingTrackers)
      if (current.missionItem.SameKind(persisting.missionItem)) {
        current.currentValue = persisting.currentValue;
        break;
      }
}

// An empty list also gives true, so a level-up without missions can bring a new set.
bool MissionManager::AllCurrentMissionsCompleted() const {
  return std::all_of(missionTrackers.begin(), missionTrackers.end(),
                     [](const MissionTracker& t) { return t.IsCompleted(); });
}

void MissionManager::ResetDailyQuests() {
  // Moving the timer by a whole day finishes the countdown; otherwise AssignMissionItemsSO would
  // keep the running missions.
  if (dailyTimer) dailyTimer->MoveTime(kDaySeconds);
  SetNewMissions();
}

void MissionManager::SetNewMissions() {
  AssignMissionItemsSO();
  ShowTrackersOnScreen();
  SaveTrackers();
}

Routine MissionManager::HandleDailyTimer() {
  while (true) {
    // Handled before the refresh below, so the screen gets the new day's remaining time rather
    // than the finished countdown.
    if (dailyTimer && dailyTimer->IsCountdownFinished()) SetNewMissions();
    if (MissionUI* screen = MissionUI::Instance(); screen && dailyTimer)
      screen->RefreshDailyTimer(dailyTimer->GetCountdownRemaining());
    co_await Seconds(kPollSeconds);
  }
}

// Polls until the condition first holds, then ends. A complete mission is enough even below
// firstLevelForMissions.
Routine MissionManager::TryShowMissions() {
  while (true) {
    const bool anyComplete = std::any_of(missionTrackers.begin(), missionTrackers.end(),
                                         [](const MissionTracker& t) { return t.IsCompleted(); });
    if (anyComplete || PlayerLevel() >= firstLevelForMissions) {
      if (MissionUI* screen = MissionUI::Instance()) screen->ShowMissions();
      co_return;
    }
    co_await Seconds(kPollSeconds);
  }
}

// Finished missions are replaced early only if a fixed set asks for exactly this level. With sets
// at 0, 1 and 4, level 4 brings new missions at once, while level 3 leaves the finished ones until
// the day ends.
void MissionManager::OnLevelUpStart() {
  if (!AllCurrentMissionsCompleted()) return;
  const int32_t level = PlayerLevel();
  for (const MissionItemsSO& set : firstDailyMissions)
    if (set.levelNeeded == level) {
      ResetDailyQuests();
      return;
    }
}

void MissionManager::OnMoneyChange(const HubPayload& payload) {
  const auto total = PayloadAs<int64_t>(payload);
  // A negative value means no total is known yet. The first notice only sets the base, so money
  // already owned is not counted as earned.
  if (lastMoney_ >= 0) {
    // Going from 500 to 420 reports 80 spent, then from 420 to 450 reports 30 earned. An unchanged
    // total is reported as 0 spent.
    if (lastMoney_ >= total)
      AddSessionEvent(MissionType::SpendMoney, Difference(lastMoney_, total));
    else
      AddSessionEvent(MissionType::GetMoney, Difference(total, lastMoney_));
  }
  lastMoney_ = total;
}

// ---------------------------------------------------------------- texts

std::string MissionManager::GetVerb(const MissionItem& item) const {
  for (const MissionTypeString& s : missionTypeStrings)
    if (s.missionType == item.missionType) {
      // An empty text falls back to the type's name; the search ends at the first record either
      // way.
      if (!s.missionTypeString.empty()) return s.missionTypeString;
      break;
    }
  return MissionTypeName(item.missionType);
}

std::string MissionManager::GetTarget(const MissionItem& item) const {
  const auto targetText = [&] {
    for (const MissionTargetString& s : missionTargetStrings)
      if (s.missionTargetType == item.missionTargetType) return s.missionTargetTypeString;
    // Both returns of the lambda must deduce the same type, hence the explicit string.
    return std::string(MissionTargetTypeName(item.missionTargetType));
  };
  if (item.UseItemType()) {
    std::string itemText = ItemTypeName(item.itemType);
    for (const MissionItemTypeString& s : missionItemTypeStrings)
      if (s.itemType == item.itemType) {
        itemText = s.itemTypeString;
        break;
      }
    return item.UseTargetType() ? targetText() + " " + itemText : itemText;
  }
  if (item.IsMoneyMission()) return "Money";
  if (item.UseTargetType()) return targetText();
  return {};
}

// ---------------------------------------------------------------- reports

void MissionManager::Apply(const Match& match, const Change& change) {
  // Set only by the day's list: a match among the persisting trackers alone neither updates the
  // screen nor saves, since they are not part of the record. They do change before Restore, which
  // keeps early reports for CopyFromPersistingTrackers.
  MissionTracker* changed = nullptr;
  ChangeFirst(missionTrackers, match, change, &changed);
  ChangeFirst(persistingTrackers, match, change, nullptr);
  if (!changed) return;
  if (MissionUI* screen = MissionUI::Instance()) screen->UpdateMissionTracker(*changed);
  SaveTrackers();
}

// The item is not compared, so the first mission of this type and target counts, whichever item it
// names.
void MissionManager::AddEvent(MissionType type, MissionTargetType targetType) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.missionTargetType == targetType; }, AddOne);
}

void MissionManager::AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType) {
  Apply(
      [&](const MissionItem& m) {
        return m.missionType == type && m.missionTargetType == targetType && m.itemType == itemType;
      },
      AddOne);
}

// Keeps the highest level reported instead of adding: 3 followed by 2 stays 3, so repeating a
// report at every start changes nothing.
void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, int32_t newLevel) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.missionTargetType == targetType; },
        [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType,
                                       int32_t newLevel) {
  Apply(
      [&](const MissionItem& m) {
        return m.missionType == type && m.missionTargetType == targetType && m.itemType == itemType;
      },
      [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddEventWithLevel(MissionType type, int32_t newLevel) {
  Apply([&](const MissionItem& m) { return m.missionType == type; },
        [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddSessionEvent(MissionType type, ItemType itemType) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.itemType == itemType; }, AddOne);
}

// Matches by type alone, and the sum is held at the end of the range.
void MissionManager::AddSessionEvent(MissionType type, int64_t amount) {
  Apply([&](const MissionItem& m) { return m.missionType == type; },
        [amount](int64_t& v) { v = SaturatingAdd(v, amount); });
}

}  // namespace ps
