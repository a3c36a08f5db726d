// The HUD's time bar: hidden when it starts, its inner bar as wide as the share it is given, never more than
// the whole bar and never less than none.
#include "ui/progress_bar_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_template.h"
#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

using ProgressBarUITest = HudTest;

TEST_F(ProgressBarUITest, TheBarIsHiddenAtStartAndFillsToItsShare) {
  UiTemplate::Parse(R"(<UI><VisualElement name="TimeBar" style="width: 200px; height: 20px">
                         <VisualElement name="TimeBarBar" style="height: 20px"/></VisualElement></UI>)",
                    "time_bar.xml", ".")
      ->Instantiate(HudRoot());
  auto& bar = world.CreateObject("timeBar").AddComponent<ProgressBarUI>();
  Frames(1);
  ASSERT_TRUE(bar.timeBar && bar.bar);
  EXPECT_FALSE(bar.timeBar->displayed());
  bar.timeBar->SetDisplayed(true);
  struct Case {
    float value;
    float width;
  };
  for (const Case c : {Case{0.25f, 50}, Case{1, 200}, Case{2.5f, 200}, Case{-1, 0}}) {
    SCOPED_TRACE(c.value);
    bar.SetBar(c.value);
    Frames(1);
    EXPECT_NEAR(bar.bar->worldBound().width, c.width, 0.5f);
  }
}

}  // namespace
}  // namespace ps::test
