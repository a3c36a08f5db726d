/*
 * Checks how added experience turns into level-ups, and where it is cut short. Each test adds
 * experience through the manager, then compares the stored stats with the hub events that the
 * fixture's listeners collected. A level-up is requested at once but announced only when frames
 * run, and the next waits until LevelUpEnd is emitted, so the placing of Frames and emit calls
 * decides what a test sees. Focus, tutorial and delay states each change what an addition does.
 */
#include "floor/experience_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/tutorial_event_manager.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// Levels 0..4 at 0, 10, 30, 60, 100 experience; main titles A A B B B.
std::vector<ExperienceData> Table() {
  std::vector<ExperienceData> rows;
  const std::pair<const char*, int> levels[] = {{"A", 0}, {"A", 10}, {"B", 30}, {"B", 60}, {"B", 100}};
  int i = 0;
  for (const auto& [main, need] : levels) {
    ExperienceData d;
    d.mainTitle = main;
    // The number in the title equals the row index, so a title such as "t2" shows directly which
    // level was looked up.
    d.title = "t" + std::to_string(i++);
    d.experienceNeeded = need;
    rows.push_back(d);
  }
  return rows;
}

class ExperienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world.CreateObject("game").AddComponent<GameHandler>();
    // The id has to be set before Initialize runs below, which in turn waits until the batch has
    // ended and the data and saver objects are awake.
    stats->saveDataId = "testLevels";
    game.commonLevelStats = stats;
    focus = &world.CreateObject("focus").AddComponent<FocusHandler>();
    experience = &world.CreateObject("xp").AddComponent<ExperienceManager>();
    experience->experienceData = Table();
    world.EndBatch();
    stats->Initialize();
    // The listeners are added after the batch, when the hub object exists, and before the first
    // frame.
    Hub::on(HubEvent::ExperienceChange, HubListener(nullptr, 1, [this](const HubPayload&) { ++changes; }));
    Hub::on(HubEvent::LevelUpStart,
            HubListener(nullptr, 2, [this](const HubPayload& p) { levelUps.push_back(PayloadAs<int32_t>(p)); }));
    world.Frame(0.02);
    changes = 0;  // the game object's first-frame announcement
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
  // Declared before the world, since members are built in order: the world's config takes this
  // path, and the directory outlives the world.
  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  FocusHandler* focus = nullptr;
  ExperienceManager* experience = nullptr;
  int changes = 0;
  std::vector<int32_t> levelUps;
};

// The total would be 12 + 50 = 62, past the next threshold at 30, but with a level-up still
// pending it is cut to exactly 30. Only one level-up, to 1, is announced, and each addition sends
// one change event even when it is cut.
TEST_F(ExperienceTest, AThresholdRequestsOneLevelUpAndALaterOneStopsExactlyAtTheNext) {
  experience->AddExperience(12);
  EXPECT_EQ(experience->GetExperience(), 12);
  EXPECT_EQ(experience->GetLevel(), 1);  // reads one higher at once
  experience->AddExperience(50);         // crosses 30 before the level-up has started
  EXPECT_EQ(experience->GetExperience(), 30);
  Frames(2);
  EXPECT_EQ(levelUps, std::vector<int32_t>{1});
  EXPECT_EQ(DataHandler::Instance()->GetInt(DataType::GlobalLevel), 1);
  EXPECT_EQ(stats->GetLevel(), 2);
  EXPECT_EQ(stats->GetPromotionTitle(), "t2");
  EXPECT_EQ(changes, 2);
}

TEST_F(ExperienceTest, ExperienceArrivingDuringALevelUpQueuesTheNextAndTheScreenStillReleasesItsOwnFocus) {
  experience->AddExperience(40);  // past 10 and 30 at once: one level-up to 1 is requested
  Frames(2);
  ASSERT_EQ(levelUps, std::vector<int32_t>{1});
  // Remembered now, so that the check after LevelUpEnd asks about this very hold, whatever the
  // manager holds by then.
  const int first = experience->heldFocusId();
  experience->AddExperience(20);  // 60 while the screen is open: the next level-up waits behind it
  EXPECT_TRUE(experience->requestedToLevelUp());
  Hub::emit(HubEvent::LevelUpEnd);
  EXPECT_FALSE(FocusHandler::IsHolding(first));
  Frames(2);
  // The second level-up goes straight to 3, the level at 60, with no separate one for level 2.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{1, 3}));
  Hub::emit(HubEvent::LevelUpEnd);
  Frames(2);
  EXPECT_TRUE(focus->IsDefaultFocus()) << "both level-up focuses were released";
}

