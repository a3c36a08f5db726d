#include "engine/ui/ui_document_component.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_panel.h"

namespace ps {

UiElement& UiDocumentComponent::root() const {
  if (!document_) throw DeadReference();
  return document_->root();
}

void UiDocumentComponent::Awake() {
  UiPanel& panel = world().Get<UiPanel>();
  document_ =
      source.empty() ? &panel.CreateDocument(gameObject().name(), sortOrder) : &panel.OpenDocument(source, sortOrder);
}

void UiDocumentComponent::OnEnable() {
  if (document_) document_->visible = true;
}

void UiDocumentComponent::OnDisable() {
  if (document_) document_->visible = false;
}

void UiDocumentComponent::OnDestroy() {
  if (!document_) return;
  // Objects die after the panel's end of frame, so the document goes with the next one; unseen until then.
  document_->visible = false;
  world().Get<UiPanel>().CloseDocument(*document_);
  document_ = nullptr;
}

}  // namespace ps
