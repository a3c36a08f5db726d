#include "progression/world_portal.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "floor/enter_zone.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

// The button of an element: the element itself, or the first button inside it.
Button* ButtonOf(UiElement* element) {
  if (!element) return nullptr;
  if (auto* button = dynamic_cast<Button*>(element)) return button;
  return element->Q<Button>();
}

// The text of a button: its own, or that of the first label inside it.
Label* TextOf(Button& button) {
  if (!button.text().empty() || button.childCount() == 0) return &button;
  Label* inner = button.Q<Label>();
  return inner ? inner : &button;
}

}  // namespace

void WorldPortal::Start() {
  UiElement* root = nullptr;
  if (Ui* ui = Ui::Instance()) root = ui->rootElement();
  worldMenu = root ? root->Q(kMenuName) : nullptr;
  UiElement* menu = worldMenu.Get();
  if (!menu) {
    LogError("WorldPortal: the HUD has no \"{}\" element", kMenuName);
    return;
  }
  menu->SetDisplayed(false);
  Ref<WorldPortal> self(this);
  Button* travel = ButtonOf(menu->Q(kTravelName));
  if (travel)
    travel->clicked = [self] {
      if (WorldPortal* p = self.Get(); p && p->inUse) p->EnterWorldAction();
    };
  if (Button* close = ButtonOf(menu->Q(kCloseName)))
    close->clicked = [self] {
      if (WorldPortal* p = self.Get(); p && p->inUse) {
        if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
        p->ExitWorldMenu();
      }
    };
  if (staticDestinationScene.empty()) return;
  if (SceneFeedback* load = loadingSceneFeedback ? loadingSceneFeedback->First<SceneFeedback>() : nullptr)
    load->scene = staticDestinationScene;
  if (auto* body = dynamic_cast<Label*>(menu->Q(kBodyName))) body->SetText(kNextRestaurantText);
  if (travel) TextOf(*travel)->SetText(kTravelText);
}

void WorldPortal::OnDestroy() {
  // A menu open when the scene ends must not leave its focus held for ever.
  if (inUse) FocusHandler::ReleaseFocus(focusId);
}

void WorldPortal::OnEnter() { EnterWorldMenu(); }

void WorldPortal::SaveCurrentScene() {
  // A portal to the food street has no destination of its own; storing the empty name would send the next
  // start, and the street's way back, to no restaurant at all.
  if (staticDestinationScene.empty()) {
    LogWarning("WorldPortal: {} has no destination to store", gameObject().name());
    return;
  }
  // Nor a restaurant this game does not have yet: the next start would open the first restaurant instead of
  // this one.
  if (!world().HasScene(staticDestinationScene)) {
    LogWarning("WorldPortal: no scene named {} to store; the game goes on opening this one", staticDestinationScene);
    return;
  }
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::LastOpenedScene, staticDestinationScene);
}

std::string WorldPortal::DestinationScene() const {
  if (!staticDestinationScene.empty()) return staticDestinationScene;
  const SceneFeedback* load = loadingSceneFeedback ? loadingSceneFeedback->First<SceneFeedback>() : nullptr;
  return load ? load->scene : std::string();
}

void WorldPortal::EnterWorldAction() {
  FeedbackPlayer* effect = loadingSceneFeedback.Get();
  if (effect && effect->IsPlaying()) return;  // on the way already: a second tap would only start it again
  if (setAlreadyAsCurrent) SaveCurrentScene();
  SceneFeedback* load = effect ? effect->First<SceneFeedback>() : nullptr;
  if (!load) {
    LogError("WorldPortal: {} has no scene-load effect", gameObject().name());
    return;
  }
  // A restaurant that is not part of this game yet: the game opens again as at a start instead of leaving the
  // player in a menu that cannot travel.
  if (!world().HasScene(load->scene) && !fallbackScene.empty()) {
    LogWarning("WorldPortal: no scene named {}, opening {}", load->scene, fallbackScene);
    load->scene = fallbackScene;
  }
  if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
  effect->Play();
}

void WorldPortal::EnterWorldMenu() {
  // Open, or asked for and waiting for its turn: a second request would leave the first focus held for ever.
  if (inUse || focusId >= 0) return;
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void WorldPortal::OnMenuFocusStart() {
  inUse = true;
  if (UiElement* menu = worldMenu.Get()) menu->SetDisplayed(true);
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(focusCamera.Get()));
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
}

void WorldPortal::ExitWorldMenu() {
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  inUse = false;
  if (UiElement* menu = worldMenu.Get()) menu->SetDisplayed(false);
  StopAllRoutines();
  Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(focusCamera.Get()));
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
}

void WorldPortal::HideCloseButton() {
  if (UiElement* close = worldMenu ? worldMenu->Q(kCloseName) : nullptr) close->SetDisplayed(false);
}

}  // namespace ps
