#include "engine/ui/ui_document.h"

#include "engine/ui/flex_layout.h"
#include "engine/ui/style_sheet.h"
#include "engine/ui/ui_template.h"

namespace ps {

UiDocument::UiDocument(std::string name, int sortOrder)
    : name_(std::move(name)), sortOrder_(sortOrder), root_(std::make_unique<VisualElement>()) {
  root_->SetName(name_);
  root_->document_ = this;
  root_->pickingMode = PickingMode::Ignore;  // it covers the whole panel
}

UiDocument::~UiDocument() = default;

void UiDocument::Load(const UiTemplate& t) { t.Instantiate(*root_); }

void UiDocument::LoadFile(const std::string& path) { Load(*UiTemplate::LoadFile(path)); }

bool UiDocument::Update(Vec2 panelSize) {
  if (!root_->changed() && panelSize == laidOutSize_) return false;
  laidOutSize_ = panelSize;
  std::vector<const StyleSheet*> sheets;
  root_->ResolveStyles(nullptr, sheets, false);
  std::vector<LayoutChange> changes;
  LayoutTree(*root_, {0, 0, panelSize.x, panelSize.y}, &changes);
  // What the handlers change is marked again, for the next frame's pass.
  for (const LayoutChange& c : changes)
    if (UiElement* e = c.element.Get()) e->FireGeometryChanged(c.oldRect);
  return true;
}

void UiDocument::QueueDestroy(UiElement& element) { destroyQueue_.emplace_back(element); }

void UiDocument::FlushDestroyed() {
  // Destroying may queue more (a handler of a dying element); take the list first.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<UiElement>> queue;
    queue.swap(destroyQueue_);
    for (const Ref<UiElement>& r : queue)
      if (UiElement* e = r.Get()) e->RemoveFromParent();
  }
}

}  // namespace ps
