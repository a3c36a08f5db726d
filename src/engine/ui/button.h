#pragma once
// A label that can be clicked. `clicked` runs when a pointer goes down and comes up over the same enabled
// button. While pressed the button matches :active and has the class "pressed"; under a hovering pointer it
// matches :hover and has the class "hover", so sheets can use either.
#include <functional>

#include "engine/ui/label.h"

namespace ps {

class Button : public Label {
 public:
  Button() : Label("Button", {}) {}
  explicit Button(std::string text) : Label("Button", std::move(text)) {}
  static constexpr const char* kPressedClass = "pressed";
  static constexpr const char* kHoverClass = "hover";
  std::function<void()> clicked;

  void OnPseudoChanged(uint8_t pseudo) override {
    ToggleClass(kPressedClass, (pseudo & kPseudoActive) != 0);
    ToggleClass(kHoverClass, (pseudo & kPseudoHover) != 0);
  }

  void ApplyTypeDefaults(Style& style) const override {
    style.textAlign = TextAlign::Center;
    style.verticalAlign = VerticalAlign::Middle;
  }

 protected:
  explicit Button(std::string typeName, std::string text) : Label(std::move(typeName), std::move(text)) {}
};

}  // namespace ps
