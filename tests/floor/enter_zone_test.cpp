/*
 * Drives entry pads by hand and checks when they open, hold, reset or refuse the player. The tests
 * call OnTriggerEnter and OnTriggerExit directly, let frames pass through Stand, then read the
 * pad's Fill and the count kept by a Counter on the pad's own object. The base fixture builds the
 * player, the focus handler and a plain pad; the derived one adds a data handler, a rewarded pad
 * and a switchable advert answer. After an exit, a delay must pass before a new entry can start to
 * fill the pad, so tests that reuse a pad wait it out.
 */
#include "floor/enter_zone.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/collision_notifier.h"
#include "floor/enter_able.h"
#include "floor/object_enabler_trigger.h"
#include "floor/publisher_link.h"
#include "floor/rv_enter_zone.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// Keeps a count rather than a flag, so that a pad opening twice during one stay is caught.
class Counter : public Component, public IEnterAble {
 public:
  int entered = 0;
  void OnEnter() override { ++entered; }
};

class EnterZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor.world.BeginBatch();
    focus = &floor.world.CreateObject("focus").AddComponent<FocusHandler>();
    GameObject& p = floor.world.CreateObject("player");
    p.SetTag("Player");
    player = &p.AddComponent<SphereCollider>();
    p.transform().SetPosition({100, 0, 0});  // contacts come from the test alone, never from the physics
    GameObject& z = floor.world.CreateObject("pad");
    z.AddComponent<BoxCollider>().isTrigger = true;
    z.AddComponent<MeshRenderer>();
    // Nothing hands this target to the pad: sharing one object is what connects them.
    target = &z.AddComponent<Counter>();
    zone = &z.AddComponent<EnterZone>();
    floor.world.EndBatch();
    floor.Run(1.1);  // past the exit delay that counts from the start of the game
  }
  // Frames of kFrame for the given time, the player moving by step each frame.
  void Stand(double seconds, Vec3 step = Vec3{0}) {
    // The tiny subtraction keeps rounding in the summed frame times from adding one more frame at
    // the end. Any positive time, even 0.02, still runs at least one frame.
    const double end = floor.Now() + seconds - 1e-9;
    while (floor.Now() < end) {
      // Moves before the frame runs, so that the pad's update already sees the new position.
      player->transform().Translate(step);
      floor.world.Frame(FloorWorld::kFrame);
    }
  }

  FloorWorld floor;
  FocusHandler* focus = nullptr;
  SphereCollider* player = nullptr;
  Counter* target = nullptr;
  EnterZone* zone = nullptr;
};

