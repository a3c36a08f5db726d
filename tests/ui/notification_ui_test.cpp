/*
 * Checks how notices are queued, timed and shown, one label per style. A notice enters the queue
 * by a direct AddNotification call or through a Hub event, and a later frame takes it off the
 * queue for display. Tests therefore inspect queue() before running a frame, and the labels after
 * one. Notices added by kind take their text and style from notificationsData, and their duration
 * follows from the text's length.
 */
#include "ui/notification_ui.h"

#include <gtest/gtest.h>

#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

class NotificationTest : public HudTest {
 protected:
  NotificationUI& notices() { return *NotificationUI::Instance(); }
  bool LabelShown(NotificationStyle style) { return notices().GetLabel(style)->displayed(); }
};

TEST_F(NotificationTest, AtMostTwoEqualNoticesWaitAndTheOneOnScreenNoLongerCounts) {
  for (int i = 0; i < 3; ++i) Hub::emit(HubEvent::BuyNotEnoughMoney);
  EXPECT_EQ(notices().queue().size(), 2u);
  // Taking a notice for display frees its place among the waiting ones, so the next emit is
  // accepted where the third was dropped.
  Frames(1);  // the first is taken for display
  EXPECT_EQ(notices().queue().size(), 1u);
  Hub::emit(HubEvent::BuyNotEnoughMoney);
  EXPECT_EQ(notices().queue().size(), 2u);
  Frames(1);
  EXPECT_TRUE(LabelShown(NotificationStyle::Warning));
  EXPECT_EQ(notices().GetLabel(NotificationStyle::Warning)->text(), "Not enough money!");
}

TEST_F(NotificationTest, NoticesShowInOrderForTheirTimeAndOnlyTheirOwnStyle) {
  notices().AddNotification("Well done", NotificationStyle::Success, 0);
  notices().AddNotification("Heads up", NotificationStyle::Info, 0.5f);
  Frames(1);
  EXPECT_TRUE(LabelShown(NotificationStyle::Success));
  Seconds(0.15);
  EXPECT_TRUE(LabelShown(NotificationStyle::Success)) << "a zero duration still stays for the pop-in";
  // About 0.47 s have passed since the notice was taken: its label is gone, but the pause before
  // the next still runs. Another 0.15 s ends that pause.
  Seconds(0.3);  // the pop-out has ended
  EXPECT_FALSE(LabelShown(NotificationStyle::Success));
  EXPECT_FALSE(LabelShown(NotificationStyle::Info)) << "the next waits 0.3 s after the pop-out began";
  Seconds(0.15);
  EXPECT_TRUE(LabelShown(NotificationStyle::Info));
  EXPECT_FALSE(LabelShown(NotificationStyle::Success));
  EXPECT_EQ(notices().GetLabel(NotificationStyle::Info)->text(), "Heads up");
  EXPECT_GT(notices().GetLabel(NotificationStyle::Info)->layout().height, 30) << "room for one line of text";
  Seconds(0.4);
  EXPECT_NEAR(notices().container()->resolvedStyle().scale.x, 1, 1e-3f);
  Seconds(0.6);
  EXPECT_FALSE(LabelShown(NotificationStyle::Info));
}

TEST_F(NotificationTest, ByKindANoticeNeedsARowAndLevelUpsAnnounceOnlyARestaurantStillAhead) {
  notices().AddNotification(NotificationType::Undefined);
  EXPECT_TRUE(notices().queue().empty());
  notices().AddNotification(NotificationType::DeliveryOrderNew);
  ASSERT_EQ(notices().queue().size(), 1u);
  // A text of 19 characters lasts 19 * 0.03 + 0.5 = 1.07 s.
  EXPECT_NEAR(notices().queue().front().duration, 19 * 0.03f + 0.5f, 1e-5f);
  Hub::emit(HubEvent::LevelUpEnd);  // level 0 of 3: not the last
  EXPECT_EQ(notices().queue().size(), 1u);
  experience->AddExperience(100);
  // Also lets the waiting delivery notice leave the queue; the empty checks below would fail if it
  // were still there.
  Seconds(3);
  ASSERT_TRUE(experience->IsMaxLevel());
  notices().notificationsData.clear();
  Hub::emit(HubEvent::LevelUpEnd);
  EXPECT_TRUE(notices().queue().empty()) << "an empty list shows nothing by kind";
  notices().notificationsData = {{NotificationType::NextRestaurantUnlocked, "Onwards!", NotificationStyle::Success}};
  Hub::emit(HubEvent::LevelUpEnd);
  ASSERT_EQ(notices().queue().size(), 1u);
  EXPECT_EQ(notices().queue().back().text, "Onwards!");
  // Takes "Onwards!" off the queue, so that the last check sees just what the final event adds.
  Frames(1);
  Frames(1);
  stats->statsData.lastRestaurantInGame = true;
  Hub::emit(HubEvent::LevelUpEnd);
  EXPECT_TRUE(notices().queue().empty()) << "the last restaurant has nothing to unlock";
}

TEST_F(NotificationTest, ATextReadsForItsCharactersNotItsBytes) {
  notices().notificationsData = {{NotificationType::Compliment1, "Très bien, chef\u00a0!", NotificationStyle::Success}};
  notices().AddNotification(NotificationType::Compliment1);
  ASSERT_EQ(notices().queue().size(), 1u);
  // 17 characters give 1.01 s. In UTF-8 the è and the no-break space take two bytes each, so
  // counting bytes would make it 19 and 1.07 s.
  EXPECT_NEAR(notices().queue().front().duration, 17 * 0.03f + 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ps::test
