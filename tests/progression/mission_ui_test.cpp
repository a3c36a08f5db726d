// The missions screen over the real HUD, tapped with a finger: the rows and their progress, the collect
// buttons of a complete mission, a reward paid once or doubled by a watched advert, the HUD panel that waits
// for the first opening, and the countdown's text.
#include "progression/mission_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "missions_fixture.h"
#include "support/finger_pilot.h"
#include "support/ui_shows.h"
#include "ui/ads_button.h"
#include "ui/progress_bar.h"

namespace ps::test {
namespace {

// The four rewards differ, so a change in money tells which mission was paid. Serve, Unlock and
// Table have no entry under verbs or items and are shown by their own names. Levels count from
// zero here and from one on the screen, so toLevel 2 reads as LVL 3.
constexpr const char* kSets = R"({
  "firstLevelForMissions": 0,
  "verbs": {"UpgradeSpeed": "Train your speed", "GetMoney": "Earn"},
  "items": {"Pizza": "pizzas"},
  "fixed": [{"levelNeeded": 0, "missions": [
    {"type": "UpgradeSpeed", "toLevel": 2, "rewardValue": 100},
    {"type": "Serve", "item": "Pizza", "amount": 4, "rewardValue": 200},
    {"type": "GetMoney", "amount": 1500, "rewardValue": 300},
    {"type": "Unlock", "target": "Table", "amount": 2, "rewardValue": 400}]}]
})";

// The button inside a holder of the screen.
Button* ButtonIn(UiElement* holder) { return holder ? holder->Q<Button>() : nullptr; }

class MissionUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenAndRestore(MissionSets::Parse(kSets, "test_missions.json"));
    // The pilot is built on the world that is open now. A test that closes and reopens w needs a
    // new pilot before it taps again.
    pilot = std::make_unique<FingerPilot>(*w.world);
    Hub::on(HubEvent::MissionCollected,
            HubListener(nullptr, 90, [this](const HubPayload& p) { collected.push_back(PayloadAs<int64_t>(p)); }));
  }
  MissionUI& ui() { return w.screen(); }
  MissionObject& Row(size_t i) { return ui().missionObjects.at(i); }
  static bool Shown(const UiElement* e) { return ShowsOnScreen(e); }
  // Runs a frame of w before looking, so that a change made just before has reached the layout.
  // The pointer overload looks without moving time.
  bool Shown(const Ref<UiElement>& e) {
    w.Frames(1);
    return Shown(e.Get());
  }
  template <class T>
  bool Shown(const Ref<T>& e) {
    w.Frames(1);
    // The cast selects the pointer overload, so no second frame is run.
    return Shown(static_cast<const UiElement*>(e.Get()));
  }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  // Taps an element and lets the money flights land.
  void Tap(UiElement* e) {
    // A failed ASSERT in a helper leaves the helper, not the test that called it, so the test
    // carries on after it.
    ASSERT_TRUE(e);
    w.Frames(1);
    pilot->Tap(*e);
    w.Seconds(2);
  }
  void OpenView() {
    Tap(ui().openButton.Get());
    ASSERT_TRUE(Shown(ui().missionRoot));
  }
  // Brings the first mission exactly to its goal and the second one past it, with five pizzas
  // served for an amount of four. The other two missions stay open for comparison.
  void CompleteFirstTwo() {
    w.manager().AddEventWithLevel(MissionType::UpgradeSpeed, 2);
    for (int i = 0; i < 5; ++i) w.manager().AddSessionEvent(MissionType::Serve, ItemType::Pizza);
  }

  MissionsWorld w;
  std::unique_ptr<FingerPilot> pilot;
  std::vector<int64_t> collected;
};

TEST_F(MissionUITest, RowsReadTheMissionAndShowTheirProgressUntilTheButtonsTakeOver) {
  // Row() reads with at(), so a wrong count stops the test here instead of throwing further down.
  ASSERT_EQ(ui().missionObjects.size(), 4u);
  const char* verbs[] = {"Train your speed to <b>LVL 3</b>", "Serve <b>4</b> pizzas", "Earn <b>1.5K</b> Money",
                         "Unlock <b>2</b> Table"};
  const char* rewards[] = {"100", "200", "300", "400"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Row(i).verbLabel->text(), verbs[i]);
    EXPECT_EQ(Row(i).rewardLabel->text(), rewards[i]);
  }
  // Both levels are counted from one for the bar: level 0 of 2 gives (0 + 1) / (2 + 1), a third.
  EXPECT_NEAR(Row(0).progressBar->GetValue(), 1.0f / 3, 1e-6) << "level 0 of a mission to level 2";
  EXPECT_FALSE(Shown(Row(0).collectButtonRoot));
  EXPECT_FALSE(Shown(ui().notificationDot));

  CompleteFirstTwo();
  EXPECT_FLOAT_EQ(Row(0).progress, 1);
  // Five served out of four gives 1.25, so progress is not cut off at 1.
  EXPECT_FLOAT_EQ(Row(1).progress, 1.25f) << "over the amount";
  OpenView();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Shown(Row(i).collectButtonRoot));
    EXPECT_TRUE(Shown(Row(i).collectButtonAdsRoot));
    EXPECT_FALSE(Shown(Row(i).progressBar)) << "a complete mission hides its bar";
    // A ready row stacks its parts in a column, while an open one, such as row 2 below, keeps them
    // side by side.
    EXPECT_EQ(Row(i).layoutRoot->resolvedStyle().flexDirection, FlexDirection::Column);
  }
  EXPECT_TRUE(Shown(Row(2).progressBar));
  EXPECT_FALSE(Shown(Row(2).collectButtonRoot));
  EXPECT_EQ(Row(2).layoutRoot->resolvedStyle().flexDirection, FlexDirection::Row);
}

