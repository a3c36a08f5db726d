/*
 * Plays a four-step tutorial without a screen and checks which arrow is up, which locks are open
 * and which step index is stored. Each test builds a TutorialRun, reports uses through its
 * FakeSource objects and steps frames by hand. A report that fits the shown step takes effect
 * within the call: the arrow goes, the locks open and the index moves on, while the next step
 * needs further frames to show. Progress is saved when a run is destroyed, so a second run on the
 * same folder acts as a restart. The runs reach the hub and the saver through shared access
 * points, so one run has to end before the next begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/upgrader.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/tutorial_arrow.h"
#include "progression/tutorial_cheater.h"
#include "progression/tutorial_event_manager.h"
#include "progression/tutorial_event_source.h"
#include "progression/tutorial_trigger.h"
#include "scenes/kit/tutorial.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

// Stands for a station: it tells its listener whenever the test uses it.
class FakeSource : public Component, public ITutorialEventSource {
 public:
  // Keeps one listener; a second registration replaces the first.
  void AddTutorialEventListener(std::function<void()> callback) override { listener = std::move(callback); }
  void Use() {
    // Calling an empty std::function throws, so a use before anyone listens does nothing.
    if (listener) listener();
  }
  std::function<void()> listener;
};

// One run of a small restaurant with four steps:
//   0: take from source A    opens lock 0, blocks the pad
//   1: unlock room B          opens lock 1 (a cached report)
//   2: enter zone C           lifts the pad's blocker
//   3: use D, from level 1    opens lock 3
// Two runs on the same data folder are a restart.
class TutorialRun {
 public:
  // A positive `experience` is set once the stats are initialized, with its level looked up in the
  // table below. The rows need 0, 10 and 20, so 10 gives level 1. With 0 the stats stay as
  // Initialize() leaves them.
  explicit TutorialRun(const std::string& dataDir, int32_t experience = 0)
      : world(WorldConfig{.dataDir = dataDir, .assetDir = PLATESTACK_SOURCE_DIR "/assets"}) {
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world.CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "tutorialLevels";
    game.commonLevelStats = stats;
    world.CreateObject("focus").AddComponent<FocusHandler>();
    experienceManager = &world.CreateObject("xp").AddComponent<ExperienceManager>();
    for (int i = 0; i < 3; ++i) {
      ExperienceData row;
      row.mainTitle = "A";
      row.title = "t" + std::to_string(i);
      row.experienceNeeded = i * 10;
      experienceManager->experienceData.push_back(row);
    }
    player = &world.CreateObject("player");
    player->SetTag("Player");
    player->transform().SetPosition({3, 0, 4});

    // The pad is what the blocker acts on: its own collider and its child "DropArea". The cheater
    // sits on the same object and starts out inactive; step 0 activates it and step 2 removes it.
    pad = &world.CreateObject("pad");
    padCollider = &pad->AddComponent<BoxCollider>();
    padCollider->isTrigger = true;
    dropArea = &world.CreateObject("DropArea", &pad->transform());
    pad->AddComponent<Upgrader>();
    cheat = pad->AddComponent<TutorialCheater>();

    const TutorialEventType types[] = {TutorialEventType::SourceUsed, TutorialEventType::Unlocked,
                                       TutorialEventType::Entered, TutorialEventType::Used};
    std::vector<TutorialStep> steps;
    // Targets A to D stand at x = 0, 4, 8 and 12. A lock is created for each step so that locks[i]
    // matches step i, but lock 2 is tied to no step, which is why the tests pass over it.
    for (int i = 0; i < 4; ++i) {
      GameObject& target = world.CreateObject(std::string(1, static_cast<char>('A' + i)));
      target.transform().SetPosition({static_cast<float>(i) * 4, 0, -6});
      sources.push_back(&target.AddComponent<FakeSource>());
      locks.push_back(&world.CreateObject("lock" + std::to_string(i)).AddComponent<GenericLock>());
      steps.push_back(kit::Step(world, target, types[i], "step " + std::to_string(i)));
      if (i != 2) steps.back().locksToOpen.push_back(*locks.back());
    }
    // Both lists name the same cheater. This and the level below must be set before the steps are
    // moved into the manager.
    steps[0].cheatsToActivate.push_back(cheat);
    steps[2].cheatsToRemove.push_back(cheat);
    steps[3].levelNeeded = 1;
    manager = &kit::Tutorial(world, player->transform(), std::move(steps));
    world.EndBatch();
    stats->Initialize();
    if (experience > 0) stats->SetExperience(experience, experienceManager->GetLevel(experience), "t");
    // Registered before the first frames run, so the event for step 0 is counted and a fresh run
    // starts with tutorialEvents at 1.
    Hub::on(HubEvent::TutorialEvent, HubListener(nullptr, 1, [this](const HubPayload&) { ++tutorialEvents; }));
    Run(0.2);
  }
  // The body runs before the members are destroyed, so the world and its saver still exist here.
  // Without this call a later run on the folder would have no assurance of finding this one's
  // progress.
  ~TutorialRun() {
    if (GameSaver* saver = GameSaver::Instance()) saver->SaveState();
  }

  void Run(double seconds) {
    // The small allowance absorbs rounding in the summed frame times. Run(0.2) is meant to be ten
    // frames of 0.02 s, and a sum just short of 0.2 would otherwise add an eleventh.
    const double end = world.time().time + seconds - 1e-9;
    while (world.time().time < end) world.Frame(0.02);
  }
  // The arrow of step i, or null.
  TutorialArrow* Arrow(size_t i) const { return manager->tutorialSteps[i].arrow.Get(); }
  // Which step's arrow is up; -1 for none.
  int ShownArrow() const {
    // Looks at the list's steps alone, so a zone's arrow gives -1 here. Were two arrows up, the
    // later index would be returned.
    int shown = -1;
    for (size_t i = 0; i < manager->tutorialSteps.size(); ++i)
      if (Arrow(i)->IsShown()) shown = static_cast<int>(i);
    return shown;
  }
  // Asks for all three signs of the block. `cheat` is tested first because it reads as empty once
  // the component is removed, and must not be followed then.
  bool PadBlocked() const { return cheat && cheat->activated && !padCollider->enabled() && !dropArea->activeSelf(); }

  // Declared first and so destroyed last. The raw pointers below point at objects that this world
  // owns and must not be used after it, nor after their object is removed from it.
  World world;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  ExperienceManager* experienceManager = nullptr;
  GameObject* player = nullptr;
  GameObject* pad = nullptr;
  BoxCollider* padCollider = nullptr;
  GameObject* dropArea = nullptr;
  Ref<TutorialCheater> cheat;
  std::vector<FakeSource*> sources;
  std::vector<GenericLock*> locks;
  TutorialEventManager* manager = nullptr;
  int tutorialEvents = 0;
};

// A zone with a step of its own (use E), added to a run at step 0.
struct Zone {
  // Points into the world without owning anything. It dangles once the zone has triggered as often
  // as it may and is removed, so tests that go that far watch the zone's object through a Ref.
  TutorialTrigger* trigger;
  GenericLock* room;   // opened when the zone first triggers
  GenericLock* prize;  // opened by the zone's step
  FakeSource* target;
};

Zone AddZone(TutorialRun& run) {
  World& w = run.world;
  GameObject& target = w.CreateObject("E");
  target.transform().SetPosition({0, 0, 8});
  Zone zone{nullptr, &w.CreateObject("room").AddComponent<GenericLock>(),
            &w.CreateObject("prize").AddComponent<GenericLock>(), &target.AddComponent<FakeSource>()};
  GameObject& volume = w.CreateObject("zone");
  // The volume ties the step to its zone. The step is given its lock and handed to the manager
  // before the trigger component is added to that volume.
  TriggeredTutorialStep triggered{volume, kit::Step(w, target, TutorialEventType::Entered, "zone")};
  triggered.step.locksToOpen.push_back(*zone.prize);
  run.manager->triggeredSteps.push_back(std::move(triggered));
  zone.trigger = &volume.AddComponent<TutorialTrigger>();
  zone.trigger->saveDataID = "zoneStep";
  zone.trigger->locksToOpenBefore.push_back(*zone.room);
  volume.AddComponent<BoxCollider>().isTrigger = true;
  // Gives the trigger frames to read its saved count. On a restart after the zone has triggered,
  // this is where the room opens again and the zone goes, so the returned `trigger` must not be
  // used then.
  run.Run(0.1);
  return zone;
}

class TutorialStepsTest : public ::testing::Test {
 protected:
  // The folder must exist before a run opens it as its data folder.
  void SetUp() override { std::filesystem::create_directories(dir.path()); }
  TempDir dir;
};

TEST_F(TutorialStepsTest, StepsFollowOneAnotherAsTheirTargetsAreUsedAndEachIndexIsSaved) {
  TutorialRun run(dir.path());
  ASSERT_EQ(run.ShownArrow(), 0);
  EXPECT_TRUE(run.manager->isActive);
  EXPECT_EQ(run.tutorialEvents, 1);
  EXPECT_FALSE(run.manager->IsTutorialCompletedForLevel());

  // Reports that are not the shown step's do nothing to it.
  run.sources[2]->Use();  // the wrong object... (Entered, not cached: forgotten)
  run.manager->HandleEvent(TutorialEventType::SinkUsed, &run.sources[0]->gameObject());  // the wrong type
  run.Run(0.3);
  EXPECT_EQ(run.ShownArrow(), 0);
  EXPECT_FALSE(run.locks[0]->isUnlocked);

  // Everything up to the index is checked with no frame in between, as it happens within the
  // report. The next arrow is looked for after the 0.3 s below.
  run.sources[0]->Use();
  EXPECT_FALSE(run.Arrow(0)->IsShown());
  EXPECT_TRUE(run.locks[0]->isUnlocked);
  EXPECT_TRUE(run.PadBlocked());
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 1);
  run.Run(0.3);
  EXPECT_EQ(run.ShownArrow(), 1);
  EXPECT_EQ(run.tutorialEvents, 2);

  run.sources[1]->Use();
  run.Run(0.3);
  EXPECT_EQ(run.ShownArrow(), 2);
  run.sources[2]->Use();
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 3);
  // The removed blocker goes with the next frame, and the Ref reads as empty from then on.
  run.world.Frame(0.02);
  EXPECT_FALSE(run.cheat) << "lifting a blocker removes it";
  EXPECT_TRUE(run.padCollider->enabled());
  EXPECT_TRUE(run.dropArea->activeSelf());

  // Step 3 waits for level 1; until then the gate lets the player level up.
  run.Run(0.5);
  EXPECT_EQ(run.ShownArrow(), -1);
  EXPECT_TRUE(run.manager->IsTutorialCompletedForLevel());
  // Row 1 of the table needs 10, so this reaches level 1 exactly. The gate closes again at once,
  // because step 3 is now due.
  run.experienceManager->AddExperience(10);
  EXPECT_EQ(run.experienceManager->GetLevel(), 1);
  EXPECT_FALSE(run.manager->IsTutorialCompletedForLevel());
  // The test sends this event itself after the level has risen, and step 3 is expected to show
  // after it.
  Hub::emit(HubEvent::LevelUpEnd);
  run.Run(0.3);
  EXPECT_EQ(run.ShownArrow(), 3);

  run.sources[3]->Use();
  EXPECT_TRUE(run.locks[3]->isUnlocked);
  EXPECT_TRUE(run.manager->tutorialCompleted);
  EXPECT_TRUE(run.manager->IsTutorialCompletedForLevel());
  // An index equal to the number of steps stands for a finished tutorial.
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 4);
  run.Run(0.5);
  EXPECT_EQ(run.ShownArrow(), -1);
  EXPECT_FALSE(run.manager->LineVisible());
}

TEST_F(TutorialStepsTest, ACachedReportEndsItsStepWhenItShowsButAnEarlyEntryIsLost) {
  TutorialRun run(dir.path());
  // Both reports come while step 0 is shown. An Unlocked report is kept for its step, an Entered
  // report is not, and the rest of the test follows from that difference.
  run.sources[1]->Use();  // the room is bought while the first step still shows
  run.sources[2]->Use();  // the zone is entered too early
  run.sources[0]->Use();
  // Counting events is the way to see step 1 here: it is shown and ended within one pass, so its
  // arrow is not up at any point where the test looks.
  const int before = run.tutorialEvents;
  run.Run(0.2);
  EXPECT_EQ(run.tutorialEvents, before + 1) << "step 1 is shown";
  EXPECT_EQ(run.ShownArrow(), -1) << "and ends in the same pass";
  EXPECT_TRUE(run.locks[1]->isUnlocked);
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 2);
  run.Run(0.3);
  EXPECT_EQ(run.ShownArrow(), 2) << "the early entry counts for nothing";
  run.sources[2]->Use();
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 3);
}

// Plays up to step `k`, then restarts: the finished steps take effect at once and step k is the one shown,
// and it can still be done.
TEST_F(TutorialStepsTest, ARestartAtEveryStepReplaysTheFinishedOnesAndLeavesTheCurrentOnePossible) {
  // With k = 4 all the steps are finished before the restart.
  for (int k = 0; k <= 4; ++k) {
    SCOPED_TRACE("restart at step " + std::to_string(k));
    // A folder for each round, so that one round's saved index cannot reach the next.
    TempDir folder;
    std::filesystem::create_directories(folder.path());
    {
      TutorialRun first(folder.path());
      for (int i = 0; i < k; ++i) {
        // Step 3 needs level 1, so the experience has to come before the frames that are to show
        // it.
        if (i == 3) {
          first.experienceManager->AddExperience(10);
          Hub::emit(HubEvent::LevelUpEnd);
        }
        first.Run(0.3);
        first.sources[static_cast<size_t>(i)]->Use();
      }
      ASSERT_EQ(first.stats->GetTutorialStepIndex(), k);
    }
    // From k = 3 on, the restart is given the experience of level 1 as well; at level 0 step 3
    // would wait and no arrow would be up.
    TutorialRun again(folder.path(), k >= 3 ? 10 : 0);
    EXPECT_EQ(again.manager->currentStepIndex, k);
    for (int i = 0; i < 4; ++i)
      if (i != 2) EXPECT_EQ(again.locks[static_cast<size_t>(i)]->isUnlocked, i < k) << "lock " << i;
    // With k = 3 or 4 steps 0 and 2 are both replayed, so the block is put on and lifted again and
    // the pad ends up free.
    EXPECT_EQ(again.PadBlocked(), k == 1 || k == 2) << "applied by step 0, lifted by step 2";
    EXPECT_EQ(again.padCollider->enabled(), !(k == 1 || k == 2));
    if (k == 4) {
      EXPECT_EQ(again.ShownArrow(), -1);
      EXPECT_TRUE(again.manager->tutorialCompleted);
      // There is no fifth source to use, so the round ends here.
      continue;
    }
    EXPECT_EQ(again.ShownArrow(), k);
    again.sources[static_cast<size_t>(k)]->Use();
    EXPECT_EQ(again.stats->GetTutorialStepIndex(), k + 1);
  }
}

TEST_F(TutorialStepsTest, ForcingTheEndAppliesEveryUnfinishedStepWithOrWithoutAShownStep) {
  {
    TutorialRun run(dir.path());
    run.sources[0]->Use();
    run.Run(0.3);
    ASSERT_EQ(run.ShownArrow(), 1);
    // Step 1 is shown and steps 2 and 3 are still to come. All three take effect now, step 3 too,
    // although the player is below the level it needs.
    run.manager->ForceCompleteTutorial();
    EXPECT_EQ(run.ShownArrow(), -1);
    EXPECT_FALSE(run.manager->LineVisible());
    EXPECT_TRUE(run.locks[1]->isUnlocked);
    EXPECT_TRUE(run.locks[3]->isUnlocked);
    run.world.Frame(0.02);
    EXPECT_FALSE(run.cheat);
    EXPECT_TRUE(run.padCollider->enabled());
    EXPECT_EQ(run.stats->GetTutorialStepIndex(), 4);
    run.Run(0.5);
    EXPECT_EQ(run.ShownArrow(), -1) << "nothing is queued afterwards";
  }
  // Waiting for level 1 at step 3, nothing shows; forcing the end still opens step 3's own lock.
  TempDir folder;
  std::filesystem::create_directories(folder.path());
  {
    TutorialRun first(folder.path());
    // Plays steps 0 to 2 and gives no experience, so the run stops in front of step 3 with nothing
    // shown.
    for (size_t i = 0; i < 3; ++i) {
      first.Run(0.3);
      first.sources[i]->Use();
    }
    first.Run(0.3);
    ASSERT_EQ(first.ShownArrow(), -1);
    first.manager->ForceCompleteTutorial();
    EXPECT_TRUE(first.locks[3]->isUnlocked);
    EXPECT_EQ(first.stats->GetTutorialStepIndex(), 4);
  }
  // The block above has ended and saved index 4, so this run starts with the tutorial already
  // complete.
  TutorialRun again(folder.path());
  EXPECT_TRUE(again.manager->tutorialCompleted);
  EXPECT_EQ(again.ShownArrow(), -1);
}

TEST_F(TutorialStepsTest, TheArrowBobsOverItsTargetAndTheLineRunsFromThePlayerToIt) {
  TutorialRun run(dir.path());
  TutorialArrow& arrow = *run.Arrow(0);
  const Vec3 target = run.sources[0]->transform().position();
  // Only x and z are compared with the target, since the height changes as the arrow bobs.
  EXPECT_NEAR(arrow.transform().position().x, target.x, 1e-4f);
  EXPECT_NEAR(arrow.transform().position().z, target.z, 1e-4f);
  float low = 1e9f, high = -1e9f;
  // 60 frames of 0.02 s make 1.2 s, in which the model must come near both ends of its path: the
  // rest position and 1 above it.
  for (int i = 0; i < 60; ++i) {
    run.world.Frame(0.02);
    const float y = arrow.model->localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(low, arrow.restPosition().y, 0.05f);
  EXPECT_NEAR(high, arrow.restPosition().y + 1, 0.05f);

  // One line serves all the steps. The same reference is read again below, when it has to end at
  // step 1's arrow.
  const LineRenderer& line = *run.manager->lineRenderer;
  ASSERT_TRUE(run.manager->LineVisible());
  // Moved while the line is up, to see that its start follows the player and is not fixed when the
  // step shows.
  run.player->transform().SetPosition({5, 0, 1});
  const float offset = line.dashOffset;
  run.world.Frame(0.02);
  ASSERT_EQ(line.points.size(), 2u);
  // Both ends are raised by the same height, so with the player at (5, 0, 1) the line starts at
  // (5, h, 1).
  const float h = run.manager->lineRendererHeight;
  EXPECT_NEAR(glm::distance(line.points[0], Vec3(5, h, 1)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(line.points[1], arrow.transform().position() + Vec3(0, h, 0)), 0, 1e-4f);
  EXPECT_LT(line.dashOffset, offset) << "the dashes march towards the arrow";

  run.sources[0]->Use();
  EXPECT_FALSE(run.manager->LineVisible());
  // Taken right after the report, while the arrow is already hidden. The exact comparison at the
  // end holds only if no later frame moves the model.
  const float stoppedAt = arrow.model->localPosition().y;
  run.Run(0.3);
  run.world.Frame(0.02);
  EXPECT_NEAR(glm::distance(line.points[1], run.Arrow(1)->transform().position() + Vec3(0, h, 0)), 0, 1e-4f)
      << "the next step's line ends at its own arrow";
  EXPECT_FALSE(arrow.IsShown());
  EXPECT_EQ(arrow.model->localPosition().y, stoppedAt) << "a hidden arrow stops bobbing";
}

TEST_F(TutorialStepsTest, AStepWaitsForItsShareOfTheLevelAndItsDelayUnlessItsReportCameEarly) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "reported early" : "waits");
    TempDir folder;
    std::filesystem::create_directories(folder.path());
    TutorialRun run(folder.path());
    // Changed while step 0 is still shown, so the new values are in place before step 1's turn
    // comes.
    TutorialStep& step = run.manager->tutorialSteps[1];
    // Level 1 needs 10 experience, so half of the level is the 5 added below.
    step.progressNeeded = 0.5f;
    step.delayStart = 1;
    // The kept report lifts both waits: step 1 is shown and done within 0.2 s, without any
    // experience and without its 1 s delay.
    if (early) run.sources[1]->Use();  // the room is bought while step 0 shows
    const int before = run.tutorialEvents;
    run.sources[0]->Use();
    run.Run(0.2);
    if (early) {
      EXPECT_EQ(run.tutorialEvents, before + 1) << "shown in the next pass, waiting for nothing";
      EXPECT_EQ(run.stats->GetTutorialStepIndex(), 2) << "and done in it";
      continue;
    }
    // Longer than the 3 s between two looks at the experience, so at least one look has found it
    // too low.
    run.Run(4);
    EXPECT_EQ(run.tutorialEvents, before) << "below half of the level's experience";
    run.experienceManager->AddExperience(5);
    // The loop below stops when the step shows or after 6 s, so a step that does not come fails
    // the checks and does not hang the test.
    const double from = run.world.time().time;
    while (run.tutorialEvents == before && run.world.time().time < from + 6) run.world.Frame(0.02);
    const double waited = run.world.time().time - from;
    EXPECT_EQ(run.ShownArrow(), 1);
    EXPECT_GE(waited, 1.0) << "the start delay follows the experience";
    // Up to 3 s until the next look and then the 1 s delay make 4 s; with the two small terms the
    // bound is 4.25 s, well inside the loop's 6 s.
    EXPECT_LE(waited, 3 + 0.15 + 1 + 0.1) << "the experience is looked at every 3 s";
  }
}

// A zone's step: it opens its room at once, its step waits behind the shown one, ends with its
// own report without moving the list on, and the zone goes once it has triggered as often as it may.
TEST_F(TutorialStepsTest, ATriggeredStepWaitsItsTurnAndLeavesTheListWhereItWas) {
  {
    TutorialRun run(dir.path());
    const Zone zone = AddZone(run);
    // Watches the zone's object, because zone.trigger itself cannot tell that it has been removed.
    const Ref<GameObject> volume(zone.trigger->gameObject());
    TutorialArrow& arrow = *run.manager->triggeredSteps[0].step.arrow;
    // The contact is reported by hand, so the result does not depend on where the player and the
    // zone stand.
    zone.trigger->OnTriggerEnter(run.player->AddComponent<SphereCollider>());
    EXPECT_TRUE(zone.room->isUnlocked);
    run.Run(0.3);
    EXPECT_EQ(run.ShownArrow(), 0) << "one step at a time";
    EXPECT_FALSE(arrow.IsShown());

    run.sources[0]->Use();
    run.Run(0.3);
    EXPECT_TRUE(arrow.IsShown()) << "queued before step 1";
    // ShownArrow() knows the list's steps alone, so -1 here means that step 1 is still waiting
    // behind the zone's step.
    EXPECT_EQ(run.ShownArrow(), -1);
    zone.target->Use();
    EXPECT_TRUE(zone.prize->isUnlocked);
    EXPECT_EQ(run.stats->GetTutorialStepIndex(), 1) << "a triggered step does not move the list";
    // The zone's count is kept under its own saveDataID, as text, apart from the tutorial's index.
    EXPECT_EQ(*GameSaver::Instance()->GetData("zoneStep"), "1");
    run.Run(0.3);
    EXPECT_FALSE(volume) << "triggered as often as it may";
    EXPECT_EQ(run.ShownArrow(), 1);
  }
  TutorialRun again(dir.path());
  // The zone is built anew, as a scene would build it on a restart, and the saved count decides
  // what becomes of it.
  const Zone zone = AddZone(again);
  EXPECT_TRUE(zone.room->isUnlocked) << "opened again at the start, the zone having triggered";
  EXPECT_EQ(again.world.Find("zone"), nullptr);
}

TEST_F(TutorialStepsTest, ForcingTheEndLeavesAWaitingZoneStepToRunItsCourse) {
  TutorialRun run(dir.path());
  const Zone zone = AddZone(run);
  zone.trigger->OnTriggerEnter(run.player->AddComponent<SphereCollider>());
  // Forcing the end finishes the list, which gives index 4, but leaves the queued zone step alone.
  // Its prize is still locked until its own target is used.
  run.manager->ForceCompleteTutorial();
  run.Run(0.3);
  ASSERT_TRUE(run.manager->triggeredSteps[0].step.arrow->IsShown()) << "the zone's step still shows";
  zone.target->Use();
  EXPECT_TRUE(zone.prize->isUnlocked);
  EXPECT_EQ(zone.trigger->triggeredTimes, 1) << "and tells its zone that it ended";
  EXPECT_EQ(run.stats->GetTutorialStepIndex(), 4);
}

TEST_F(TutorialStepsTest, ATriggerNeedsItsContactsOnceAndSavesHowOftenItTriggered) {
  // A trigger without a step of its own.
  TutorialRun run(dir.path());
  GameObject& zone = run.world.CreateObject("zone");
  auto& trigger = zone.AddComponent<TutorialTrigger>();
  trigger.saveDataID = "zoneTrigger";
  // Three accepted contacts are needed for the first triggering; after it one is enough.
  trigger.collisionsToTrigger = 3;
  // With 0 here the zone is not removed after a triggering, so the test can go on touching it.
  trigger.maximumTriggers = 0;
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  run.Run(0.1);
  run.manager->ForceCompleteTutorial();  // complete: a triggering runs its callback at once
  auto& body = run.player->AddComponent<SphereCollider>();
  // Touches come 0.6 s apart, and one within a second of the last accepted touch is ignored. Those
  // at 0, 1.2 and 2.4 s count and those at 0.6 and 1.8 s do not, so the fifth touch is the third
  // accepted one. An ignored touch does not start the second anew, or none after the first would
  // be accepted.
  auto touch = [&] {
    trigger.OnTriggerEnter(body);
    run.Run(0.6);
  };
  touch();
  touch();  // within a second of the first: ignored
  touch();
  EXPECT_EQ(trigger.triggeredTimes, 0);
  touch();
  touch();
  EXPECT_EQ(trigger.triggeredTimes, 1) << "the third accepted contact";
  // At 3.0 s, again within a second of the last accepted touch, so the next one at 3.6 s makes the
  // second triggering.
  touch();
  touch();
  EXPECT_EQ(trigger.triggeredTimes, 2) << "one contact each after the first triggering";
  EXPECT_EQ(*GameSaver::Instance()->GetData("zoneTrigger"), "2");
}

}  // namespace
}  // namespace ps
