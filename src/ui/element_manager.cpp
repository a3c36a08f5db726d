/*
 * Finds the named elements in the document, then hands them to two routines, one for the single
 * init step and one for the repeated updates.
 */
#include "ui/element_manager.h"

#include "engine/scene/game_object.h"
#include "framework/util.h"

namespace ps {

template <class T>
T* ElementManager::FindTyped(UiElement& root, const std::string& name) {
  // Elements that share the name but have another type are passed over, and the first match wins.
  for (UiElement* e : root.QueryAll<UiElement>(name))
    if (T* t = dynamic_cast<T*>(e)) return t;
  return nullptr;
}

void ElementManager::Start() {
  if (!uiDocument) uiDocument = gameObject().GetComponent<UiDocumentComponent>();
  if (!uiDocument || !uiDocument->document()) return;
  UiElement& root = uiDocument->root();
  for (const std::string& name : updateElementNames)
    updatedElements_.emplace_back(FindTyped<UpdatedUiElement>(root, name));
  StartRoutine(UpdateElements());
  for (const std::string& name : initElementNames) initElements_.emplace_back(FindTyped<InitUiElement>(root, name));
  StartRoutine(Util::EndOfFrame([this] {
    for (const Ref<InitUiElement>& e : initElements_)
      if (e) e->InitInGame();
  }));
}

Routine ElementManager::UpdateElements() {
  for (;;) {
    // The handle is tested on every pass, so an element destroyed meanwhile is skipped.
    for (const Ref<UpdatedUiElement>& e : updatedElements_)
      if (e) e->Update();
    co_await Seconds(updateInterval);
  }
}

}  // namespace ps
