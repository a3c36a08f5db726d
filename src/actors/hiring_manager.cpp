#include "actors/hiring_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"

namespace ps {
namespace {

void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

int64_t StoredMoney() {
  const DataHandler* data = DataHandler::Instance();
  if (!data) return 0;
  try {
    return data->GetLong(DataType::Money);
  } catch (const std::out_of_range&) {
    return 0;
  }
}

int32_t CurrentLevel() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}

}  // namespace

bool HiringManager::IsMaxed(const ButtonStateData& row) {
  return row.levelIndex >= static_cast<int32_t>(row.levels.size());
}

void HiringManager::RefreshButton(UiElement* /*element*/, ButtonStateData& row, bool enabled) {
  Show(row.disabledOverlay, !enabled);
  Show(row.checkMark, false);
  Show(row.moreExperienceNeeded, false);
  Show(row.spinner, false);

  const bool maxed = IsMaxed(row);
  bool buyable = false;
  if (maxed) {
    Show(row.checkMark, true);
  } else if (row.spinning) {
    Show(row.spinner, true);
  } else if (const UpgradeLevelData& next = row.levels[static_cast<size_t>(std::max(row.levelIndex, 0))];
             CurrentLevel() >= next.levelNeeded) {
    buyable = true;
    Show(row.moneyButtonDisabled, next.price2.resolvedValue > StoredMoney());
    if (Label* price = row.priceLabel.Get()) price->SetText(ResourceUI::MoneyToString(next.price2.resolvedValue));
  } else {
    Show(row.moreExperienceNeeded, true);
  }

  Show(row.moneyButton, buyable && !row.adsOnly);
  Show(row.adsButton, buyable);
  if (AdsButton* ads = row.adsButton.Get()) ads->Refresh();

  if (Label* level = row.levelLabel.Get()) {
    const std::string number = std::to_string(row.levelIndex + 1);
    level->SetText(maxed ? "Level " + number + " - MAX" : "Level " + number);
  }
}

}  // namespace ps
