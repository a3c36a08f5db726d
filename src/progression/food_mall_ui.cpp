/*
 * Leads the player from the street back to a restaurant. Start binds the back button to
 * GoToPreviousRestaurant, which writes the target's name into the effect's scene load and then
 * plays the effect, so the name must be set before Play.
 */
#include "progression/food_mall_ui.h"

#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "framework/data_handler.h"
#include "ui/ui.h"
#include "ui/ui_util.h"

namespace ps {

void FoodMallUI::Start() {
  UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  backButton = UiUtil::FindButtonIn<Button>(root, kBackName, "FoodMallUI");
  if (Button* back = backButton.Get()) {
    Ref<FoodMallUI> self(this);
    // Captures a Ref, not this, so a click after the component is gone does nothing.
    back->clicked = [self] {
      if (FoodMallUI* ui = self.Get()) ui->GoToPreviousRestaurant();
    };
  }
}

void FoodMallUI::GoToPreviousRestaurant() {
  FeedbackPlayer* effect = loadingSceneFeedback.Get();
  if (effect && effect->IsPlaying()) return;  // on the way already
  SceneFeedback* load = effect ? effect->First<SceneFeedback>() : nullptr;
  if (!load) {
    LogError("FoodMallUI: no scene-load effect to go back with");
    return;
  }
  const DataHandler* data = DataHandler::Instance();
  std::string scene = data ? data->GetString(DataType::LastOpenedScene) : std::string();
  // A stored name the game has no scene for is replaced here, before the load can start with it.
  if (!world().HasScene(scene)) {
    LogWarning("FoodMallUI: no scene named \"{}\" to go back to, opening {}", scene, fallbackScene);
    scene = fallbackScene;
  }
  load->scene = scene;
  if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
  effect->Play();
}

}  // namespace ps
