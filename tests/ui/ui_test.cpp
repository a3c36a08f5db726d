/*
 * Checks the shared UI helpers: the test for a screen point over the UI, the spinner animation and
 * the conversion from screen to panel lengths. The overlap cases each build a small document, ask
 * about one point and close the document again. Points are written in panel units with y from the
 * top, and Screen turns them into the pixels, counted from the bottom, that IsOverlappingUi takes.
 */
#include "ui/ui.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

class UiTest : public HudTest {
 protected:
  // A button at panel (100, 100)..(200, 160) with a label filling its middle.
  void AddButton(const char* buttonColour, bool labelPicks) {
    UiDocument& doc = world.Get<UiPanel>().CreateDocument("test", 50);
    // Keeps the document's root out of picking, so that a hit can come only from the button or its
    // label.
    doc.root().pickingMode = PickingMode::Ignore;
    auto& b = doc.root().Add<Button>();
    b.SetInlineStyle(std::string("position: absolute; left: 100px; top: 100px; width: 100px; height: 60px; "
                                 "justify-content: center; align-items: center; background-color: ") +
                     buttonColour);
    auto& label = b.Add<Label>("Buy");
    // Centred in the button, the label covers (120, 115) to (180, 145): the point (150, 130) falls
    // on it and (105, 105) on the bare button.
    label.SetInlineStyle("width: 60px; height: 30px");
    label.pickingMode = labelPicks ? PickingMode::Position : PickingMode::Ignore;
    Frames(1);
  }
  // Panel point -> screen pixels with y from the bottom (1.5 pixels a unit on 540 x 960).
  static Vec2 Screen(Vec2 panel) { return {panel.x * 1.5f, 960 - panel.y * 1.5f}; }
};

TEST_F(UiTest, TheOverlapTestLooksAtTheFrontRunOfButtonsAndTheirBackgrounds) {
  struct Case {
    const char* what;
    const char* colour;
    bool labelPicks;
    Vec2 panelPoint;
    bool buttonsOnly, expected;
  };
  const Case cases[] = {
      {"a picking label in front of the button", "#5BC236", true, {150, 130}, true, false},
      {"the same label, any element", "#5BC236", true, {150, 130}, false, true},
      {"a label left out of picking", "#5BC236", false, {150, 130}, true, true},
      {"the button's rim beside the label", "#5BC236", true, {105, 105}, true, true},
      {"a see-through button", "rgba(0, 0, 0, 0)", false, {150, 130}, true, false},
      {"outside the button", "#5BC236", false, {20, 20}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddButton(c.colour, c.labelPicks);
    EXPECT_EQ(Ui::IsOverlappingUi(Screen(c.panelPoint), c.buttonsOnly), c.expected);
    // Each case reuses the name "test", so the old document must be gone before the next one is
    // built.
    world.Get<UiPanel>().CloseDocument(*world.Get<UiPanel>().FindDocument("test"));
    Frames(1);
  }
}

TEST_F(UiTest, ASecondSpinRestartsFromZeroAndATimedSpinStopsAndHides) {
  Ui& ui = *Ui::Instance();
  UiElement& spinner = HudRoot().Add<VisualElement>();
  ui.SpinSpinner(spinner, -1, true);
  Seconds(0.5);
  // More than 90 degrees here makes the check for under 10 below meaningful: a spin that carried
  // on would fail it.
  EXPECT_GT(spinner.resolvedStyle().rotate, 90);
  ui.SpinSpinner(spinner, 1, true);
  Frames(2);
  EXPECT_LT(spinner.resolvedStyle().rotate, 10) << "the second spin starts again from 0 degrees";
  // The restart replaces the first tween; two at once would both write the rotation.
  EXPECT_EQ(world.Get<Tweens>().CountOf(spinner), 1);
  Seconds(1.1);
  EXPECT_EQ(world.Get<Tweens>().CountOf(spinner), 0);
  EXPECT_FALSE(spinner.displayed());
}

TEST_F(UiTest, ScreenLengthsMapToPanelUnits) {
  // At 1.5 pixels a unit, 96 / 1.5 = 64 and 540 / 1.5 = 360.
  EXPECT_NEAR(Ui::Instance()->ScreenHeightToPanelHeight(96), 64, 1e-3f);
  EXPECT_NEAR(Ui::Instance()->ScreenWidthToPanelWidth(540), 360, 1e-3f);
}

}  // namespace
}  // namespace ps::test