// The rows bracket the one-second duration: 0.9 s must leave the pad shut and 1.1 s must open it.
// A walking player gets in only where stillness is not asked for or the duration is 0.
TEST_F(EnterZoneTest, APadOpensOnlyAfterTheTimeOfStandingStill) {
  const Vec3 walking{0.05f, 0, 0};
  const struct {
    const char* name;
    bool stationary;
    float triggerDuration;
    Vec3 step;
    double seconds;
    int entered;
  } cases[] = {
      {"walking across", true, 1, walking, 3, 0},      {"standing, not yet", true, 1, Vec3{0}, 0.9, 0},
      {"standing a second", true, 1, Vec3{0}, 1.1, 1}, {"walking, stillness not asked", false, 1, walking, 1.1, 1},
      {"no trigger time", true, 0, walking, 0.02, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zone->stationaryPlayerRequired = c.stationary;
    zone->triggerDuration = c.triggerDuration;
    // The pad and its counter are shared by all rows, so the count has to restart for each.
    target->entered = 0;
    zone->OnTriggerEnter(*player);
    Stand(c.seconds, c.step);
    EXPECT_EQ(target->entered, c.entered);
    if (c.entered) {
      Stand(0.5, c.step);
      EXPECT_EQ(zone->Fill(), 1.0f);  // stays full while the player stays, and opens nothing more
      EXPECT_EQ(target->entered, 1);
    }
    // The exit empties the pad within the call itself; no frame runs before the check.
    zone->OnTriggerExit(*player);
    EXPECT_EQ(zone->Fill(), 0.0f);
    Stand(1.1);  // the exit delay
  }
}

// Exit and re-entry happen in the same frame, so the second entry falls inside the delay. At 0.9 s
// the pad is still empty; by 2.1 s the delay and a whole fill have both passed, without another
// OnTriggerEnter.
TEST_F(EnterZoneTest, SteppingBackOnWaitsForTheExitDelay) {
  zone->OnTriggerEnter(*player);
  Stand(0.5);
  zone->OnTriggerExit(*player);
  zone->OnTriggerEnter(*player);
  Stand(0.9);
  EXPECT_EQ(zone->Fill(), 0.0f);
  EXPECT_EQ(target->entered, 0);
  Stand(1.2);
  EXPECT_EQ(target->entered, 1);
}

TEST_F(EnterZoneTest, APadDoesNotStartWhileControlsAreOffNorJustAfterTheyReturn) {
  Hub::emit(HubEvent::DisableControls);
  zone->OnTriggerEnter(*player);
  // Longer than the pad needs to open when controls are on, so a false IsInUse means the entry was
  // refused and not merely slow.
  Stand(1.5);
  EXPECT_FALSE(zone->IsInUse());
  Hub::emit(HubEvent::EnableControls);
  floor.world.Frame(FloorWorld::kFrame);
  zone->OnTriggerEnter(*player);  // within 0.1 s
  EXPECT_FALSE(zone->IsInUse());
  Stand(0.1);
  zone->OnTriggerEnter(*player);
  Stand(1.1);
  EXPECT_EQ(target->entered, 1);
}

// Two kinds of interruption differ here. Disabled controls let the fill run on: 0.3 s before and
// 0.3 s after give about 0.6, which passes the 0.5 check that the first part alone would fail. The
// focus event freezes it at that value.
TEST_F(EnterZoneTest, AFillingPadKeepsFillingUnderDisabledControlsButHoldsForAFocus) {
  zone->OnTriggerEnter(*player);
  Stand(0.3);
  Hub::emit(HubEvent::DisableControls);
  Stand(0.3);
  const float held = zone->Fill();
  EXPECT_GT(held, 0.5f);
  focus->SetFlags(false, false);
  focus->OnEnterChanged.Invoke(false);
  Stand(1);
  EXPECT_FLOAT_EQ(zone->Fill(), held);
  focus->OnEnterChanged.Invoke(true);
  // Resumes from the held value: about 0.6 plus 0.5 passes 1. A fill restarted from zero would
  // reach only half and leave the count at 0.
  Stand(0.5);
  EXPECT_EQ(target->entered, 1);
}

TEST_F(EnterZoneTest, ADisabledPadIgnoresThePlayerUntilEnabled) {
  zone->OnTriggerEnter(*player);
  Stand(0.5);
  zone->Disable();
  EXPECT_FALSE(zone->IsInUse());
  EXPECT_EQ(zone->Fill(), 0.0f);
  EXPECT_FALSE(zone->gameObject().GetComponent<BoxCollider>()->enabled());
  // The direct call goes round the collider that was just switched off, so the pad itself has to
  // refuse the entry.
  zone->OnTriggerEnter(*player);
  Stand(1.5);
  EXPECT_EQ(target->entered, 0);
  zone->Enable();
  zone->OnTriggerEnter(*player);
  Stand(1.1);
  EXPECT_EQ(target->entered, 1);
}

class Listener : public Component, public ICollisionListener {
 public:
  int touched = 0;
  void OnNotifierTriggerEnter(Collider&) override { ++touched; }
};

// Covers two small components with opposite rules: the notifier passes on a touch by any collider,
// while the enabler reacts to the player alone.
TEST_F(EnterZoneTest, SmallTriggerPadsForwardAndShowForThePlayer) {
  floor.world.BeginBatch();
  Listener& listener = floor.world.CreateObject("wallet").AddComponent<Listener>();
  CollisionNotifier& notifier = floor.world.CreateObject("pickup").AddComponent<CollisionNotifier>();
  notifier.targetListener = listener.gameObject();
  GameObject& shown = floor.world.CreateObject("shown");
  ObjectEnablerTrigger& enabler = floor.world.CreateObject("enabler").AddComponent<ObjectEnablerTrigger>();
  enabler.target = shown;
  GameObject& stranger = floor.world.CreateObject("stranger");
  stranger.transform().SetPosition({-100, 0, 0});
  SphereCollider& other = stranger.AddComponent<SphereCollider>();
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  notifier.OnTriggerEnter(other);  // any collider, no tag asked
  EXPECT_EQ(listener.touched, 1);
  // No entry has reached the enabler yet, so its target is already hidden from the start.
  EXPECT_FALSE(shown.activeSelf());
  enabler.OnTriggerEnter(other);
  EXPECT_FALSE(shown.activeSelf());
  enabler.OnTriggerEnter(*player);
  EXPECT_TRUE(shown.activeSelf());
  enabler.OnTriggerExit(*player);
  EXPECT_FALSE(shown.activeSelf());
}

class RVEnterZoneTest : public EnterZoneTest {
 protected:
  void SetUp() override {
    // Must come first: it builds the player and runs the clock past the opening exit delay that
    // the rewarded pad would otherwise meet too.
    EnterZoneTest::SetUp();
    floor.world.BeginBatch();
    data = &floor.world.CreateObject("data").AddComponent<DataHandler>();
    data->initialData = InitialData::Load(floor.world);
    GameObject& z = floor.world.CreateObject("rvPad");
    z.AddComponent<BoxCollider>().isTrigger = true;
    rvTarget = &z.AddComponent<Counter>();
    rv = &z.AddComponent<RVEnterZone>();
    rv->modelRenderer = floor.world.CreateObject("model").AddComponent<MeshRenderer>();
    for (Ref<Transform>* icon : {&rv->spinnerIcon, &rv->rvIcon, &rv->ticketIcon})
      *icon = floor.world.CreateObject("icon").transform();
    floor.world.EndBatch();
    // The query reads advertReady anew on each call, so a test changes the answer by setting the
    // field.
    PublisherLink::SetRewardedReadyQuery([this] { return advertReady; });
    floor.world.Frame(FloorWorld::kFrame);
  }
  // The query captures this fixture and is set through a static call, so it has to be replaced
  // before the fixture is destroyed, or it would point at a dead object.
  void TearDown() override { PublisherLink::SetRewardedReadyQuery({}); }
  // The order of the results matches the icon columns in the test table: spinner, video, ticket.
  std::vector<bool> Icons() {
    return {rv->spinnerIcon->gameObject().activeSelf(), rv->rvIcon->gameObject().activeSelf(),
            rv->ticketIcon->gameObject().activeSelf()};
  }

  DataHandler* data = nullptr;
  RVEnterZone* rv = nullptr;
  Counter* rvTarget = nullptr;
  bool advertReady = false;
};

// Exactly one icon shows in each row. A ticket wins over a ready advert, as the last row has both
// and shows the ticket; with neither, the spinner shows and the pad stays shut.
TEST_F(RVEnterZoneTest, ARewardedPadOpensOnlyWithAnAdvertOrATicketAndSaysWhich) {
  const struct {
    bool advert;
    int32_t tickets;
    bool opens;
    std::vector<bool> icons;  // spinner, video, ticket
  } cases[] = {{false, 0, false, {true, false, false}},
               {true, 0, true, {false, true, false}},
               {false, 2, true, {false, false, true}},
               {true, 1, true, {false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.advert << " " << c.tickets);
    advertReady = c.advert;
    data->SetData(DataType::AdsTickets, c.tickets);
    // Sent after the tickets and the advert answer are set, because the icons are compared right
    // after it with no frame between.
    Hub::emit(HubEvent::RewardedReady, c.advert);
    EXPECT_EQ(Icons(), c.icons);
    rvTarget->entered = 0;
    rv->OnTriggerEnter(*player);
    Stand(1.1);
    EXPECT_EQ(rvTarget->entered, c.opens ? 1 : 0);
    rv->OnTriggerExit(*player);
    Stand(1.1);
  }
}

// With no ticket and no advert the spinner shows. A refresh must neither stop its spin nor stack a
// second one on it, so the tween count has to stay at exactly 1.
TEST_F(RVEnterZoneTest, AShownSpinnerTurnsWithOneEndlessSpinThroughRefreshes) {
  Tweens& tweens = floor.world.Get<Tweens>();
  data->SetData(DataType::AdsTickets, 0);
  Hub::emit(HubEvent::RewardedReady, false);
  ASSERT_TRUE(rv->spinnerIcon->gameObject().activeSelf());
  EXPECT_EQ(tweens.CountOf(*rv->spinnerIcon), 1);
  Stand(0.5);
  const Quat before = rv->spinnerIcon->rotation();
  rv->RefreshIcons();
  Stand(0.02);
  EXPECT_EQ(tweens.CountOf(*rv->spinnerIcon), 1);
  EXPECT_NE(rv->spinnerIcon->rotation(), before);
  Stand(2);  // endless: still turning after its first turns
  EXPECT_EQ(tweens.CountOf(*rv->spinnerIcon), 1);
}

}  // namespace
}  // namespace ps
