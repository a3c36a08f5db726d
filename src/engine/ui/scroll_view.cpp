/*
 * Scrolls a tall content child inside a viewport by moving the child's laid-out rectangle up by a
 * clamped offset. Drags and flings both end in SetScrollOffset, and OnLayout applies the offset
 * after each layout.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/flex_layout.h"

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
  // The raw pointer is taken before Insert takes ownership of the child.
  content_ = content.get();
  Insert(0, std::move(content));
}

// A view destroyed in mid-glide must leave the shared count, or AnyFlinging would stay true.
ScrollView::~ScrollView() { SetVelocity(0); }

void ScrollView::SetVelocity(float velocity) {
  // Adds new minus old: 0 to 300 counts +1, 300 to 200 counts 0, 200 to 0 counts -1. Writing
  // velocity_ elsewhere would break the count.
  gliding_ += (velocity != 0 ? 1 : 0) - (velocity_ != 0 ? 1 : 0);
  velocity_ = velocity;
}

float ScrollView::maxScroll() const { return std::max(0.0f, content_->layout().height - contentRect().height); }

void ScrollView::SetScrollOffset(float offset) {
  const float clamped = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, maxScroll());
  if (clamped == scrollOffset_) return;
  scrollOffset_ = clamped;
  MarkChanged();
}

void ScrollView::Fling(float velocity) { SetVelocity(std::isfinite(velocity) ? velocity : 0.0f); }

void ScrollView::StepFling(float dt) {
  if (velocity_ == 0 || dt <= 0) return;
  const float target = scrollOffset_ + velocity_ * dt;
  SetScrollOffset(target);
  const float slower = velocity_ * std::exp(-kDeceleration * dt);
  // An edge stops the glide at once, and so does a speed too small to see.
  SetVelocity(std::fabs(slower) < kStopSpeed || scrollOffset_ != target ? 0.0f : slower);
}

bool ScrollView::MeasureContent(float availableWidth, Vec2& size) const {
  size = MeasureElement(*content_, Vec2(std::max(availableWidth, 0.0f), 0), availableWidth);
  return true;
}

void ScrollView::OnLayout() {
  SetScrollOffset(scrollOffset_);  // the content may have shrunk
  Rect r = content_->layout();
  // Shifts the rectangle layout has just set; a second call without a fresh layout would shift it
  // twice.
  r.y -= scrollOffset_;
  content_->SetLayout(r);
}

}  // namespace ps
