/*
 * Tests the boost manager inside a small but real scene, with its stores and saver, through
 * activation, expiry, the level-up hold and saving. A BoostScene builds the world, records each
 * BoostChanged and saves when it is destroyed, so scenes opened one after another on the fixture's
 * folder act as successive starts of the game. Most tests run one frame first, to let the manager
 * start, and only then act on it.
 */
#include "progression/boost_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

constexpr double kFrame = 0.02;

// One restaurant scene with its stores, a boost manager and a record of every BoostChanged it raises.
class BoostScene {
 public:
  // With restore off, the manager's start announces an end for every kind of boost, which is why
  // tests that count announcements clear the record first.
  BoostScene(const std::string& dataDir, RestaurantType restaurant, bool restore)
      : world(std::make_unique<World>(WorldConfig{.dataDir = dataDir})) {
    world->BeginBatch();
    world->CreateObject("hub").AddComponent<Hub>();
    world->CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(*world);
    world->CreateObject("saver").AddComponent<GameSaver>();
    world->CreateObject("game").AddComponent<GameHandler>().restaurantType = restaurant;
    boosts = &world->CreateObject("boosts").AddComponent<BoostManager>();
    boosts->restoreBoosts = restore;
    // Each row holds the kind, its value while active and its default seconds: player speed is
    // worth 1.5 for 300 s, stack size 2 for 60 s.
    boosts->boostData = {{BoostType::PlayerSpeed, 1.5f, 300}, {BoostType::PlayerStackSize, 2, 60}};
    world->EndBatch();
    // Subscribed before the manager starts, as every reader of boosts is.
    Hub::on(HubEvent::BoostChanged,
            HubListener(nullptr, 1, [this](const HubPayload& p) { announced.push_back(PayloadAs<BoostType>(p)); }));
  }
  // Shut down in the body, before the members go: the listener writes to announced, which is
  // destroyed ahead of world.
  ~BoostScene() { world->Shutdown(); }
  void Run(double seconds) {
    // The small margin absorbs rounding in the summed frame times. Without it, 50 frames of 0.02 s
    // that add up to a hair under 1 would bring a 51st.
    const double end = world->time().time + seconds - 1e-9;
    while (world->time().time < end) world->Frame(kFrame);
  }

  std::unique_ptr<World> world;
  // Owned by the world, so not to be used after its shutdown.
  BoostManager* boosts = nullptr;
  std::vector<BoostType> announced;
};

class BoostManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The observer is global and holds this fixture's address, so TearDown() must take it away
    // before the fixture is gone.
    Log::SetObserver([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
  }
  void TearDown() override { Log::SetObserver({}); }
  TempDir dir;
  std::vector<std::string> warnings;
};

TEST_F(BoostManagerTest, ActivationsStackTheirTimeAndWarnWhenTheBoostAlreadyRuns) {
  BoostScene scene(dir.path(), RestaurantType::Buffet, false);
  scene.Run(kFrame);
  // Drops what the start announced, leaving just the two activations to count.
  scene.announced.clear();
  scene.boosts->ActivateBoost(BoostType::PlayerSpeed, 90);
  EXPECT_TRUE(warnings.empty());
  scene.boosts->ActivateBoost(BoostType::PlayerSpeed, 90);
  // No frame has run since the activations, so the sum is exactly 90 + 90 = 180.
  EXPECT_FLOAT_EQ(scene.boosts->GetBoostCurrentDuration(BoostType::PlayerSpeed), 180);
  EXPECT_EQ(scene.announced, std::vector<BoostType>(2, BoostType::PlayerSpeed));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Boost already active: PlayerSpeed");
  EXPECT_FLOAT_EQ(scene.boosts->GetBoostValue(BoostType::PlayerSpeed), 1.5f);
}

TEST_F(BoostManagerTest, AnActivationWithoutItsOwnDurationTakesTheRows) {
  BoostScene scene(dir.path(), RestaurantType::Buffet, false);
  scene.Run(kFrame);
  for (float given : {0.0f, -5.0f}) {
    // Ends the boost of the round before; otherwise the second activation would stack on it and
    // give 120 instead of 60.
    scene.boosts->EndBoost(BoostType::PlayerStackSize);
    scene.boosts->ActivateBoost(BoostType::PlayerStackSize, given);
    EXPECT_FLOAT_EQ(scene.boosts->GetBoostCurrentDuration(BoostType::PlayerStackSize), 60) << given;
  }
}

