#pragma once
// A vertical scroll view: a clipping viewport over a content container that is as tall as its content.
// A finger drags it (the panel feeds it); children added to it go into the content container.
#include "engine/ui/ui_element.h"

namespace ps {

class ScrollView : public UiElement {
 public:
  ScrollView();
  ~ScrollView() override;
  UiElement& contentContainer() override { return *content_; }

  float scrollOffset() const { return scrollOffset_; }  // panel units from the top, 0..maxScroll()
  float maxScroll() const;
  void SetScrollOffset(float offset);
  void ScrollBy(float delta) { SetScrollOffset(scrollOffset_ + delta); }

  // After a drag the content glides on and slows down, as a flicked list does.
  static constexpr float kDeceleration = 4;  // 1/s: the glide speed falls by e every quarter second
  static constexpr float kStopSpeed = 10;    // panel units/s below which the glide ends
  void Fling(float velocity);                // panel units/s, + scrolls towards the end
  void StopFling() { SetVelocity(0); }
  bool flinging() const { return velocity_ != 0; }
  // Moves the glide on by dt seconds of real time.
  void StepFling(float dt);
  // Whether any view anywhere is gliding, so that the panel looks for them only then.
  static bool AnyFlinging() { return gliding_ > 0; }

  void ApplyTypeDefaults(Style& style) const override { style.overflowHidden = true; }
  // Without a height of its own the view is as tall as its content, up to its max-height: a short list shows
  // whole and a long one scrolls.
  bool MeasureContent(float availableWidth, Vec2& size) const override;
  void OnLayout() override;

 private:
  UiElement* content_;
  float scrollOffset_ = 0;
  void SetVelocity(float velocity);

  float velocity_ = 0;             // panel units/s
  static inline int gliding_ = 0;  // views whose velocity is not 0
};

}  // namespace ps
