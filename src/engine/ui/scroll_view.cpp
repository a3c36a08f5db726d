#include "engine/ui/scroll_view.h"

namespace ps {
namespace {

// The container spans the viewport's width and grows downwards with its content.
class ScrollContent : public UiElement {
 public:
  ScrollContent() : UiElement("VisualElement") {}
  void ApplyTypeDefaults(Style& s) const override {
    s.position = Position::Absolute;
    s.left = Length::Px(0);
    s.right = Length::Px(0);
    s.top = Length::Px(0);
    s.flexShrink = 0;
  }
};

}  // namespace

ScrollView::ScrollView() : UiElement("ScrollView") {
  auto content = std::make_unique<ScrollContent>();
  content->SetName("content");
  content_ = content.get();
  Insert(0, std::move(content));
}

float ScrollView::maxScroll() const { return std::max(0.0f, content_->layout().height - contentRect().height); }

void ScrollView::SetScrollOffset(float offset) {
  scrollOffset_ = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, maxScroll());
}

void ScrollView::OnLayout() {
  SetScrollOffset(scrollOffset_);  // the content may have shrunk
  Rect r = content_->layout();
  r.y -= scrollOffset_;
  content_->SetLayout(r);
}

}  // namespace ps
