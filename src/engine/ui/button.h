#pragma once
// A label that can be clicked. `clicked` runs when a pointer goes down and comes up over the same enabled
// button; while pressed the button matches :active, under a hovering pointer :hover.
#include <functional>

#include "engine/ui/label.h"

namespace ps {

class Button : public Label {
 public:
  Button() : Label("Button", {}) {}
  explicit Button(std::string text) : Label("Button", std::move(text)) {}
  std::function<void()> clicked;

  void ApplyTypeDefaults(Style& style) const override {
    style.textAlign = TextAlign::Center;
    style.verticalAlign = VerticalAlign::Middle;
  }

 protected:
  explicit Button(std::string typeName, std::string text) : Label(std::move(typeName), std::move(text)) {}
};

}  // namespace ps
