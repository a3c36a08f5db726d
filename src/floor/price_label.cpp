#include "floor/price_label.h"

#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace ps {

void PriceLabel::Refresh(Component& owner, std::function<std::string()> text) {
  text_ = std::move(text);
  dirty_ = true;
  if (refreshing_) return;
  if (!owner.gameObject().activeInHierarchy()) {
    // No routine can run on a hidden object: write at once.
    if (label) label->text = text_();
    dirty_ = false;
    return;
  }
  refreshing_ = true;
  owner.StartRoutine(Write(this));
}

// Owned by the component that holds this label, so it never outlives it.
Routine PriceLabel::Write(PriceLabel* self) {
  while (self->dirty_) {
    if (self->label) self->label->text = self->text_();
    self->dirty_ = false;
    co_await Seconds(kInterval);
  }
  self->refreshing_ = false;
}

}  // namespace ps