TEST_F(MissionUITest, ARewardIsPaidOnceAndAWatchedAdvertPaysItTwice) {
  CompleteFirstTwo();
  OpenView();
  const int64_t start = Money();
  Tap(ButtonIn(Row(0).collectButtonRoot.Get()));
  EXPECT_EQ(Money(), start + 100);
  EXPECT_TRUE(Shown(Row(0).checkmark));
  EXPECT_FALSE(Shown(Row(0).collectButtonRoot));
  // Called directly because the button is hidden by now and a finger could not reach it.
  ui().CollectReward(Row(0), 1, false);
  w.Seconds(2);
  EXPECT_EQ(Money(), start + 100) << "a second collection pays nothing";
  EXPECT_TRUE(w.Logged(w.warnings, "Already collected"));

  Tap(Row(1).collectButtonAds.Get());
  ASSERT_EQ(w.ads.placements.back(), MissionUI::kRowPlacement);
  // The advert stays pending until the test closes it, and the flag tells whether it was watched
  // to the end.
  w.ads.CloseRewarded(false);
  w.Seconds(2);
  EXPECT_EQ(Money(), start + 100) << "an advert not watched pays nothing";
  EXPECT_TRUE(Shown(Row(1).collectButtonRoot)) << "and leaves the mission ready";
  Tap(Row(1).collectButtonAds.Get());
  w.ads.CloseRewarded(true);
  w.Seconds(2);
  // The 100 comes from the first row and the 400 is the second row's 200 paid twice.
  EXPECT_EQ(Money(), start + 100 + 400);
  EXPECT_EQ(collected, (std::vector<int64_t>{100, 200})) << "the event carries the reward itself";
  EXPECT_FALSE(Shown(ui().notificationDot)) << "nothing waits to be collected";
}

// A new day while the advert plays: the advert pays the mission it was watched for, unless that one was taken
// meanwhile, and the new day's missions are left as they are.
TEST_F(MissionUITest, AnAdvertThatEndsOnANewDayPaysTheMissionItWasWatchedFor) {
  OpenView();
  // Both rounds run in the same world. The reset at the end of the first round gives the second
  // one fresh missions to complete.
  for (const bool takenMeanwhile : {false, true}) {
    SCOPED_TRACE(takenMeanwhile);
    CompleteFirstTwo();
    collected.clear();
    const int64_t start = Money();
    Tap(Row(1).collectButtonAds.Get());
    ASSERT_TRUE(w.ads.pendingRewarded);
    if (takenMeanwhile) Tap(ButtonIn(Row(1).collectButtonRoot.Get()));
    // The day changes between the start of the advert and its end, so the pending reward must not
    // be looked up by row in the new list.
    w.manager().ResetDailyQuests();
    w.ads.CloseRewarded(true);
    w.Seconds(2);
    // Taken meanwhile, the mission has already paid its plain 200 and the advert adds nothing.
    // Otherwise the advert pays 2 x 200. One event with 200 is sent in both cases.
    EXPECT_EQ(Money() - start, takenMeanwhile ? 200 : 400);
    EXPECT_EQ(collected, (std::vector<int64_t>{200}));
    for (const MissionTracker& t : w.manager().missionTrackers) EXPECT_FALSE(t.collected);
  }
}

TEST_F(MissionUITest, CollectingTheLastRowScrollsTheSpacerIntoView) {
  CompleteFirstTwo();
  // Completes the remaining two missions, 1500 earned and two tables unlocked, so that all four
  // rows show their buttons and the list grows past its view.
  w.manager().AddSessionEvent(MissionType::GetMoney, int64_t{1500});
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  OpenView();
  ScrollView& list = *ui().scrollView;
  ASSERT_GT(list.maxScroll(), 0) << "four ready rows overflow the list";
  ui().CollectReward(Row(3), 1, false);
  w.Frames(2);
  const UiElement* spacer = list.Q(MissionUI::kExtraSpaceName);
  ASSERT_TRUE(spacer);
  EXPECT_EQ(list.contentContainer().ChildAt(list.contentContainer().childCount() - 1), spacer) << "it stays last";
  EXPECT_GT(list.scrollOffset(), 0);
  // The spacer's lower edge has to lie within the visible part, which ends at the scroll offset
  // plus the height of the view. Half a unit is allowed for rounding.
  EXPECT_LE(spacer->layout().yMax(), list.scrollOffset() + list.contentRect().height + 0.5f);
}

