#pragma once
// Experience, levels and titles of the player in the current restaurant, and the level-up request. Experience
// lives in the restaurant's level stats; the count of all level-ups is the typed store's GlobalLevel.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "floor/price.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

struct ExperienceData {
  std::string mainTitle;         // shared by a group of consecutive levels
  std::string title;             // of this level within its main title
  int32_t experienceNeeded = 0;  // experience at which the level begins; ascending
  int32_t bonusCash = 0;         // plain number, for the export only
  Reward bonusCash2;             // paid at this level
  Texture icon;                  // may be empty
};

struct ExperienceDataSO {
  std::vector<ExperienceData> experienceData;
  // Reads a level table; errors name the file and the row.
  static ExperienceDataSO Parse(const std::string& text, const std::string& fileName);
};

class ExperienceManager : public SingletonBehavior<ExperienceManager> {
 public:
  std::shared_ptr<ExperienceDataSO> experienceDataSO;
  Texture defaultIcon;

  void Awake() override;
  void Start() override;

  void AddExperience(int32_t experience);
  void DelayLevelUp(float duration);

  int32_t GetExperience() const;
  int32_t GetLevel() const { return GetLevel(GetExperience()); }
  int32_t GetLevel(int32_t experience) const;
  int32_t GetExperienceNeededForLevel(int32_t level) const;
  int32_t GetExperienceLimit(int32_t level) const { return GetExperienceNeededForLevel(level); }
  int32_t GetExperienceToNextLevel() const { return GetExperienceToNextLevel(GetLevel()); }
  int32_t GetExperienceToNextLevel(int32_t level) const;
  float GetProgressToNextLevel() const;
  bool IsMaxLevel() const { return GetLevel() == GetMaxLevel(); }
  int32_t GetMaxLevel() const { return static_cast<int32_t>(experienceData.size()) - 1; }
  int32_t GetGlobalLevel() const;
  std::string GetTitle() const { return GetTitle(GetExperience()); }
  std::string GetTitle(int32_t experience) const;
  std::string GetMainTitle() const { return GetMainTitle(GetExperience()); }
  std::string GetMainTitle(int32_t experience) const;
  // Money, so 64 bits: the later restaurants pay their level-ups in the billions.
  int64_t GetBonusCash(int32_t experience) const;
  Texture GetIcon(int32_t level) const;
  Texture GetLastIcon(int32_t level) const;
  int32_t GetStarAmount() const;
  int32_t GetMainTitleIndex() const;
  int32_t GetTitleIndex() const;
  int32_t GetTitleAmount() const { return GetTitleAmount(GetLevel()); }
  int32_t GetTitleAmount(int32_t level) const;
  const std::vector<ExperienceData>& GetExperienceData() const { return experienceData; }
  std::string ExportExperienceData() const;

  bool requestedToLevelUp() const { return requestedToLevelUp_; }
  // The focus of the last level-up request, and that of the level-up now on screen (released at LevelUpEnd).
  int focusId() const { return focusId_; }
  int heldFocusId() const { return heldFocusId_; }

  std::vector<ExperienceData> experienceData;

 private:
  void SetExperience(int32_t experience);
  void OnLevelUpFocus(int32_t newLevel);
  void OnLevelUpEnd();
  const ExperienceData* Row(int32_t level) const;

  int32_t lastLevel_ = -1;
  double levelUpAfter_ = 0;
  bool requestedToLevelUp_ = false;
  int focusId_ = -1;
  int heldFocusId_ = -1;
};

}  // namespace ps
