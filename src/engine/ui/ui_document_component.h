#pragma once
// Puts a UI document on a scene object: the template opens when the object wakes, shows while the
// component is enabled and closes with the object. Game components on the same object find their
// elements under root().
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_document.h"

namespace ps {

class UiDocumentComponent : public Component {
 public:
  UiDocumentComponent() = default;
  UiDocumentComponent(std::string templatePath, int order) : source(std::move(templatePath)), sortOrder(order) {}

  std::string source;  // a template file under the asset folder; empty: an empty document
  int sortOrder = 0;   // documents with higher orders draw above and pick first

  UiDocument* document() const { return document_; }
  // The document's root; throws DeadReference before Awake or after the document closed.
  UiElement& root() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  UiDocument* document_ = nullptr;
};

}  // namespace ps