TEST_F(BoostManagerTest, ABoostThatRunsOutIsAnnouncedOnceAndWorthOneFromThen) {
  BoostScene scene(dir.path(), RestaurantType::Buffet, false);
  scene.Run(kFrame);
  scene.boosts->ActivateBoost(BoostType::PlayerStackSize, 0.5f);
  // Forgets the activation's own announcement. The second that follows is twice the boost's
  // length, so an end announced again on later frames would show.
  scene.announced.clear();
  scene.Run(1);
  EXPECT_EQ(scene.announced, std::vector<BoostType>{BoostType::PlayerStackSize});
  EXPECT_EQ(scene.boosts->GetBoostCurrentDuration(BoostType::PlayerStackSize), 0);
  EXPECT_FLOAT_EQ(scene.boosts->GetBoostValue(BoostType::PlayerStackSize), 1);
}

TEST_F(BoostManagerTest, TheLevelUpScreenHoldsEveryBoost) {
  BoostScene scene(dir.path(), RestaurantType::Buffet, false);
  scene.Run(kFrame);
  scene.boosts->ActivateBoost(BoostType::PlayerSpeed, 10);
  Hub::emit(HubEvent::LevelUpStart, int32_t{2});
  // Twice the boost's 10 s, so it would have run out if the hold did not work.
  scene.Run(20);
  EXPECT_FLOAT_EQ(scene.boosts->GetBoostCurrentDuration(BoostType::PlayerSpeed), 10);
  EXPECT_FLOAT_EQ(scene.boosts->GetBoostValue(BoostType::PlayerSpeed), 1.5f);
  Hub::emit(HubEvent::LevelUpEnd);
  // Leaves about 0.1 s of the 10, which the next 0.2 s use up. Together the two checks show that
  // the time went on from where it was held.
  scene.Run(9.9);
  EXPECT_TRUE(scene.boosts->IsBoostActive(BoostType::PlayerSpeed));
  scene.Run(0.2);
  EXPECT_FALSE(scene.boosts->IsBoostActive(BoostType::PlayerSpeed));
}

// Four scenes share one folder, and each block must close before the next opens, because the save
// happens in the teardown.
TEST_F(BoostManagerTest, SavedBoostsResumeOnlyInTheirOwnRestaurantAndOnlyWhenKept) {
  {
    BoostScene sushi(dir.path(), RestaurantType::Sushi, false);
    sushi.Run(kFrame);
    sushi.boosts->ActivateBoost(BoostType::PlayerSpeed, 42);
    EXPECT_EQ(sushi.boosts->SaveId(), "SushiBoostManager");
  }  // the scene's teardown saves
  {
    // Restoring is on here, so the boost is missing because of the restaurant and not because of
    // the flag.
    BoostScene bakery(dir.path(), RestaurantType::Bakery, true);
    bakery.Run(kFrame);
    EXPECT_FALSE(bakery.boosts->IsBoostActive(BoostType::PlayerSpeed));
    EXPECT_TRUE(bakery.announced.empty());
  }
  {
    BoostScene kept(dir.path(), RestaurantType::Sushi, true);
    kept.Run(kFrame);
    EXPECT_EQ(kept.announced, std::vector<BoostType>{BoostType::PlayerSpeed});
    // The tolerance leaves room for the one frame of 0.02 s since the restore, about 41.98 s left.
    EXPECT_NEAR(kept.boosts->GetBoostCurrentDuration(BoostType::PlayerSpeed), 42, 0.05);
    EXPECT_FLOAT_EQ(kept.boosts->GetBoostValue(BoostType::PlayerSpeed), 1.5f);
  }
  {
    // The scene before saved the boost again with nearly 42 s left, so there is something to drop.
    BoostScene dropped(dir.path(), RestaurantType::Sushi, false);
    dropped.Run(kFrame);
    EXPECT_EQ(dropped.announced.size(), BoostManager::boostTypes.size());  // every kind ended
    EXPECT_EQ(dropped.boosts->GetBoostCurrentDuration(BoostType::PlayerSpeed), 0);
  }
}

}  // namespace
}  // namespace ps