// Level 1 needs 10, so 0 + 25 is cut to 9, and 9 + 5 is cut to 9 again. Each cut sends its own
// TutorialIncomplete.
TEST_F(ExperienceTest, AnUnfinishedTutorialStopsOneBelowTheThreshold) {
  auto& tutorial = world.CreateObject("tutorial").AddComponent<TutorialEventManager>();
  tutorial.tutorialSteps = std::vector<TutorialStep>(2);  // two steps from level 0
  int incomplete = 0;
  Hub::on(HubEvent::TutorialIncomplete, HubListener(nullptr, 3, [&](const HubPayload&) { ++incomplete; }));
  experience->AddExperience(25);
  experience->AddExperience(5);
  EXPECT_EQ(experience->GetExperience(), 9);
  EXPECT_EQ(incomplete, 2);
  // An index equal to the number of steps means the tutorial is finished, so the next point may
  // reach the threshold.
  tutorial.currentStepIndex = 2;
  experience->AddExperience(1);
  EXPECT_EQ(experience->GetExperience(), 10);
}

// While level-ups are delayed, an addition that would cross a threshold is dropped whole: 5 + 20
// would pass 10, so 5 remains and not 9.
TEST_F(ExperienceTest, DelayedLevelUpsDropTheCrossingAmountAndTheLastLevelGrowsFreely) {
  experience->DelayLevelUp(10);
  experience->AddExperience(5);
  experience->AddExperience(20);
  EXPECT_EQ(experience->GetExperience(), 5);
  stats->SetExperience(150, 4, "t4");
  // The first addition gives 2,000,000,150, which still fits in 32 bits; the second would overflow
  // and has to stop at the maximum.
  experience->AddExperience(2'000'000'000);
  experience->AddExperience(2'000'000'000);
  EXPECT_EQ(experience->GetExperience(), INT32_MAX);  // saturates
  EXPECT_FLOAT_EQ(experience->GetProgressToNextLevel(), 1);
  EXPECT_TRUE(levelUps.empty());
}

// Stars count back from three at the last title of a group. Group A has two titles, giving 2 and
// 3; group B has three, so 30 experience gives 1 and 100 gives 3.
TEST_F(ExperienceTest, TitlesStarsAndRuns) {
  const std::tuple<int, int, int, int> cases[] = {
      // experience, stars, main title index, title index
      {0, 2, 0, 0},
      {10, 3, 0, 1},
      {30, 1, 1, 0},
      {100, 3, 1, 2},
  };
  for (const auto& [xp, stars, mainIndex, titleIndex] : cases) {
    stats->SetExperience(xp, experience->GetLevel(xp), experience->GetTitle(xp));
    EXPECT_EQ(experience->GetStarAmount(), stars) << xp;
    EXPECT_EQ(experience->GetMainTitleIndex(), mainIndex) << xp;
    EXPECT_EQ(experience->GetTitleIndex(), titleIndex) << xp;
  }
  EXPECT_EQ(experience->GetTitleAmount(0), 2);
  // The argument is a level, not a main title index: level 4 lies in group B, which has three
  // titles.
  EXPECT_EQ(experience->GetTitleAmount(4), 3);
}

// A level-up's bonus is money: far down the road it is more than a 32-bit count holds, and is paid whole.
TEST_F(ExperienceTest, TheBonusCashOfALevelIsPaidWholeBeyondThirtyTwoBits) {
  // Row 2 begins at 30 experience, which is the value passed to GetBonusCash. The amount exceeds
  // even the unsigned 32-bit limit of 4,294,967,295.
  experience->experienceData[2].bonusCash2 = Reward::Absolute(5'000'000'000);
  EXPECT_EQ(experience->GetBonusCash(30), 5'000'000'000);
}

}  // namespace
}  // namespace ps
