#pragma once
// A container whose margins keep its content inside the screen's safe area (notches, rounded corners, the
// home bar). Margins only ever grow, to 0.8 of the inset: the corners' curve leaves that much usable.
#include "ui/init_ui_element.h"

namespace ps {

class SafeAreaElement : public UiElement {
 public:
  static constexpr float kInsetShare = 0.8f;

  SafeAreaElement();
  void LayoutChanged();
};

}  // namespace ps
