/*
 * Drives the sheet of the selected restaurant through hub events. EnterRestaurantMenu stores the
 * restaurant, slides the sheet in and fills it; the close button does not close the sheet itself
 * but emits ExitRestaurantMenu, whose listener clears the selection and slides the sheet out. The
 * travel button hands the restaurant's scene to GoToRestaurantAction, which saves it and plays the
 * loading effect. The flag open_ changes as soon as a slide begins, not when it ends.
 */
#include "progression/restaurant_ui.h"

#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/data_handler.h"
#include "progression/restaurant.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"
#include "ui/view_handler.h"

namespace ps {

void RestaurantUI::Start() {
  UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  restaurantMenu = UiUtil::Find<UiElement>(root, kMenuName, "RestaurantUI");
  UiElement* menu = restaurantMenu.Get();
  // Without the sheet nothing is subscribed, so the menu events have no effect here.
  if (!menu) return;
  menu->SetDisplayed(false);
  Hub::on(HubEvent::EnterRestaurantMenu, {this, &RestaurantUI::OnEnterMenu});
  Hub::on(HubEvent::ExitRestaurantMenu, HubListener(this, &RestaurantUI::OnExitMenu));
  Ref<RestaurantUI> self(this);
  if (Ref<Button> close = UiUtil::FindButtonIn<Button>(menu, kCloseName, "RestaurantUI"))
    close->clicked = [self] {
      RestaurantUI* sheet = self.Get();
      // The sheet stays visible while it slides out; a second tap in that time must not emit the
      // exit event again.
      if (!sheet || !sheet->open_) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
      // The payload lets the restaurant recognise itself and release its camera. It is read before
      // OnExitMenu clears the selection.
      Hub::emit(HubEvent::ExitRestaurantMenu, Ref<Object>(sheet->selectedRestaurant.Get()));
    };
  if (Ref<Button> travel = UiUtil::FindButtonIn<Button>(menu, kTravelName, "RestaurantUI"))
    travel->clicked = [self] {
      RestaurantUI* sheet = self.Get();
      if (!sheet) return;
      const Restaurant* restaurant = sheet->selectedRestaurant.Get();
      if (!restaurant) {
        LogError("No restaurant selected");
        return;
      }
      sheet->GoToRestaurantAction(restaurant->sceneName);
    };
}

UiElement* RestaurantUI::Find(const char* name) const {
  UiElement* menu = restaurantMenu.Get();
  return menu ? menu->Q(name) : nullptr;
}

void RestaurantUI::SetText(const char* name, const std::string& text) const {
  if (auto* label = dynamic_cast<Label*>(Find(name))) label->SetText(text);
}

// Does not ask whether the restaurant is open. The sheet takes care of that by hiding the travel
// button while IsUnlocked is false.
void RestaurantUI::GoToRestaurantAction(const std::string& sceneName) {
  if (!selectedRestaurant) {
    LogError("No restaurant selected");
    return;
  }
  FeedbackPlayer* effect = loadingSceneFeedback.Get();
  if (effect && effect->IsPlaying()) return;  // on the way already
  SceneFeedback* load = effect ? effect->First<SceneFeedback>() : nullptr;
  if (!load) {
    LogError("RestaurantUI: no scene-load effect to travel with");
    return;
  }
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::LastOpenedScene, sceneName);
  // The target must be set before the effect plays, since the scene load is part of that effect.
  load->scene = sceneName;
  if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
  effect->Play();
}

void RestaurantUI::OnEnterMenu(const HubPayload& payload) {
  selectedRestaurant = Ref<Restaurant>(PayloadObject<Restaurant>(payload));
  Open();
}

void RestaurantUI::OnExitMenu() {
  selectedRestaurant = nullptr;
  Close();
}

void RestaurantUI::Open() {
  UiElement* menu = restaurantMenu.Get();
  if (!menu) return;
  open_ = true;
  menu->SetDisplayed(true);
  // Puts the sheet at the slide's starting point at once, so it does not show in its final place
  // first.
  menu->SetTranslate(Length::Px(0), Length::Px(kHiddenOffset));
  SlideTo(0, kOpenSeconds, false);
  Refresh();
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kMenuName, OverlayType::Transparent);
}

void RestaurantUI::Close() {
  if (!open_) return;
  open_ = false;
  SlideTo(kHiddenOffset, kCloseSeconds, true);
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kMenuName);
}

void RestaurantUI::SlideTo(float offset, float seconds, bool hideWhenThere) {
  UiElement* menu = restaurantMenu.Get();
  if (!menu) return;
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(*menu);
  Ref<UiElement> sheet(*menu);
  // A slide starts from the opposite end, not from where the sheet is now: opening runs from 300
  // to 0, closing from 0 to 300. Opening during a close therefore starts again from 300.
  const float from = offset == 0 ? kHiddenOffset : 0;
  Tween& slide = tweens
                     .Float(from, offset, seconds,
                            [sheet](float y) {
                              if (UiElement* s = sheet.Get()) s->SetTranslate(Length::Px(0), Length::Px(y));
                            })
                     .SetEase(offset == 0 ? Ease::OutSine : Ease::InSine)
                     .SetTarget(*menu);
  if (!hideWhenThere) return;
  // Opened again on the way out, the opening's slide kills this one before it completes.
  slide.OnComplete([sheet] {
    UiElement* s = sheet.Get();
    if (!s) return;
    s->SetDisplayed(false);
    s->SetTranslate(Length::Px(0), Length::Px(0));
  });
}

// Also callable while no restaurant is selected; the sheet then keeps its last contents.
void RestaurantUI::Refresh() {
  const Restaurant* restaurant = selectedRestaurant.Get();
  if (!restaurant) return;
  SetText(kNameName, restaurant->GetRestaurantName());
  const std::string title = restaurant->GetPromotionTitle();
  SetText(kTitleName, title);
  // A restaurant never played has earned no title: no empty line on the sheet.
  if (UiElement* e = Find(kTitleName)) e->SetDisplayed(!title.empty());
  SetText(kLockedDescriptionName, restaurant->GetLockedDescription());
  // One answer drives both sides, so the travel button and the locked text are never switched on
  // together.
  const bool open = restaurant->IsUnlocked();
  for (const char* name : {kUnlockedName, kTravelName})
    if (UiElement* e = Find(name)) e->SetDisplayed(open);
  if (UiElement* locked = Find(kLockedName)) locked->SetDisplayed(!open);
  SetText(kIncomeName, ResourceUI::MoneyToString(restaurant->GetTotalIncome()));
}

}  // namespace ps
