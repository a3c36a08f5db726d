#pragma once
// One buy row of a menu: a kind's purchases made, its table, and the row's elements. Shared by the player's
// upgrade menu and the hiring desk.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "floor/price.h"

namespace ps {

class AdsButton;
class Button;
class Label;
class UiElement;

// One purchase: its price and the experience level from which it may be made.
struct UpgradeLevelData {
  Price price2;
  int32_t levelNeeded = 0;
};

struct ButtonStateData {
  bool spinning = false;
  int32_t levelIndex = 0;  // purchases made; also the index of the next row to buy
  std::function<void()> buyWithMoney;
  std::function<void()> buyWithAds;
  std::vector<UpgradeLevelData> levels;
  bool adsOnly = false;

  Ref<Button> moneyButton;
  Ref<UiElement> moneyButtonDisabled;
  Ref<AdsButton> adsButton;
  Ref<Label> priceLabel;
  Ref<Label> levelLabel;
  Ref<UiElement> checkMark;
  Ref<UiElement> moreExperienceNeeded;
  Ref<UiElement> spinner;
  Ref<UiElement> disabledOverlay;

  // Finds the row's parts in its element of the menu, by their names, and readies its advert button.
  void FindElements(UiElement& element);
  // The row's two purchases, which its buttons call from now on.
  void SetBuyCallbacks(std::function<void()> money, std::function<void()> ads);
};

}  // namespace ps
