#pragma once
// A price text that may be asked to change every frame but is written at most once per kInterval, so that a
// fast payment does not rebuild the label's glyphs each frame.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "floor/world_label.h"

namespace ps {

class Component;

class PriceLabel {
 public:
  static constexpr double kInterval = 0.06;  // seconds between two writes

  Ref<WorldLabel> label;

  // Marks the text dirty; the owner's routine writes text() now and then while it stays dirty.
  void Refresh(Component& owner, std::function<std::string()> text);
  // The routine stops with the owner's object; the next refresh starts it again.
  void OnOwnerDisabled() { refreshing_ = false; }
  bool dirty() const { return dirty_; }

 private:
  static Routine Write(PriceLabel* self);

  std::function<std::string()> text_;
  bool dirty_ = false;
  bool refreshing_ = false;
};

}  // namespace ps
