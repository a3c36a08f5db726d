// The juice bar's staff, played with one finger: the player walks onto the hiring desk's pad and finds the
// hire waiting for the second level; once there, it hires a juice filler and buys it a capacity step in the
// desk's menu, and then only watches. The filler carries juice from the press to the counter for two minutes
// without getting stuck. After a restart from the data folder the filler works again with its level, and the
// desk's rows show what was bought.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/hiring_manager.h"
#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/item_sink.h"
#include "floor/player_free_base.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/kit/staff.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"

namespace ps {
namespace {

using State = TutorialJuiceFillerState;

class JuiceBarStaffTest : public ::testing::Test {
 protected:
  void Open() {
    world.reset();
    world = OpenHeadlessScene({.seed = 7, .dataDir = data.path()}, kJuiceBarScene, BuildJuiceBarScene);
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);  // the loading cover lifts
  }
  HiringManager& Desk() { return *world->FindObjectOfType<HiringManager>(); }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  Vec3 Pad() { return Desk().transform().TransformPoint({0, 0, 1.7f}); }

  // Taps a row's money button once the row can be bought.
  void Buy(int row) {
    Buyable(row);
    pilot->Tap(*Desk().buttonDatas[static_cast<size_t>(row)].moneyButton);
  }
  void Buyable(int row) {
    ButtonStateData& state = Desk().buttonDatas[static_cast<size_t>(row)];
    ASSERT_TRUE(
        pilot->RunUntil([&] { return state.moneyButton && state.moneyButton->displayed() && !state.spinning; }, 5))
        << "row " << row << " buyable";
  }
  void TearDown() override { PublisherLink::SetBuyEventSender({}); }

