/*
 * Loads a template file and merges its elements into the HUD document when the component awakes.
 */
#include "ui/hud_panel.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_template.h"

namespace ps {
namespace {
// The HUD's layers above which a panel goes: the screen's content, money flights and the backdrops.
constexpr const char* kHudElement = "Hud";
constexpr const char* kFirstAbove = "Frames";
}  // namespace

void HudPanel::Awake() {
  auto* document = gameObject().GetComponent<UiDocumentComponent>();
  if (!document || !document->document()) {
    LogError("HudPanel: {} has no open UI document for {}", gameObject().name(), source);
    return;
  }
  UiElement& root = document->root();
  UiElement* hud = root.Q(kHudElement);
  UiElement& parent = hud ? *hud : root;
  // A temporary parent: the built elements must move out of it before it is destroyed at the end
  // of this method.
  VisualElement holder;
  const std::vector<UiElement*> built = UiTemplate::LoadFile(world().assetDir() + "/" + source)->Instantiate(holder);
  // Without a matching layer the panel goes last.
  int at = parent.childCount();
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.ChildAt(i)->name() == kFirstAbove) {
      at = i;
      break;
    }
  // Advancing the index keeps the template's order: children A, Frames with built X, Y become A,
  // X, Y, Frames.
  for (UiElement* element : built) parent.Insert(at++, element->RemoveFromParent());
}

HudPanel& AddHudPanel(GameObject& hud, const std::string& templatePath) {
  return hud.AddComponent<HudPanel>(templatePath);
}

}  // namespace ps
