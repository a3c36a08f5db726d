/*
 * Checks the HUD's timed effects: the reward count-up, the breathing scale, the screen fades and
 * the loading cover. A test starts an effect, advances simulated time to a known moment, and reads
 * the element's text or resolved style there. Counting the tweens on an element shows whether an
 * old animation was replaced or left running beside the new one.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "ui/hud_fixture.h"
#include "ui/loading_screen_ui.h"
#include "ui/transition_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"

namespace ps::test {
namespace {

class UiAnimationTest : public HudTest {
 protected:
  Label& AddLabel(const char* text) {
    auto& label = HudRoot().Add<Label>(text);
    Frames(1);
    return label;
  }
  float ScaleOf(const UiElement& e) { return e.resolvedStyle().scale.x; }
};

TEST_F(UiAnimationTest, ADoubledRewardCountsUpToTheShownAmountTimesTwoThenCallsBack) {
  struct Case {
    const char* text;
    const char* doubled;
  };
  // The shown text is what gets doubled: "1.9K" reads as 1900 and ends at 3800. A text that is no
  // amount reads as 0, so the count ends at "0".
  for (const Case& c : {Case{"1.9K", "3.8K"}, Case{"250", "500"}, Case{"lots", "0"}}) {
    SCOPED_TRACE(c.text);
    Label& label = AddLabel(c.text);
    int called = 0;
    Ui::Instance()->StartRoutine(
        UiUtil::IncreaseRewardLabel(world.Get<Tweens>(), 2, Ref<Label>(label), [&called] { ++called; }));
    // The callback writes to a local of this loop pass, so the routine has to finish before the
    // pass ends; the two waits cover its 1.9 s.
    Seconds(1.85);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(label.text(), c.doubled) << "the count has ended";
    Seconds(0.1);
    EXPECT_EQ(called, 1) << "1.9 s after the start";
  }
}

TEST_F(UiAnimationTest, ABreathSwellsToItsScaleInHalfTheDurationAndBackEndlessly) {
  Label& label = AddLabel("Free!");
  UiUtil::BreathElement(world.Get<Tweens>(), label, 2, 1.1f);
  // Half of the 2 s duration: the peak comes at 1 s, the rest size at 2 s and the next peak at 3
  // s.
  Seconds(1);
  EXPECT_NEAR(ScaleOf(label), 1.1f, 0.005f);
  Seconds(1);
  EXPECT_NEAR(ScaleOf(label), 1, 0.005f);
  Seconds(1);
  EXPECT_NEAR(ScaleOf(label), 1.1f, 0.005f);
}

TEST_F(UiAnimationTest, AFadeStartedDuringAnotherContinuesFromTheCurrentOpacity) {
  TransitionUI& fade = *TransitionUI::Instance();
  UiElement& black = *fade.blackOverlay();
  fade.FadeOut(1);
  Seconds(0.5);
  const float middle = black.resolvedStyle().opacity;
  // Away from both ends, the check below can tell a fade that continues from one that restarts at
  // full or zero opacity.
  ASSERT_GT(middle, 0.3f);
  ASSERT_LT(middle, 0.7f);
  fade.FadeIn(1);
  Frames(1);
  EXPECT_NEAR(black.resolvedStyle().opacity, middle, 0.03f) << "no jump";
  EXPECT_EQ(world.Get<Tweens>().CountOf(black), 1) << "the first fade was killed";
  Seconds(1.1);
  EXPECT_EQ(black.resolvedStyle().opacity, 0);
}

TEST_F(UiAnimationTest, TheLoadingCoverSpinsForItsDurationAndThenGoes) {
  auto& loading = *hud.hud->GetComponent<LoadingScreenUI>();
  loading.SetEnabled(true);
  Frames(1);
  ASSERT_TRUE(loading.loadingScreen());
  EXPECT_TRUE(loading.loadingScreen()->displayed());
  UiElement& spinner = *loading.loadingScreen()->Q("Spinner");
  EXPECT_EQ(world.Get<Tweens>().CountOf(spinner), 1);
  Seconds(2.1);
  EXPECT_FALSE(loading.loadingScreen()->displayed());
  // The spinner's endless work must end with the cover, not just be hidden by it.
  EXPECT_EQ(world.Get<Tweens>().CountOf(spinner), 0);
}

}  // namespace
}  // namespace ps::test
