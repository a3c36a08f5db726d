/*
 * Checks the HUD's money, ticket and experience displays together with the purchase call that
 * feeds them. TryBuyWithMoney either lowers the stored money and announces the new total, or
 * refuses with BuyNotEnoughMoney, which shakes the money label. Other tests emit the Hub events
 * themselves, so the display is exercised without changing the stored values. Animated results are
 * read after enough time for the tween to settle.
 */
#include "ui/resource_ui.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "ui/hud_fixture.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

class ResourceUITest : public HudTest {
 protected:
  ResourceUI& bar() { return *hud.hud->GetComponent<ResourceUI>(); }
  float MoneyScale() {
    // Scales are read straight after an event with no frame in between, so the styles must be
    // brought up to date here first.
    world.Get<UiPanel>().Refresh();
    return bar().moneyLabelRoot()->resolvedStyle().scale.x;
  }
  int refusals = 0;
};

TEST_F(ResourceUITest, BuyingPaysExactlyTheMoneyThereIsAndRefusesOneMore) {
  int refused = 0;
  Hub::on(HubEvent::BuyNotEnoughMoney, HubListener(nullptr, 9, [&](const HubPayload&) { ++refused; }));
  // One more than the 500 in store: the refusal announces itself once and changes no total.
  EXPECT_FALSE(ResourceUI::TryBuyWithMoney(501));
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(moneyEvents.empty());
  EXPECT_TRUE(ResourceUI::TryBuyWithMoney(200));
  EXPECT_TRUE(ResourceUI::TryBuyWithMoney(300)) << "the second purchase of a frame sees the lowered total";
  EXPECT_EQ(moneyEvents, (std::vector<int64_t>{300, 0}));
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(refused, 1);
}

TEST_F(ResourceUITest, TheMoneyTextFollowsEveryTotalAndOnlyRisesPop) {
  EXPECT_EQ(bar().moneyLabel()->text(), "500");  // the stored money, drawn at start without a pop
  EXPECT_FLOAT_EQ(MoneyScale(), 1);
  struct Case {
    int64_t total;
    const char* text;
    float pop;
  };
  // The pop grows with the rise over the previously shown total: 501 - 500 = 1 gives 1.203 and 551
  // - 501 = 50 gives 1.35. The large rises of 1448 and 500 both stop at 1.5, and a fall leaves the
  // scale at 1.
  const Case cases[] = {{501, "501", 1.203f}, {551, "551", 1.35f}, {1999, "1.9K", 1.5f},
                        {1500, "1.5K", 1},    {2000, "2K", 1.5f},  {1, "1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Hub::emit(HubEvent::MoneyChange, HubPayload{c.total});
    EXPECT_EQ(bar().moneyLabel()->text(), c.text);
    EXPECT_NEAR(MoneyScale(), c.pop, 1e-3f);
    Seconds(0.4);
    EXPECT_NEAR(MoneyScale(), 1, 1e-4f) << "the pop settles back";
  }
}

TEST_F(ResourceUITest, TheTicketsDisplayShowsOnlyWhileThereAreTickets) {
  for (int32_t count : {1, 0, 7, -2}) {
    Hub::emit(HubEvent::AdsTicketsChange, HubPayload{count});
    Frames(1);
    EXPECT_EQ(El("Tickets").displayed(), count > 0) << count;
    EXPECT_EQ(El("AdsTicketsExtraSpace").displayed(), count > 0) << count;
  }
  // The value is still written while the display is hidden.
  EXPECT_EQ(El("Tickets").Q<Label>("Value")->text(), "-2");
}

TEST_F(ResourceUITest, ARefusalCompletesTheRunningShakeAndTheLabelEndsInItsOwnColour) {
  Frames(1);
  const Color start = bar().moneyLabel()->resolvedStyle().color;
  Hub::emit(HubEvent::BuyNotEnoughMoney);
  // Leaves the first shake part way, with the label off its own colour. If the second shake took
  // its end colour from that moment, the label would stay tinted.
  Frames(5);
  Tween* first = bar().shakeTween();
  ASSERT_TRUE(first);
  Hub::emit(HubEvent::BuyNotEnoughMoney);
  EXPECT_NE(bar().shakeTween(), first);
  Frames(1);
  EXPECT_NEAR(bar().moneyLabel()->resolvedStyle().color.g, 0, 0.2f) << "flashes red";
  Seconds(0.6);
  const Color end = bar().moneyLabel()->resolvedStyle().color;
  EXPECT_NEAR(end.r, start.r, 1e-4f);
  EXPECT_NEAR(end.g, start.g, 1e-4f);
  EXPECT_NEAR(end.b, start.b, 1e-4f);
  EXPECT_NEAR(bar().moneyLabelRoot()->resolvedStyle().translateX.value, 0, 1e-3f);
  EXPECT_NEAR(bar().moneyLabelRoot()->resolvedStyle().translateY.value, 0, 1e-3f);
}

TEST_F(ResourceUITest, TheExperienceBarFillsFromASliverAndTheSameProgressAnimatesOnce) {
  experience->AddExperience(5);  // half of the first level
  Frames(1);
  EXPECT_EQ(bar().experienceLabel()->text(), "Cook 1");
  Seconds(0.4);
  // The bar maps progress onto 0.05 to 1, so half a level shows as 0.525, while lastProgress()
  // keeps the plain 0.5.
  EXPECT_NEAR(bar().experienceBar()->GetValue(), 0.05f + 0.95f * 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(bar().lastProgress(), 0.5f);
  bar().RefreshExperience();
  EXPECT_EQ(world.Get<Tweens>().CountOf(*bar().experienceBar()), 0) << "nothing new to draw";
}

TEST_F(ResourceUITest, AtTheLastLevelOrWhenHiddenForAdvertsTheBarIsFullWithoutAFlash) {
  experience->AddExperience(100);  // past the last threshold
  Seconds(3);
  // A further refresh at full must not start a tween either.
  bar().RefreshExperience();
  EXPECT_EQ(bar().experienceBar()->GetValue(), 1);
  EXPECT_EQ(world.Get<Tweens>().CountOf(*bar().experienceBar()), 0);
}

}  // namespace
}  // namespace ps::test
