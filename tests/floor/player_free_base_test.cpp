/*
 * Drives the player's movement with hand-made touches, with a real finger through the input and
 * with hub events, then checks the distance walked, the facing, the move state and the animation.
 * The steering tests keep one order: Build makes the scene, HandleTouchBegan opens a touch, and
 * Steer feeds one move before each frame. Anything a test wants in the world from the start goes
 * into the hook given to Build. The touch handler and the build settings are reached through their
 * shared instances, so they can be changed only once a scene exists.
 */
#include "floor/player_free_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/screen.h"
#include "engine/effects/particle_system.h"
#include "engine/input/input.h"
#include "floor/carry_animation_controller.h"
#include "floor/player_upgrade_manager.h"
#include "floor/stacker.h"
#include "framework/focus_handler.h"
#include "framework/touch_handler.h"
#include "player_test_scene.h"
#include "progression/boost_manager.h"

namespace ps {
namespace {

constexpr float kWidth = 540;  // the test screen's width in pixels

// A touch that started at the origin and is now `pull` pixels away from its start and from its anchor.
TouchData Drag(Vec2 pull, float width = kWidth) {
  // Both relative deltas get the same share of the width, so a plain drag steers alike whether the
  // pull is read from the anchor or from the start. A test that needs them apart overwrites
  // relativeAnchorDelta afterwards. A pull of 60 pixels on 540 gives 0.111.
  TouchData d;
  d.startPosition = {0, 0};
  d.currentPosition = pull;
  d.relativeTotalDelta = pull / width;
  d.relativeAnchorDelta = pull / width;
  return d;
}

class PlayerMoveTest : public ::testing::Test {
 protected:
  void Build(float yaw = 0, const PlayerScene::Extra& before = {}) {
    scene.Build(yaw, [before](World& w) {
      w.CreateObject("touch").AddComponent<TouchHandler>();
      if (before) before(w);
    });
  }
  PlayerFreeBase& free() { return scene.player().movement; }
  Animator& animator() { return *scene.player().animation.animator; }
  // Steers with the touch for `frames` frames and returns how far the player went.
  Vec3 Steer(const TouchData& d, int frames) {
    const Vec3 from = scene.Position();
    for (int i = 0; i < frames; ++i) {
      // The move is repeated before every frame because two frames without one put the player back
      // to Idle.
      free().HandleTouchMove(d);
      scene.Frames(1);
    }
    return scene.Position() - from;
  }
  PlayerScene scene;
};

TEST(PlayerFreeBaseRules, ReachFollowsTheScreensInchesAndTheFloorTermHoldsTheCharacterDown) {
  struct Screen {
    float pixels, dpi, multiplier;
  };
  // The expected values fit the width in inches divided by 2.8 and held between 0.5 and 1.1. 1080
  // / 440 is 2.45 inches and gives 0.877; 600 / 440 is 1.36 inches, which would give 0.487 and is
  // raised to 0.5. A density of zero takes the upper limit instead of being divided by.
  const Screen screens[] = {
      {1080, 440, 0.8766f},  // 2.45 inches wide
      {1080, 0, 1.1f},       // no density known: as wide as it gets
      {600, 440, 0.5f},      // a tiny screen keeps half the reach
      {2000, 440, 1.1f},
  };
  for (const Screen& s : screens)
    EXPECT_NEAR(PlayerFreeBase::InchMultiplier(s.pixels, s.dpi), s.multiplier, 1e-3f) << s.pixels << "@" << s.dpi;

  struct Height {
    float y, g;
  };
  // Above the floor the term is negative and grows more slowly than the height: 2.5 times the
  // height gives 1.67 times the pull. A dip of 0.05 gives nothing, so a slight sinking is
  // tolerated, while a deeper one pushes up.
  const Height heights[] = {{0.2f, -10}, {0.5f, -16.667f}, {0, 0}, {-0.05f, 0}, {-0.2f, 10}};
  for (const Height& h : heights) EXPECT_NEAR(PlayerFreeBase::FloorTerm(h.y), h.g, 1e-3f) << h.y;
}

TEST_F(PlayerMoveTest, APullPastTheThresholdRunsAtFullSpeedAndTheBodyFacesTheMotion) {
  Build();
  free().HandleTouchBegan(Drag({0, 0}));
  EXPECT_EQ(Steer(Drag({3, 0}), 5), Vec3(0)) << "4 pixels is the threshold";
  EXPECT_FALSE(free().moved);
  const Vec3 walked = Steer(Drag({60, 0}), 25);  // 0.11 of the width: beyond the 0.07 reach
  EXPECT_TRUE(free().moved);
  EXPECT_NEAR(walked.x, free().maxSpeed * 25 * PlayerScene::kFrame, 0.05f);
  EXPECT_NEAR(walked.z, 0, 1e-3f);
  EXPECT_NEAR(scene.Position().y, 0, 0.01f) << "the floor term keeps it on the ground";
  EXPECT_EQ(free().playerState.GetState(), PlayerMoveState::Run);
  EXPECT_EQ(animator().CurrentStateName(), "Run");
  EXPECT_NEAR(scene.player().body.eulerAngles().y, 90, 0.1f);
  free().Move({0, 0});
  EXPECT_NEAR(scene.player().body.eulerAngles().y, 90, 0.1f) << "a pull without direction keeps the facing";
  // Once past the threshold, a small pull steers too, at its share of the speed, until the next touch.
  const Vec3 slow = Steer(Drag({3, 0}), 10);
  // 3 / 540 is 0.0056 of the width, and against a reach of 0.07 that is about 8 percent of the top
  // speed.
  EXPECT_NEAR(slow.x, free().maxSpeed * (3 / kWidth / 0.07f) * 10 * PlayerScene::kFrame, 1e-3f);
  free().HandleTouchBegan(Drag({0, 0}));
  EXPECT_EQ(Steer(Drag({3, 0}), 3), Vec3(0));

  // One frame more than the two that count as standing still.
  scene.Frames(3);
  EXPECT_EQ(free().playerState.GetState(), PlayerMoveState::Idle) << "two frames without a move";
  EXPECT_EQ(animator().CurrentStateName(), "Idle");
}

TEST_F(PlayerMoveTest, UpOnTheScreenWalksAlongTheCamerasForwardWhenItIsYawed) {
  Build(45);
  free().HandleTouchBegan(Drag({0, 0}));
  const Vec3 walked = Steer(Drag({0, 100}), 10);
  const Vec3 forward = glm::normalize(Vec3{1, 0, 1});
  // With the camera yawed by 45 degrees, a pull of (0, 1) becomes an equal step along x and z. The
  // height is dropped before normalizing, since the floor term may shift it a little and would
  // tilt the direction.
  EXPECT_NEAR(glm::dot(glm::normalize(Vec3{walked.x, 0, walked.z}), forward), 1, 1e-4f);
  EXPECT_NEAR(glm::length(walked), free().maxSpeed * 10 * PlayerScene::kFrame, 0.02f);
  EXPECT_NEAR(scene.player().body.eulerAngles().y, 45, 0.1f);
}

TEST_F(PlayerMoveTest, ThePullIsMeasuredFromTheAnchorWhileItFollowsAndFromTheStartOtherwise) {
  Build();
  free().HandleTouchBegan(Drag({0, 0}));
  // The total pull is 300 / 540 = 0.56 of the width, far past the reach, while the anchor pull is
  // 0.035 / 0.07, half of it. The two readings differ in strength and in axis, so the result tells
  // which one was used.
  TouchData d = Drag({300, 0});
  d.relativeAnchorDelta = Vec2{0, 0.035f};  // the anchor trails behind, half the reach below the finger
  EXPECT_NEAR(glm::length(free().Steering(d)), 0.5f, 1e-4f);
  EXPECT_NEAR(free().Steering(d).y, 0.5f, 1e-4f) << "direction of the finger's last movement";
  // Steering looks at this flag on each call: the same touch now gives 0.56 / 0.07, about 7.9,
  // which is capped at 1.
  TouchHandler::Instance()->followingJoystick = false;
  EXPECT_NEAR(free().Steering(d).x, 1, 1e-4f) << "the total pull from the start";
}

TEST_F(PlayerMoveTest, OnAPhoneTheReachShrinksWithTheInchesUnlessTheBuildFixesIt) {
  // The screen is set in the hook because inchMultiplier is checked straight after Build, with no
  // later call that would work it out for the new size.
  Build(0, [](World& w) {
    Screen& screen = w.Get<Screen>();
    screen.Resize(1080, 1920);
    screen.dpi = 440;
    screen.isAndroid = true;
  });
  EXPECT_NEAR(free().inchMultiplier, 0.8766f, 1e-3f);
  // The reach is 0.07 * 0.8766 = 0.0614 of the width, or 66.3 pixels of 1080, so 67 pixels just
  // pass it. With the fixed reach of 75.6 pixels the same pull gives only 67 / 75.6 = 0.89.
  const TouchData pull = Drag({67, 0}, 1080);  // 0.062 of the width
  EXPECT_NEAR(glm::length(free().Steering(pull)), 1, 1e-4f) << "66 pixels reach full speed";
  // Takes effect without a rebuild: the next Steering call leaves the stored inchMultiplier out.
  DataHandler::Instance()->buildSettings->noDynamicDragDistance = true;
  EXPECT_NEAR(glm::length(free().Steering(pull)), 67 / 1080.0f / 0.07f, 1e-4f) << "75.6 pixels are needed";

  // With the following anchor capped at 0.07 of the width, a 3.08-inch screen never gets full strength.
  DataHandler::Instance()->buildSettings->noDynamicDragDistance = false;
  // 1232 / 400 is 3.08 inches, which gives the upper limit 1.1 and a reach of 0.077. The anchor
  // pull stops at 0.07, so the strength ends at 0.07 / 0.077 = 0.91 although the finger is 900
  // pixels from its start.
  free().inchMultiplier = PlayerFreeBase::InchMultiplier(1232, 400);
  TouchData longDrag = Drag({900, 0}, 1080);
  longDrag.relativeAnchorDelta = {TouchHandler::Instance()->maxAnchorDistance, 0};
  EXPECT_NEAR(glm::length(free().Steering(longDrag)), 0.07f / 0.077f, 1e-3f);
}

TEST_F(PlayerMoveTest, ARealDragThroughTheTouchSourceWalksThePlayer) {
  Build();
  Input& input = scene.world.Get<Input>();
  // The press gets a frame of its own, so the touch has begun before the finger moves. The 100
  // pixels that follow are 0.185 of the width, over twice the reach, and the bound below leaves
  // room for a slow first step.
  input.PushFingerDown(0, {270, 300});
  scene.Frames(1);
  input.PushFingerMove(0, {270, 400});  // straight up the screen, far past the reach
  scene.Frames(20);
  const Vec3 at = scene.Position();
  EXPECT_GT(at.z, 0.8f * free().maxSpeed * 19 * PlayerScene::kFrame);
  EXPECT_NEAR(at.x, 0, 1e-3f);
  input.PushFingerUp(0, {270, 400});
  scene.Frames(3);
  EXPECT_EQ(free().playerState.GetState(), PlayerMoveState::Idle);
}

TEST_F(PlayerMoveTest, TopSpeedEasesOutWithTheSpeedUpgrades) {
  auto stats = std::make_shared<PlayerUpgradeStats>();
  stats->saveDataId = "player";
  stats->speedUpgradesData.resize(4);
  stats->stackSizeUpgradesData.resize(5);
  Build(0, [stats](World& w) { w.CreateObject("upgrades").AddComponent<PlayerUpgradeManager>().stats = stats; });
  EXPECT_FLOAT_EQ(free().maxSpeed, 6);
  PlayerUpgradeManager& upgrades = *PlayerUpgradeManager::Instance();
  upgrades.UpgradeSpeedAction(false);
  upgrades.UpgradeSpeedAction(false);
  // Two of four levels are half the way, and the sine of half a right angle is 0.707, so 8 * 0.707
  // = 5.66 is added to 6. The first upgrades therefore add more than the last ones, and with all
  // four taken the sine is 1 and the speed is 14.
  EXPECT_NEAR(free().maxSpeed, 6 + 8 * std::sin(kPi / 4), 1e-4f) << "PlayerUpgraded recomputes: about 11.66";
  upgrades.UpgradeSpeedAction(false);
  upgrades.UpgradeSpeedAction(false);
  EXPECT_FLOAT_EQ(free().maxSpeed, 14);

  // The pile hears the same manager.
  upgrades.UpgradeStackSizeAction(false);
  const StackerUpgradeLevels levels = scene.player().stacker.upgradeLevels();
  EXPECT_EQ(levels.stackSize, 1);
  EXPECT_EQ(levels.stackSizeLevels, 5);
  EXPECT_GT(scene.player().stacker.maxStackSize, scene.player().stacker.maxStackSizeInMinLevel);
}

TEST_F(PlayerMoveTest, TheSpeedBoostMultipliesTheTopSpeedAndSwapsTheTrails) {
  BoostManager* boosts = nullptr;
  // The hook captures the local pointer by reference and fills it while Build runs, so `boosts`
  // may be used only after Build has returned.
  Build(0, [&boosts](World& w) {
    boosts = &w.CreateObject("boosts").AddComponent<BoostManager>();
    boosts->boostData = {{BoostType::PlayerSpeed, 1.5f, 300}};
  });
  ParticleSystem& dust = *free().defaultTrailEffect;
  ParticleSystem& streaks = *free().boostTrailEffect;
  EXPECT_TRUE(dust.isEmitting());
  EXPECT_FALSE(streaks.isEmitting());
  // A round top speed makes the distance easy to follow: 10 * 1.5 * 50 frames * 0.02 s = 15 units.
  free().maxSpeed = 10;
  boosts->ActivateBoost(BoostType::PlayerSpeed);
  EXPECT_FLOAT_EQ(free().boostSpeed, 1.5f);
  EXPECT_FALSE(dust.isEmitting());
  EXPECT_TRUE(streaks.isEmitting());
  free().HandleTouchBegan(Drag({0, 0}));
  const Vec3 walked = Steer(Drag({100, 0}), 50);
  EXPECT_NEAR(walked.x, 15, 0.05f) << "15 units a second at full pull";
  EXPECT_GT(streaks.particleCount(), 10) << "streaks are left along the way";
  boosts->ActivateBoost(BoostType::PlayerStackSize);  // another kind: nothing changes
  EXPECT_TRUE(streaks.isEmitting());
  boosts->EndBoost(BoostType::PlayerSpeed);
  EXPECT_FLOAT_EQ(free().boostSpeed, 1);
  EXPECT_TRUE(dust.isEmitting());
  EXPECT_FALSE(streaks.isEmitting());
}

TEST_F(PlayerMoveTest, ControlsStopAndStartWithTheHubAndWithTheFocus) {
  FocusHandler* focus = nullptr;
  Build(0, [&focus](World& w) { focus = &w.CreateObject("focus").AddComponent<FocusHandler>(); });
  free().HandleTouchBegan(Drag({0, 0}));
  Steer(Drag({100, 0}), 2);
  // Hub events reach the player inside emit, so everything below is checked without running a
  // frame. Stopping must also leave the run state and drop the Move subscription, or the figure
  // would go on running in place.
  Hub::emit(HubEvent::DisableControls);
  EXPECT_TRUE(free().stoppedControl);
  EXPECT_EQ(free().playerState.GetState(), PlayerMoveState::Idle);
  EXPECT_FALSE(scene.player().animation.isRunning);
  EXPECT_EQ(TouchHandler::ListenerCount(TouchEventType::Move), 0u);
  // Steer calls HandleTouchMove itself, past the touch handler, so the zero shows that the
  // movement refuses drags even without relying on the dropped subscription.
  EXPECT_EQ(Steer(Drag({100, 0}), 3), Vec3(0));
  Hub::emit(HubEvent::EnableControls);
  EXPECT_FALSE(free().stoppedControl);
  Hub::emit(HubEvent::EnableControls);
  EXPECT_TRUE(scene.Warned("Already started controls"));
  EXPECT_EQ(TouchHandler::ListenerCount(TouchEventType::Move), 1u) << "a second start subscribes nothing";

  int id = -1;
  // The hold hands its id back through `id`, which ReleaseFocus needs later. Unlike the hub
  // events, a change of focus is looked at only after two frames.
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased([] {}, id), 0, false, false, false);
  scene.Frames(2);
  EXPECT_TRUE(free().stoppedControl) << "a focus that is not controllable";
  FocusHandler::ReleaseFocus(id);
  scene.Frames(2);
  EXPECT_FALSE(free().stoppedControl) << "back to the default focus";
  EXPECT_GT(Steer(Drag({100, 0}), 2).x, 0);
}

TEST_F(PlayerMoveTest, AFallThroughTheFloorEndsOnTheResetSpotWhileTheControlsRun) {
  Build();
  GameObject* ground = scene.world.Find("Ground");
  // With the ground gone nothing else lifts the player from below zero, so the jump to the reset
  // spot comes from the height test alone.
  ground->SetActive(false);
  scene.player().player.transform().SetPosition({2, -0.6f, 3});
  scene.Frames(1);
  EXPECT_NEAR(glm::distance(scene.Position(), PlayerFreeBase::kResetPosition), 0, 1e-4f);
  Hub::emit(HubEvent::DisableControls);
  scene.player().player.transform().SetPosition({2, -0.6f, 3});
  scene.Frames(1);
  EXPECT_NEAR(scene.Position().y, -0.6f, 1e-4f) << "the height is tested only while the controls run";
}

TEST_F(PlayerMoveTest, AnOpenedRoomNudgesTheControllerDownForTwoSeconds) {
  Build();
  scene.world.Find("Ground")->SetActive(false);
  Hub::emit(HubEvent::LockedRoomUnlocked);
  // One second is 50 frames of 0.001, so 0.05 down. The tolerance of 0.0025 allows for two frames
  // more or less.
  scene.Run(1);
  EXPECT_NEAR(scene.Position().y, -0.05f, 0.0025f);
  // Three seconds have now passed; without the limit of two the player would be at -0.15.
  scene.Run(2);
  EXPECT_NEAR(scene.Position().y, -0.1f, 0.0025f) << "a millimetre a frame, for two seconds";
}

TEST_F(PlayerMoveTest, WithoutACharacterControllerTheTransformIsTranslated) {
  Build();
  GameObject& walker = scene.world.CreateObject("walker");
  // At a height of 0.2 the floor term is -10, the value used in the sum below.
  walker.transform().SetPosition({0, 0.2f, 0});
  auto& bare = walker.AddComponent<PlayerFreeBase>();
  scene.Frames(1);
  bare.maxSpeed = 10;
  bare.Move({0, 1});
  // The vertical part carries the frame time twice: -10 * 0.02 * 10 * 0.02.
  EXPECT_NEAR(walker.transform().position().z, 0.2f, 1e-5f);
  EXPECT_NEAR(walker.transform().position().y, 0.2f - 0.04f, 1e-5f);
}

TEST_F(PlayerMoveTest, WhileAReactionRunsDragsAreIgnoredAndMovedKeepsItsValue) {
  Build();
  free().HandleTouchBegan(Drag({0, 0}));
  free().SetReactingState(true);
  EXPECT_EQ(Steer(Drag({100, 0}), 3), Vec3(0));
  EXPECT_FALSE(free().moved);
  // The first half showed that an ignored drag does not set `moved`. One free step sets it now, so
  // the next reaction can show that an ignored drag does not clear it either.
  free().SetReactingState(false);
  Steer(Drag({100, 0}), 1);
  free().SetReactingState(true);
  Steer(Drag({100, 0}), 1);
  EXPECT_TRUE(free().moved);
}

}  // namespace
}  // namespace ps
