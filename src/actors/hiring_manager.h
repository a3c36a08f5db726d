#pragma once
// The hiring desk: where the player hires staff and makes them faster and able to carry more. Its menu's row
// display is shared: the player's own upgrade menu shows its three rows through the same two operations.
//
// Only the shared row display is here so far; the desk itself (its offers, staff and saved counts) comes with
// the staff.
#include "engine/scene/component.h"
#include "floor/button_state_data.h"

namespace ps {

class UiElement;

class HiringManager : public Component {
 public:
  // Shows one row: the disabled overlay unless enabled, then exactly one of maxed (check mark), spinning
  // (spinner), buyable (buy buttons and price; the money button's "Disabled" child while the price is above
  // the money) or experience needed. The level label reads "Level N", or "Level N - MAX" when maxed, with
  // N = purchases made + 1. The element is not read: the row state holds its parts.
  static void RefreshButton(UiElement* element, ButtonStateData& row, bool enabled);
  // Every step of the row bought.
  static bool IsMaxed(const ButtonStateData& row);
};

}  // namespace ps
