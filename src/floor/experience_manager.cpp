/*
 * Turns an experience total into a level, titles, icons and progress by searching an ascending
 * table, and decides when a level-up may happen. AddExperience settles how much of an amount
 * counts and, at a threshold, asks the focus handler for a turn. OnLevelUpFocus runs when that
 * turn comes and announces the level-up; LevelUpEnd gives the focus back. Awake has to fill the
 * table before Start or a lookup uses it.
 */
#include "floor/experience_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/serializable_json.h"
#include "progression/tutorial_event_manager.h"

namespace ps {

namespace {
constexpr float kLevelUpPause = 5.0f;  // seconds other delayable focuses wait after a level-up

// Null without a game handler or without stats; experience then reads as 0.
CommonLevelStats* LevelStats() {
  GameHandler* g = GameHandler::Instance();
  return g ? g->commonLevelStats.get() : nullptr;
}
}  // namespace

ExperienceDataSO ExperienceDataSO::Parse(const std::string& text, const std::string& fileName) {
  // Exceptions are off here, so malformed text yields a value that is not an object and ends in
  // the same error as a missing array.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("experienceData") || !j.at("experienceData").is_array())
    throw std::runtime_error(fileName + ": expected an object with an \"experienceData\" array");
  ExperienceDataSO so;
  const Json& rows = j.at("experienceData");
  for (size_t i = 0; i < rows.size(); ++i) {
    // Wraps the JSON library's errors with the file and the 0-based row: a missing title in the
    // third row is reported under experienceData[2].
    try {
      const Json& r = rows[i];
      ExperienceData d;
      // The two titles and experienceNeeded are required, as at() throws without them; the bonuses
      // fall back to 0. Rows keep the file's order, which GetLevel needs to be ascending.
      d.mainTitle = r.at("mainTitle").get<std::string>();
      d.title = r.at("title").get<std::string>();
      d.experienceNeeded = r.at("experienceNeeded").get<int32_t>();
      d.bonusCash = r.value("bonusCash", 0);
      if (r.contains("bonusCash2")) {
        const Json& b = r.at("bonusCash2");
        d.bonusCash2.relativeValue = b.value("relativeValue", 0.0f);
        d.bonusCash2.incomeValue = b.value("incomeValue", 0);
        d.bonusCash2.value = b.value("value", int64_t{0});
      }
      so.experienceData.push_back(std::move(d));
    } catch (const std::exception& e) {
      throw std::runtime_error(fileName + ": experienceData[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return so;
}

void ExperienceManager::Awake() {
  RegisterInstance();
  if (experienceDataSO) experienceData = experienceDataSO->experienceData;
  // The rows were copied from the asset above, so Init changes this manager's rows and not the
  // asset's. Without an asset, rows already in experienceData are used.
  for (ExperienceData& row : experienceData) row.bonusCash2.Init();
}

void ExperienceManager::Start() {
  lastLevel_ = GetLevel();
  Hub::on(HubEvent::LevelUpEnd, {this, &ExperienceManager::OnLevelUpEnd});
}

// A level-up on screen can already have the next one queued behind it (experience still arriving while the screen
// is open): the one to release is the level-up that started, not the latest request, or the screen's focus would
// stay held and block every later focus of the scene.
void ExperienceManager::OnLevelUpEnd() {
  FocusHandler::ReleaseFocus(heldFocusId_);
  heldFocusId_ = -1;
}

int32_t ExperienceManager::GetExperience() const {
  const CommonLevelStats* stats = LevelStats();
  return stats ? stats->GetExperience() : 0;
}

// Level and title are worked out from the new total, so the stats receive three matching values.
// The event follows the write, and is sent even when there are no stats.
void ExperienceManager::SetExperience(int32_t experience) {
  if (CommonLevelStats* stats = LevelStats())
    stats->SetExperience(experience, GetLevel(experience), GetTitle(experience));
  Hub::emit(HubEvent::ExperienceChange, experience);
}

// The order of the branches decides what a crossing amount is worth. Take 90 experience, a next
// level at 100 and an amount of 30: an unfinished tutorial stores 99, a DelayLevelUp still running
// leaves 90, a request already waiting stores 100, and otherwise a level-up is requested and 120
// is stored.
void ExperienceManager::AddExperience(int32_t amount) {
  int32_t experience = GetExperience();
  const int32_t level = GetLevel(experience);
  if (lastLevel_ < 0) {
    LogError("lastLevel is less than 0");
    lastLevel_ = level;
  }
  // Experience saturates instead of wrapping.
  const int32_t sum = SaturateToInt32(static_cast<double>(experience) + amount);
  // The top level has no next threshold to look up, so experience simply accumulates.
  if (level >= GetMaxLevel()) {
    experience = sum;
  } else {
    const int32_t threshold = GetExperienceNeededForLevel(level + 1);
    const TutorialEventManager* tutorial = TutorialEventManager::Instance();
    if (sum < threshold) {
      experience = sum;
    } else if (tutorial && !tutorial->IsTutorialCompletedForLevel()) {
      // One short of the threshold, so the next positive amount tries the level-up again.
      experience = threshold - 1;
      Hub::emit(HubEvent::TutorialIncomplete);
    } else if (levelUpAfter_ > world().time().time) {
      // The amount is dropped while level-ups are held back.
    } else if (requestedToLevelUp_) {
      // Only one request may wait, so a further crossing stops at the threshold and the excess is
      // dropped.
      experience = threshold;
    } else if (FocusHandler* focus = FocusHandler::Instance()) {
      // Raised before the request because OnLevelUpFocus lowers it: set afterwards, a turn granted
      // at once would leave it raised.
      requestedToLevelUp_ = true;
      // Captured by value, since the experience may have moved on by the time the focus is
      // granted.
      const int32_t newLevel = level + 1;
      focus->RequestDelayableFocus(
          FocusHandler::HoldFocusUntilReleased([this, newLevel] { OnLevelUpFocus(newLevel); }, focusId_), kLevelUpPause,
          false, false, true);
      experience = sum;
    } else {
      // Without a focus handler the total still passes the threshold, but no LevelUpStart follows.
      experience = sum;
    }
  }
  SetExperience(experience);
}

void ExperienceManager::OnLevelUpFocus(int32_t newLevel) {
  // Only one request waits at a time, so the latest id is this level-up's.
  heldFocusId_ = focusId_;
  // Lowered before the event, so a LevelUpStart listener that adds experience can already queue
  // the next level-up.
  requestedToLevelUp_ = false;
  lastLevel_ = newLevel;
  if (DataHandler* d = DataHandler::Instance())
    d->SetData(DataType::GlobalLevel, SaturateToInt32(static_cast<double>(d->GetInt(DataType::GlobalLevel)) + 1));
  Hub::emit(HubEvent::LevelUpStart, newLevel);
}

// Each call replaces the previous end time, even with an earlier one: 10 seconds asked at time 50
// hold until 60, but 2 more asked at 55 end it at 57.
void ExperienceManager::DelayLevelUp(float duration) { levelUpAfter_ = world().time().time + duration; }

// Searches from the top for the first row already reached. With rows beginning at 0, 100 and 250,
// 120 gives level 1 and 250 gives level 2. An empty table, or a value below the first row, logs an
// error and gives 0.
int32_t ExperienceManager::GetLevel(int32_t experience) const {
  for (int32_t i = static_cast<int32_t>(experienceData.size()) - 1; i >= 0; --i)
    if (experienceData[static_cast<size_t>(i)].experienceNeeded <= experience) return i;
  LogError("Experience is not found: {}", experience);
  return 0;
}

// The bounds check behind the lookups: null outside the table. The pointer refers into
// experienceData and is valid only until that vector changes.
const ExperienceData* ExperienceManager::Row(int32_t level) const {
  if (level < 0 || static_cast<size_t>(level) >= experienceData.size()) return nullptr;
  return &experienceData[static_cast<size_t>(level)];
}

int32_t ExperienceManager::GetExperienceNeededForLevel(int32_t level) const {
  if (const ExperienceData* r = Row(level)) return r->experienceNeeded;
  LogError("Level is out of range: {}", level);
  return 0;
}

// The full width of the level, not what the player still lacks: with levels beginning at 100 and
// 250 it is 150 throughout level 1. The top level returns 0 before the row after it, which does
// not exist, is read.
int32_t ExperienceManager::GetExperienceToNextLevel(int32_t level) const {
  const ExperienceData* r = Row(level);
  if (!r) {
    LogError("Level is out of range: {}", level);
    return 0;
  }
  if (level == GetMaxLevel()) return 0;
  return Row(level + 1)->experienceNeeded - r->experienceNeeded;
}

// Share of the current level already covered: 130 between 100 and 250 gives 0.2. The top level
// counts as full, and so does an empty table, whose maximum is -1.
float ExperienceManager::GetProgressToNextLevel() const {
  const int32_t level = GetLevel();
  if (level >= GetMaxLevel()) return 1;
  const double from = GetExperienceNeededForLevel(level);
  const double to = GetExperienceNeededForLevel(level + 1);
  return static_cast<float>((GetExperience() - from) / (to - from));
}

int32_t ExperienceManager::GetGlobalLevel() const {
  const DataHandler* d = DataHandler::Instance();
  return d && d->Has(DataType::GlobalLevel, DataFormatType::Int) ? d->GetInt(DataType::GlobalLevel) : 0;
}

std::string ExperienceManager::GetTitle(int32_t experience) const {
  const ExperienceData* r = Row(GetLevel(experience));
  return r ? r->title : std::string{};
}

std::string ExperienceManager::GetMainTitle(int32_t experience) const {
  const ExperienceData* r = Row(GetLevel(experience));
  return r ? r->mainTitle : std::string{};
}

// Takes an experience total, not a level, and reads bonusCash2; bonusCash plays no part.
int64_t ExperienceManager::GetBonusCash(int32_t experience) const {
  const ExperienceData* r = Row(GetLevel(experience));
  return r ? static_cast<int64_t>(r->bonusCash2) : 0;
}

Texture ExperienceManager::GetIcon(int32_t level) const {
  const ExperienceData* r = Row(level);
  if (!r) {
    LogWarning("Level is out of range: {}", level);
    return defaultIcon;
  }
  return r->icon ? r->icon : defaultIcon;
}

// Walks down to the nearest level with an icon, where GetIcon goes straight to the default: with
// icons on rows 0 and 3 only, level 5 gets that of row 3.
Texture ExperienceManager::GetLastIcon(int32_t level) const {
  if (!Row(level)) {
    LogWarning("Level is out of range: {}", level);
    return defaultIcon;
  }
  for (int32_t i = level; i >= 0; --i)
    if (Row(i)->icon) return Row(i)->icon;
  return defaultIcon;
}

// Counts the later levels that share the main title and takes them from 3. It fits groups of
// three, whose levels give 1, 2 and 3; the first level of a group of four would give 0.
int32_t ExperienceManager::GetStarAmount() const {
  const int32_t level = GetLevel();
  const std::string main = GetMainTitle();
  int32_t after = 0;
  for (size_t i = static_cast<size_t>(level) + 1; i < experienceData.size(); ++i)
    if (experienceData[i].mainTitle == main) ++after;
  return 3 - after;
}

// Counts the groups passed before the current one, so the index is 0-based: for main titles A, A,
// B, B, a player in B gets 1.
int32_t ExperienceManager::GetMainTitleIndex() const {
  const std::string main = GetMainTitle();
  int32_t count = 0;
  std::string previous;
  for (const ExperienceData& row : experienceData) {
    if (row.mainTitle == main) return count;
    if (row.mainTitle != previous) {
      ++count;
      previous = row.mainTitle;
    }
  }
  LogError("Main title not found: {}", main);
  return 0;
}

// 0-based place within the main title's rows. If a title occurs twice in the group, the first
// place is returned.
int32_t ExperienceManager::GetTitleIndex() const {
  const std::string main = GetMainTitle();
  const std::string title = GetTitle();
  int32_t before = 0;
  for (const ExperienceData& row : experienceData) {
    if (row.mainTitle != main) continue;
    if (row.title == title) return before;
    ++before;
  }
  LogError("Title not found: {}", main);
  return 0;
}

// Finds the main title through the level's starting experience, then counts its first unbroken run
// only: A, A, A, B, A gives 3 for A.
int32_t ExperienceManager::GetTitleAmount(int32_t level) const {
  const std::string main = GetMainTitle(GetExperienceNeededForLevel(level));
  int32_t run = 0;
  for (const ExperienceData& row : experienceData) {
    if (row.mainTitle == main)
      ++run;
    else if (run > 0)
      return run;
  }
  if (run == 0) LogError("GetTitleAmount not found: {}", main);
  return run;
}

std::string ExperienceManager::ExportExperienceData() const {
  std::string text = "ExperienceData\nMainTitle;Title;ExperienceNeeded;BonusCash;\n";
  for (const ExperienceData& row : experienceData)
    text += row.mainTitle + ";" + row.title + ";" + std::to_string(row.experienceNeeded) + ";" +
            std::to_string(row.bonusCash) + ";\n";
  return text;
}

}  // namespace ps
