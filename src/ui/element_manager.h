#pragma once
// Brings a document's init and updated elements to life: finds them by name when it starts, runs each init
// step once at the end of the first frame and repeats the update steps every updateInterval of game time.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_document_component.h"
#include "ui/init_ui_element.h"

namespace ps {

class ElementManager : public Component {
 public:
  Ref<UiDocumentComponent> uiDocument;  // this object's own document when unset
  std::vector<std::string> initElementNames;
  std::vector<std::string> updateElementNames;
  float updateInterval = 1;  // seconds of game time, > 0

  void Start() override;
  // One slot per name; a name that matched nothing leaves its slot empty.
  const std::vector<Ref<InitUiElement>>& initElements() const { return initElements_; }
  const std::vector<Ref<UpdatedUiElement>>& updatedElements() const { return updatedElements_; }

 private:
  Routine UpdateElements();
  template <class T>
  static T* FindTyped(UiElement& root, const std::string& name);

  std::vector<Ref<InitUiElement>> initElements_;
  std::vector<Ref<UpdatedUiElement>> updatedElements_;
};

}  // namespace ps
