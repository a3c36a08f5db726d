// The juice bar's staff, played with one finger: the player walks onto the hiring desk's pad, hires a juice
// filler and buys it a capacity step in the desk's menu, and then only watches. The filler carries juice from
// the press to the counter for two minutes without getting stuck. After a restart from the data folder the
// filler works again with its level, and the desk's rows show what was bought.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "actors/hiring_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/item_sink.h"
#include "floor/player_free_base.h"
#include "framework/data_handler.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

using State = TutorialJuiceFillerState;

class JuiceBarStaffTest : public ::testing::Test {
 protected:
  void Open() {
    world.reset();
    world = std::make_unique<World>(
        WorldConfig{.seed = 7, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world->Get<Screen>().Resize(540, 960);
    world->Get<UiPanel>();
    ConnectUiToInput(*world);
    world->RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
    world->OpenSceneNow(kJuiceBarScene);
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->screens = [this] { return ps::TapThroughLevelUp(*pilot); };
    pilot->Wait(3);  // the loading cover lifts
  }
  HiringManager& Desk() { return *world->FindObjectOfType<HiringManager>(); }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  Vec3 Pad() { return Desk().transform().TransformPoint({0, 0, 1.7f}); }

  // Taps a row's money button once the row can be bought.
  void Buy(int row) {
    ButtonStateData& state = Desk().buttonDatas[static_cast<size_t>(row)];
    ASSERT_TRUE(
        pilot->RunUntil([&] { return state.moneyButton && state.moneyButton->displayed() && !state.spinning; }, 5))
        << "row " << row << " buyable";
    pilot->Tap(*state.moneyButton);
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
  Buy(0);
  ASSERT_EQ(Desk().employees.size(), 1u);
  Buy(1);
  EXPECT_EQ(Desk().buttonDatas[1].levelIndex, 1);
  UiElement* done = Desk().hiringMenu->Q("Done");
  ASSERT_NE(done, nullptr);
  pilot->Tap(*done->Q<Button>());
  ASSERT_FALSE(Desk().inUse) << "closed by Done";
  EXPECT_LT(DataHandler::Instance()->GetLong(DataType::Money), 5000);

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

}  // namespace
}  // namespace ps
