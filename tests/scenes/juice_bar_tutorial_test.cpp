// The juice bar's tutorial played with one finger: the pilot goes wherever the shown arrow points, and earns
// money from the customers when a step asks for more than it has. Every step is done, and after a restart
// the tutorial stays done.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "floor/collectable_money_pile.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "floor/upgrader.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/tutorial_arrow.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class JuiceBarTutorialTest : public ::testing::Test {
 protected:
  void Open() {
    world.reset();
    world = OpenHeadlessScene({.seed = 3, .dataDir = data.path()}, kJuiceBarScene, BuildJuiceBarScene);
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);
  }
  TutorialEventManager& Tutorial() { return *TutorialEventManager::Instance(); }
  int32_t SavedStep() { return GameHandler::Instance()->commonLevelStats->GetTutorialStepIndex(); }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  Stacker& Carried() { return *Player().gameObject().GetComponent<Stacker>(); }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  TutorialArrow* ShownArrow() {
    for (TutorialArrow* arrow : world->FindObjectsOfType<TutorialArrow>(true))
      if (arrow->IsShown()) return arrow;
    return nullptr;
  }
  // Something solid under the arrow (a press) is reached from its front, the side facing the counters.
  void GoTo(const Vec3& spot) {
    if (pilot->WalkTo(Player(), spot, 0.45f, 8)) return;
    pilot->WalkTo(Player(), spot + Vec3{0, 0, -0.95f}, 0.25f, 8);
    pilot->Drag({0, 1}, 0.25);
  }
  // Juice from every open press to its counter, then the money lying about.
  void Earn() {
    for (ConveyorSource* press : world->FindObjectsOfType<ConveyorSource>()) {
      if (!press->gameObject().activeInHierarchy()) continue;
      ItemSource& tray = *press->itemSource;
      pilot->WalkTo(Player(), tray.transform().position() + Vec3{0, 0, -0.95f}, 0.25f, 10);
      pilot->Drag({0, 1}, 0.2);
      pilot->RunUntil([&] { return Carried().GetAllItemCount() >= 3 || tray.GetReadyCount() == 0; }, 6);
      for (ItemSink* sink : world->FindObjectsOfType<ItemSink>()) {
        const auto carrying = [&] { return Carried().GetITemStack().CountType(sink->itemType, true); };
        if (sink->gameObject().name() != "CounterSink" || !sink->gameObject().activeInHierarchy() || !carrying())
          continue;
        pilot->WalkTo(Player(), sink->transform().position(), 0.5f, 10);
        pilot->RunUntil([&] { return carrying() == 0; }, 5);
      }
    }
    for (ps::Money* piece : world->FindObjectsOfType<ps::Money>())
      if (piece->collectable && piece->gameObject().activeInHierarchy())
        pilot->WalkTo(Player(), piece->transform().position(), 0.3f, 5);
  }

  // Follows the arrows until every step is done; with `restarts`, the game is closed and opened again before
  // each step, which must still show that step and let it be done.
  void FollowTheArrows(bool restarts) {
    Open();
    const int32_t steps = static_cast<int32_t>(Tutorial().tutorialSteps.size());
    ASSERT_GE(steps, 4);
    int32_t restartedAt = 0;
    while (SavedStep() < steps && world->time().time < 900) {
      const int32_t step = SavedStep();
      if (restarts && step != restartedAt) {
        Open();
        restartedAt = step;
        ASSERT_EQ(Tutorial().currentStepIndex, step);
      }
      ASSERT_TRUE(pilot->RunUntil([&] { return ShownArrow() != nullptr; }, 5)) << "step " << step << " shows an arrow";
      TutorialArrow& arrow = *ShownArrow();
      const TutorialStep& shown = *Tutorial().activeStep();
      ASSERT_EQ(&shown, &Tutorial().tutorialSteps[static_cast<size_t>(step)]);
      EXPECT_EQ(shown.arrow.Get(), &arrow);
      EXPECT_TRUE(Tutorial().LineVisible()) << "a guide line leads to step " << step;
      EXPECT_FALSE(shown.text.empty()) << "step " << step << " says what to do";
      GoTo(arrow.transform().position());
      if (pilot->RunUntil([&] { return SavedStep() > step; }, 6)) continue;
      Earn();  // not yet done: the step wants juice carried or money
    }
    ASSERT_EQ(SavedStep(), steps) << "all steps done in " << world->time().time << " s";
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(JuiceBarTutorialTest, AFingerFollowingTheArrowsDoesEveryStep) {
  FollowTheArrows(false);
  EXPECT_TRUE(Tutorial().tutorialCompleted);
  pilot->Wait(1);
  EXPECT_EQ(ShownArrow(), nullptr);
  EXPECT_FALSE(Tutorial().LineVisible());

  Open();
  EXPECT_TRUE(Tutorial().tutorialCompleted);
  pilot->Wait(1);
  EXPECT_EQ(ShownArrow(), nullptr) << "a finished tutorial shows nothing after a restart";
  for (Upgrader* pad : world->FindObjectsOfType<Upgrader>()) {
    if (!pad->gameObject().activeInHierarchy()) continue;
    if (auto* collider = pad->gameObject().GetComponent<Collider>()) {
      EXPECT_TRUE(collider->enabled()) << "no pad stays blocked";
    }
  }
}

TEST_F(JuiceBarTutorialTest, ARestartBeforeAnyStepLeavesThatStepPossible) { FollowTheArrows(true); }

}  // namespace
}  // namespace ps
