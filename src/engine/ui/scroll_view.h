#pragma once
// A vertical scroll view: a clipping viewport over a content container that is as tall as its content.
// A finger drags it (the panel feeds it); children added to it go into the content container.
#include "engine/ui/ui_element.h"

namespace ps {

class ScrollView : public UiElement {
 public:
  ScrollView();
  UiElement& contentContainer() override { return *content_; }

  float scrollOffset() const { return scrollOffset_; }  // panel units from the top, 0..maxScroll()
  float maxScroll() const;
  void SetScrollOffset(float offset);
  void ScrollBy(float delta) { SetScrollOffset(scrollOffset_ + delta); }

  void ApplyTypeDefaults(Style& style) const override { style.overflowHidden = true; }
  void OnLayout() override;

 private:
  UiElement* content_;
  float scrollOffset_ = 0;
};

}  // namespace ps
