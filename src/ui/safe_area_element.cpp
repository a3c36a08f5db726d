/*
 * Recomputes the margins at each geometry change, from the screen's safe area converted to panel
 * units. Without a Ui instance the margins stay as styled.
 */
#include "ui/safe_area_element.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/ui_panel.h"
#include "ui/ui.h"

namespace ps {

SafeAreaElement::SafeAreaElement() : UiElement("SafeAreaElement") {
  OnGeometryChanged([this](const GeometryChange&) { LayoutChanged(); });
}

void SafeAreaElement::LayoutChanged() {
  const Ui* ui = Ui::Instance();
  if (!ui) return;  // no panel to map screen points with
  const Screen& screen = ui->world().Get<Screen>();
  const UiPanel& panel = ui->world().Get<UiPanel>();
  const PixelRect& a = screen.safeArea;
  // In the order left, top, right, bottom. The safe area's y counts from the bottom edge, so the
  // top inset is what remains above yMax.
  const Sides<float> inset{
      panel.ScreenToPanelLength(a.x), panel.ScreenToPanelLength(static_cast<float>(screen.height) - a.yMax()),
      panel.ScreenToPanelLength(static_cast<float>(screen.width) - a.xMax()), panel.ScreenToPanelLength(a.y)};
  const Sides<Length>& m = resolvedStyle().margin;
  // An inset of 50 asks for 40: a margin of 20 grows to 40, one of 60 stays. Repeating this with
  // the same insets changes nothing.
  const Sides<float> grown{std::max(m.left.Resolve(0), kInsetShare * inset.left),
                           std::max(m.top.Resolve(0), kInsetShare * inset.top),
                           std::max(m.right.Resolve(0), kInsetShare * inset.right),
                           std::max(m.bottom.Resolve(0), kInsetShare * inset.bottom)};
  SetStyleProperty("margin", [grown](Style& s) {
    s.margin.left = Length::Px(grown.left);
    s.margin.top = Length::Px(grown.top);
    s.margin.right = Length::Px(grown.right);
    s.margin.bottom = Length::Px(grown.bottom);
  });
}

}  // namespace ps
