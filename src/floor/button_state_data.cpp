/*
 * Looks up a buy row's elements by name and connects its two purchases to the buttons.
 * FindElements has to come before SetBuyCallbacks, which passes over a button that has not been
 * found.
 */
#include "floor/button_state_data.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_element.h"
#include "ui/ads_button.h"

namespace ps {

void ButtonStateData::FindElements(UiElement& element) {
  moneyButton = element.Q<Button>("BuyWithMoney");
  moneyButtonDisabled = moneyButton ? moneyButton->Q("Disabled") : nullptr;
  adsButton = element.Q<AdsButton>("BuyWithAds");
  priceLabel = element.Q<Label>("Price");
  levelLabel = element.Q<Label>("Level");
  checkMark = element.Q("CheckMark");
  moreExperienceNeeded = element.Q("ExperienceNeeded");
  spinner = element.Q("Spinner");
  disabledOverlay = element.Q("DisabledOverlay");
  if (AdsButton* ads = adsButton.Get()) ads->InitInGame();
}

void ButtonStateData::SetBuyCallbacks(std::function<void()> money, std::function<void()> ads) {
  buyWithMoney = std::move(money);
  buyWithAds = std::move(ads);
  // Reads the member, because the parameter has already been moved from.
  if (Button* button = moneyButton.Get()) button->clicked = buyWithMoney;
  if (AdsButton* button = adsButton.Get()) button->clicked = buyWithAds;
}

}  // namespace ps