  // The tutorial holds the second level back until it is done.
  void ReachSecondLevel() {
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ExperienceManager& experience = *ExperienceManager::Instance();
    experience.AddExperience(experience.GetExperienceNeededForLevel(1) - experience.GetExperience());
    ASSERT_TRUE(pilot->RunUntil([] { return LevelUpShows(); }, 8));
    ASSERT_TRUE(TapThroughLevelUp(*pilot));
    ASSERT_EQ(ExperienceManager::Instance()->GetLevel(), 1);
  }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  void Done() {
    UiElement* done = Desk().hiringMenu->Q("Done");
    ASSERT_NE(done, nullptr);
    pilot->Tap(*done->Q<Button>());
    ASSERT_FALSE(Desk().inUse) << "closed by Done";
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(JuiceBarStaffTest, AHiredFillerCarriesJuiceForTwoMinutesAndWorksAgainAfterARestart) {
  std::ofstream(data.path() + "/dataLong1.dat") << R"({"keys":[0],"values":[5000]})";
  Open();
  ASSERT_TRUE(pilot->WalkTo(Player(), Pad(), 0.35f)) << "onto the desk's pad";
  ASSERT_TRUE(pilot->RunUntil([&] { return Desk().inUse; }, 5)) << "the menu opened";
  EXPECT_TRUE(Desk().buttonDatas[1].disabledOverlay->displayed()) << "nobody to upgrade before the first hire";
  // On the first level the money goes to the tutorial's second press: the desk hires from the second level.
  const ButtonStateData& hire = Desk().buttonDatas[0];
  EXPECT_TRUE(hire.moreExperienceNeeded->displayed());
  EXPECT_FALSE(hire.moneyButton->displayed());
  EXPECT_FALSE(hire.adsButton->displayed());
  Done();
  EXPECT_EQ(Desk().focusId, -1) << "no focus held while the menu is closed";
  EXPECT_FALSE(Desk().notificationDot->activeSelf());

  ReachSecondLevel();
  EXPECT_TRUE(Desk().notificationDot->activeSelf()) << "the desk has something new";
  ASSERT_TRUE(pilot->WalkTo(Player(), Pad() + Vec3{0, 0, 2.5f}, 0.5f)) << "off the pad";
  ASSERT_TRUE(pilot->WalkTo(Player(), Pad(), 0.35f)) << "and back on";
  ASSERT_TRUE(pilot->RunUntil([&] { return Desk().inUse; }, 5)) << "the menu opened again";
  EXPECT_FALSE(Desk().notificationDot->activeSelf()) << "seen";
  const int64_t beforeBuying = Money();
  Buy(0);
  ASSERT_EQ(Desk().employees.size(), 1u);
  Buy(1);
  EXPECT_EQ(Desk().buttonDatas[1].levelIndex, 1);
  Done();
  EXPECT_LT(Money(), beforeBuying);

  auto* filler = dynamic_cast<TutorialJuiceFiller*>(Desk().employees.front().Get());
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(filler->maxCarryCapacity, 3);
  // Off the pad, and then only watching.
  ASSERT_TRUE(pilot->WalkTo(Player(), {16, 0, -15}, 0.5f)) << "into the hall";

  ItemSink* counter = nullptr;
  for (ItemSink* sink : world->FindObjectsOfType<ItemSink>())
    if (sink->itemType == ItemType::Juice1 && sink->gameObject().name() == "CounterSink") counter = sink;
  ASSERT_NE(counter, nullptr);
  int delivered = 0;
  counter->OnItemIncoming.Add(counter, [&](Item*) { ++delivered; });

  int trips = 0;
  double longestStill = 0;
  State last = filler->stateMachine.GetState();
  double since = world->time().time;
  const double end = world->time().time + 120;
  while (world->time().time < end) {
    if (ps::TapThroughLevelUp(*pilot)) continue;
    world->Frame(FingerPilot::kFrame);
    const State now = filler->stateMachine.GetState();
    if (now != last) {
      if (now == State::DropFood) ++trips;
      last = now;
      since = world->time().time;
    }
    longestStill = std::max(longestStill, world->time().time - since);
  }
  EXPECT_GE(trips, 8) << "trips to the counter in two minutes";
  EXPECT_GE(delivered, 10) << "juices the filler brought";
  // Idling at a full counter counts as still; a walk that never arrives would last far longer.
  EXPECT_LT(longestStill, 30) << "the longest time the filler spent in one state";

  // The game is closed and opened again: the filler comes back with its level, and the desk shows it.
  Open();
  ASSERT_EQ(Desk().employees.size(), 1u);
  auto* restored = dynamic_cast<TutorialJuiceFiller*>(Desk().employees.front().Get());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->maxCarryCapacity, 3);
  EXPECT_EQ(Desk().buttonDatas[0].levelIndex, 1);
  EXPECT_EQ(Desk().buttonDatas[1].levelIndex, 1);
  EXPECT_EQ(Desk().buttonDatas[2].levelIndex, 0);
  ASSERT_NE(Desk().nextEmployee.Get(), nullptr);
  EXPECT_TRUE(Desk().nextEmployee->waiting) << "the next one waits at the desk";
  EXPECT_TRUE(pilot->RunUntil([&] { return restored->stateMachine.GetState() == State::DropFood; }, 40))
      << "the restored filler works";
}

// Each row spins for its own time after a purchase (the hire row until the next employee has landed), the
// last step shows the check mark at once, every purchase charges the price the row shows, and each is
// reported with the desk's target and the level number the row shows after it.
TEST_F(JuiceBarStaffTest, EachPurchaseChargesTheShownPriceSpinsItsRowAndIsReported) {
  std::ofstream(data.path() + "/dataLong1.dat") << R"({"keys":[0],"values":[5000]})";
  Open();
  ReachSecondLevel();
  std::vector<std::string> buys;
  PublisherLink::SetBuyEventSender([&](const std::string& text) { buys.push_back(text); });
  ASSERT_TRUE(pilot->WalkTo(Player(), Pad(), 0.35f)) << "onto the desk's pad";
  ASSERT_TRUE(pilot->RunUntil([&] { return Desk().inUse; }, 5)) << "the menu opened";
  std::vector<ButtonStateData>& rows = Desk().buttonDatas;
  for (const ButtonStateData& row : rows) EXPECT_EQ(row.levelLabel->text(), "Level 1");

  struct Case {
    int row;
    float spin;  // 0: the row is maxed and does not spin
    const char* level;
  };
  for (const Case& c : {Case{0, HiringManager::kHireSpin, "Level 2"}, Case{1, HiringManager::kRowSpin, "Level 2"},
                        Case{1, 0, "Level 3 - MAX"}}) {
    ButtonStateData& row = rows[static_cast<size_t>(c.row)];
    Buyable(c.row);
    const int64_t before = Money();
    const int64_t shown = ResourceUI::MoneyStringToLong(row.priceLabel->text());
    pilot->Tap(*row.moneyButton);
    EXPECT_EQ(before - Money(), shown) << "row " << c.row;
    EXPECT_EQ(row.levelLabel->text(), c.level);
    if (c.spin == 0) {
      EXPECT_FALSE(row.spinning);
      EXPECT_TRUE(row.checkMark->displayed());
      EXPECT_FALSE(row.moneyButton->displayed());
      continue;
    }
    pilot->Wait(c.spin - 0.2);
    EXPECT_TRUE(row.spinning) << "row " << c.row;
    EXPECT_FALSE(row.moneyButton->displayed());
    pilot->Wait(0.3);
    EXPECT_FALSE(row.spinning) << "row " << c.row;
  }
  EXPECT_EQ(buys, (std::vector<std::string>{"ServerStaff-hire-1", "ServerStaff-capacity-2", "ServerStaff-capacity-3"}));
  ASSERT_EQ(Desk().employees.size(), 1u);
  EXPECT_EQ(Desk().employees.front()->maxCarryCapacity, 4);
}

// A restaurant's desks share the one menu screen: each desk's menu opens with its own rows and closes with
// "Done", whichever desk was built last.
TEST_F(JuiceBarStaffTest, EveryDeskSharingTheMenuClosesItWithDone) {
  Open();
  HiringManager& first = Desk();
  HiringManager& second =
      kit::HiringDesk(*world, {.at = {{18, 0, -14}, 0},
                               .employee = kit::StaffTemplate<TutorialJuiceFiller>("SecondFiller", {}),
                               .spawn = {18, 0, -14},
                               .hud = &Ui::Instance()->gameObject()});
  second.menuTitle = "SECOND";
  // Without tables of its own it saves under its scene and place, never under a name every desk shares.
  EXPECT_NE(second.hiringStats->saveDataId.find(kJuiceBarScene), std::string::npos) << second.hiringStats->saveDataId;
  EXPECT_NE(second.hiringStats->saveDataId, first.hiringStats->saveDataId);
  pilot->Wait(0.5);  // the second desk has started
  for (HiringManager* desk : {&first, &second}) {
    desk->OnEnter();
    ASSERT_TRUE(pilot->RunUntil([&] { return desk->inUse; }, 5)) << desk->menuTitle;
    EXPECT_EQ(desk->menuTitleElement->text(), desk->menuTitle);
    pilot->Tap(*desk->hiringMenu->Q("Done")->Q<Button>());
    EXPECT_FALSE(desk->inUse) << desk->menuTitle << " closed by Done";
    EXPECT_FALSE(desk->hiringMenu->displayed());
    pilot->Wait(0.5);
  }
}

}  // namespace
}  // namespace ps