TEST_F(MissionUITest, TheHudPanelWaitsForTheFirstOpeningThenShowsTheFirstMissionNotCollected) {
  CompleteFirstTwo();
  w.Frames(2);
  EXPECT_TRUE(Shown(ui().openButton));
  EXPECT_TRUE(Shown(ui().notificationDot)) << "the dot tells of the ready missions";
  EXPECT_FALSE(Shown(ui().topMissionObject.root)) << "the panel waits for the first opening";

  OpenView();
  EXPECT_FALSE(Shown(ui().topMissionObject.root)) << "hidden while the view is open";
  EXPECT_FALSE(Shown(ui().openButton));
  Tap(ButtonIn(ui().missionRoot->Q("CloseButton")));
  EXPECT_FALSE(Shown(ui().missionRoot));
  ASSERT_TRUE(Shown(ui().topMissionObject.root));
  EXPECT_EQ(ui().topMissionObject.verbLabel->text(), Row(0).verbLabel->text());
  EXPECT_TRUE(Shown(ui().topMissionPriceRoot)) << "a complete mission offers its reward on the panel";

  const int64_t start = Money();
  Tap(ButtonIn(ui().topMissionObject.collectButtonRoot.Get()));
  EXPECT_EQ(Money(), start + 100);
  // The panel and the list work on the same trackers, so a reward taken from the panel is marked
  // here and shows as a checkmark in the list later.
  EXPECT_TRUE(w.manager().missionTrackers[0].collected);
  EXPECT_EQ(ui().topMissionObject.verbLabel->text(), Row(1).verbLabel->text()) << "the panel moves on";
  Tap(ui().topMissionObject.collectButtonAds.Get());
  ASSERT_EQ(w.ads.placements.back(), MissionUI::kTopPlacement);
  w.ads.CloseRewarded(true);
  w.Seconds(2);
  EXPECT_EQ(Money(), start + 100 + 400) << "the panel's advert doubles the reward too";
  OpenView();
  EXPECT_TRUE(Shown(Row(0).checkmark)) << "the list shows the missions collected from the panel";
  EXPECT_TRUE(Shown(Row(1).checkmark));
  ui().HideMenu();
  // Closing saves the state, and the next opening reads it from the same data folder. The old
  // pilot belongs to the closed world, so the rest of the test looks without tapping.
  w.Close();

  w.OpenAndRestore(MissionSets::Parse(kSets, "test_missions.json"));
  w.Frames(2);
  EXPECT_FALSE(ui().firstTimeOpening) << "the first opening is remembered";
  EXPECT_TRUE(Shown(ui().topMissionObject.root));
}

TEST_F(MissionUITest, TheScreenShowsOnceTheManagerAllowsIt) {
  // A second world next to the fixture's w. Its constructor installs its own advert backend and
  // log observer in place of those of w, so w.ads and w.warnings are not used in this test.
  MissionsWorld late;
  const char* text = R"({"firstLevelForMissions": 2, "fixed": [{"missions": [
      {"type": "Collect", "item": "Tomato", "amount": 2, "rewardValue": 10}]}]})";
  late.OpenAndRestore(MissionSets::Parse(text, "late.json"));
  late.Seconds(2);
  EXPECT_FALSE(late.screen().showMissions) << "below the level and nothing complete";
  // Passing the plain pointer matters: the overload for a Ref would run a frame of w, not of late.
  EXPECT_FALSE(Shown(late.screen().openButton.Get()));
  late.manager().AddSessionEvent(MissionType::Collect, ItemType::Tomato);
  late.manager().AddSessionEvent(MissionType::Collect, ItemType::Tomato);
  // The screen gets 66 frames, a little over a second, to notice the completed mission.
  late.Seconds(1.1);
  late.Frames(1);
  EXPECT_TRUE(late.screen().showMissions) << "a complete mission shows the screen";
  EXPECT_TRUE(Shown(late.screen().openButton.Get()));
}

TEST(MissionUIFormatTest, TheCountdownReadsHoursMinutesAndSeconds) {
  // 3725 is 1 x 3600 + 2 x 60 + 5. Hours are not wrapped into days, so 360000 seconds read as 100
  // hours with three digits, and a negative time reads as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {3725, "01:02:05"}, {0, "00:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MissionUI::FormatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace ps::test
