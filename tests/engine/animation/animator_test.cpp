#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_loader.h"
#include "engine/animation/animation_service.h"
#include "engine/animation/test_figure.h"
#include "engine/render/camera.h"

namespace ps {
namespace {

using fixture::BuildFigure;
using fixture::Joint;

// Forward swing of the right upper arm in degrees: the x turn its clips give it.
float ArmSwing(GameObject& figure) {
  const Quat q = Joint(figure, "UpperArm.R").localRotation();
  return 2 * std::atan2(q.x, q.w) * kRadToDeg;
}

// Clips that hold the right arm still at one angle, and a looping one with an event.
const std::map<std::string, std::string> kClips = {
    {"Down", R"({"length": 1, "loop": true, "joints": {"UpperArm.R": {"rotation": [[0, 0, 0, 0]]}}})"},
    {"Front", R"({"length": 1, "loop": true, "joints": {"UpperArm.R": {"rotation": [[0, 60, 0, 0]]}}})"},
    {"Back", R"({"length": 1, "loop": true, "joints": {"UpperArm.R": {"rotation": [[0, -60, 0, 0]]}}})"},
    {"Once", R"({"length": 0.5, "joints": {"UpperArm.R": {"rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0]]}}})"},
    {"Stepping", R"({"length": 1, "loop": true, "joints": {"Hips": {"position": [[0, 0, 0, 0], [0.5, 0, 0.1, 0]]}},
                     "events": [{"time": 0.25, "name": "Footstep"}]})"},
};

std::shared_ptr<const AnimatorController> MakeController(const std::string& text) {
  std::map<std::string, std::shared_ptr<const AnimationClip>> loaded;
  for (const auto& [name, clip] : kClips)
    loaded[name] = std::make_shared<const AnimationClip>(ParseAnimationClip(clip, name + ".json", name));
  const ClipResolver resolve = [&](std::string_view name) -> std::shared_ptr<const AnimationClip> {
    auto it = loaded.find(std::string(name));
    return it == loaded.end() ? nullptr : it->second;
  };
  return std::make_shared<const AnimatorController>(ParseAnimatorController(text, "test.json", "test", resolve));
}

const char* const kStates = R"({
  "defaultState": "Down",
  "parameters": [{"name": "Land", "type": "trigger"}, {"name": "Cheer", "type": "trigger"},
                 {"name": "Ready", "type": "bool"}, {"name": "Speed", "type": "float"}],
  "states": [{"name": "Down", "clip": "Down"}, {"name": "Front", "clip": "Front"}, {"name": "Back", "clip": "Back"},
             {"name": "Once", "clip": "Once"}, {"name": "Stepping", "clip": "Stepping"}],
  "transitions": [
    {"from": "Down", "to": "Once", "duration": 0, "conditions": [{"parameter": "Land"}]},
    {"from": "Once", "to": "Front", "duration": 0, "exitTime": 0.8},
    {"from": "*", "to": "Back", "duration": 0, "conditions": [{"parameter": "Cheer"}]},
    {"from": "Front", "to": "Down", "duration": 0, "exitTime": 0.5, "conditions": [{"parameter": "Ready"}]},
    {"from": "Stepping", "to": "Down", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 5}]}
  ]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator.SetController(MakeController(kStates));
    animator.Advance(0);
  }
  void Run(float seconds, float frame = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-5f; t += frame) animator.Advance(frame);
  }
  World world;
  GameObject& figure = BuildFigure(world);
  Animator& animator = figure.AddComponent<Animator>();
};

TEST_F(AnimatorTest, CrossFadeBlendsByElapsedShareAndAnInterruptionStartsFromTheShownPose) {
  EXPECT_NEAR(ArmSwing(figure), 0, 1e-3);
  animator.CrossFade("Front", 0.2f);
  EXPECT_TRUE(animator.IsInState("Front"));  // current at once, before any frame
  animator.Advance(0.1f);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(animator.blendWeight(), 0.5f, 1e-5);
  EXPECT_NEAR(ArmSwing(figure), 30, 0.01);

  // Halfway from the frozen 30 degrees to -60: -15. Fading from the live Front pose would give 0.
  animator.CrossFade("Back", 0.2f);
  animator.Advance(0.1f);
  EXPECT_NEAR(ArmSwing(figure), -15, 0.01);
  animator.Advance(0.1f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(ArmSwing(figure), -60, 0.01);
}

TEST_F(AnimatorTest, PlayBlendsOverTheDefaultFadeAndLeavesTheCurrentStateAlone) {
  animator.Play("Front");
  animator.Advance(Animator::kDefaultCrossFadeSeconds / 2);
  EXPECT_NEAR(ArmSwing(figure), 30, 0.01);
  animator.Advance(Animator::kDefaultCrossFadeSeconds);
  const float before = animator.normalizedTime();
  animator.Play("Front");  // already playing: no restart
  animator.Play("NoSuchState");
  EXPECT_TRUE(animator.IsInState("Front"));
  EXPECT_FLOAT_EQ(animator.normalizedTime(), before);
}

TEST_F(AnimatorTest, TriggerStartsAOneShotThatLeavesAtItsExitTime) {
  Run(1.0f);
  EXPECT_TRUE(animator.IsInState("Down"));
  animator.SetTrigger("Land");
  animator.Advance(0.01f);
  EXPECT_TRUE(animator.IsInState("Once"));
  EXPECT_FALSE(animator.GetBool("Land"));  // the transition consumed it
  animator.Advance(0.38f);                 // 0.38 s of 0.5: normalised 0.76
  EXPECT_TRUE(animator.IsInState("Once"));
  animator.Advance(0.03f);  // 0.82
  EXPECT_TRUE(animator.IsInState("Front"));
}

TEST_F(AnimatorTest, AnyStateTriggerBreaksInOnceAndNeverIntoItself) {
  animator.SetTrigger("Cheer");
  animator.Advance(0.01f);
  EXPECT_TRUE(animator.IsInState("Back"));
  animator.SetTrigger("Cheer");
  Run(0.5f);
  EXPECT_TRUE(animator.IsInState("Back"));
  EXPECT_TRUE(animator.GetBool("Cheer"));  // waits for a state it can leave; ResetTrigger drops it
  animator.ResetTrigger("Cheer");
  EXPECT_FALSE(animator.GetBool("Cheer"));
}

TEST_F(AnimatorTest, ExitTimeOnALoopIsOfferedOncePerLoop) {
  animator.CrossFade("Front", 0);
  Run(0.6f);  // past the exit time 0.5 of this loop while Ready is false
  animator.SetBool("Ready", true);
  Run(0.3f);  // normalised 0.9: no crossing of 0.5 since Ready turned true
  EXPECT_TRUE(animator.IsInState("Front"));
  Run(0.7f);  // crosses 1.5
  EXPECT_TRUE(animator.IsInState("Down"));
}

TEST_F(AnimatorTest, FloatConditionAndUnknownParametersAreHarmless) {
  animator.SetFloat("Speed", 1);
  animator.CrossFade("Stepping", 0);
  Run(0.2f);
  EXPECT_TRUE(animator.IsInState("Stepping"));
  animator.SetInteger("Speed", 9);  // wrong type: a warning, no change
  animator.SetFloat("Nothing", 9);
  animator.Advance(0.01f);
  EXPECT_TRUE(animator.IsInState("Stepping"));
  animator.SetFloat("Speed", 9);
  animator.Advance(0.01f);
  EXPECT_TRUE(animator.IsInState("Down"));
  EXPECT_EQ(animator.GetFloat("Speed"), 9);
}

TEST_F(AnimatorTest, LeavingTheControllerPutsTheJointsBackAtRest) {
  Transform& arm = Joint(figure, "UpperArm.R");
  arm.SetLocalRotation(EulerDegrees(0, 0, 30));
  animator.Rebind();  // puts back the rest pose it had found
  EXPECT_NEAR(glm::dot(arm.localRotation(), Quat{1, 0, 0, 0}), 1, 1e-5);
  arm.SetLocalRotation(EulerDegrees(0, 0, 5));  // the rebuilt figure's own rest pose, not identity
  animator.CrossFade("Front", 0);
  animator.Advance(0.1f);
  EXPECT_NEAR(ArmSwing(figure), 60, 0.5);  // on top of the rest turn
  animator.SetController(std::shared_ptr<const AnimatorController>{});
  EXPECT_NEAR(glm::dot(arm.localRotation(), EulerDegrees(0, 0, 5)), 1, 1e-5);
  animator.Advance(0.1f);  // nothing to play
  EXPECT_TRUE(animator.CurrentStateName().empty());
}

class Listener : public Component {
 public:
  bool OnMessage(std::string_view name) override {
    if (name != "Footstep") return false;
    ++heard;
    return true;
  }
  int heard = 0;
};

// The joints are posed first and each posed subtree is marked moved once: what hangs below a posed joint
// follows it and is seen to have moved, and the figure's own object, above every joint, is left as it was.
TEST_F(AnimatorTest, APoseMovesWhatHangsBelowItsJointsAndLeavesTheFigureItselfAlone) {
  Transform& hand = Joint(figure, "Hand.R");
  Transform& held = world.CreateObject("Held", &hand).transform();
  held.SetLocalPosition({0, -0.1f, 0});
  const Vec3 hanging = held.position();
  const uint64_t heldBefore = held.version(), rootBefore = figure.transform().version();
  animator.CrossFade("Front", 0);
  animator.Advance(1.0f / 60);
  EXPECT_GT(held.version(), heldBefore);
  EXPECT_EQ(figure.transform().version(), rootBefore);
  // Turned forward by 60 degrees about the shoulder: the held thing swings forward and up.
  const Vec3 shoulder = Joint(figure, "UpperArm.R").position();
  const Vec3 arm = hanging - shoulder;
  const Vec3 swung = held.position() - shoulder;
  EXPECT_NEAR(glm::length(swung), glm::length(arm), 1e-4f);
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(glm::normalize(swung), glm::normalize(arm)))), 60, 0.1f);
  EXPECT_GT(swung.y, arm.y);
}

TEST_F(AnimatorTest, EventFiresOncePerLoopThroughMessageAndCallback) {
  auto& listener = figure.AddComponent<Listener>();
  std::vector<std::string> called;
  animator.onEvent = [&](std::string_view name) { called.emplace_back(name); };
  animator.CrossFade("Stepping", 0);
  Run(3.1f, 0.05f);  // clock from 0 to 3.1 passes 0.25, 1.25 and 2.25
  EXPECT_EQ(listener.heard, 3);
  EXPECT_EQ(called, (std::vector<std::string>{"Footstep", "Footstep", "Footstep"}));
  animator.Advance(1.0f);  // one whole loop in one step: once more
  EXPECT_EQ(listener.heard, 4);
}

TEST_F(AnimatorTest, DeactivatedObjectStandsStillAndGoesOnWhenActiveAgain) {
  animator.CrossFade("Stepping", 0);
  world.Frame(0.05);
  const float moving = animator.normalizedTime();
  EXPECT_GT(moving, 0);
  figure.SetActive(false);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), moving);
  figure.SetActive(true);
  world.Frame(0.05);
  EXPECT_GT(animator.normalizedTime(), moving);
  world.SetTimeScale(0.5f);  // scaled time
  const float before = animator.normalizedTime();
  world.Frame(0.05);
  EXPECT_NEAR(animator.normalizedTime() - before, 0.025f, 1e-4);
}

TEST_F(AnimatorTest, AFigureOutOfTheMainCamerasViewGoesOnUnposedAndIsPosedAgainInView) {
  // The camera at the origin looks along +z; the figure stands in front of it, then behind it.
  GameObject& eye = world.CreateObject("Camera");
  eye.AddComponent<Camera>().isMain = true;
  const auto events = std::make_shared<int>(0);
  animator.onEvent = [events](std::string_view) { ++*events; };
  figure.transform().SetPosition({0, 0, 10});
  animator.CrossFade("Front", 0);
  world.Frame(0.05);
  EXPECT_NEAR(ArmSwing(figure), 60, 0.5);
  figure.transform().SetPosition({0, 0, -20});
  animator.CrossFade("Back", 0);
  world.Frame(0.05);
  EXPECT_TRUE(animator.IsInState("Back"));
  EXPECT_NEAR(ArmSwing(figure), 60, 0.5);  // left as it was last shown
  animator.CrossFade("Stepping", 0);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_EQ(*events, 1);  // the clip's events still come
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-3);
  animator.CrossFade("Back", 0);
  figure.transform().SetPosition({2, 0, 10});
  world.Frame(0.05);
  EXPECT_NEAR(ArmSwing(figure), -60, 0.5);
  // Without a main camera every figure is posed, wherever it stands.
  eye.GetComponent<Camera>()->isMain = false;
  figure.transform().SetPosition({0, 0, -20});
  animator.CrossFade("Front", 0);
  world.Frame(0.05);
  EXPECT_NEAR(ArmSwing(figure), 60, 0.5);
}

TEST_F(AnimatorTest, DestroyedInTheMiddleOfABlendOrAnEventIsSafe) {
  // A handler that restarts, swaps the controller and destroys the character, all from inside the event.
  int events = 0;
  animator.onEvent = [&](std::string_view) {
    ++events;
    animator.Play("Front");
    animator.SetController(MakeController(kStates));
    animator.onEvent = nullptr;
    world.Destroy(figure);
  };
  animator.CrossFade("Stepping", 0.5f);
  Ref<Animator> ref(animator);
  world.Frame(0.1);
  world.Destroy(Joint(figure, "UpperArm.R").gameObject());  // a joint gone mid-blend
  world.Frame(0.1);
  EXPECT_EQ(events, 0);
  world.Frame(0.1);  // passes the event at 0.25
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(ref);
  for (int i = 0; i < 5; ++i) world.Frame(0.1);
  EXPECT_EQ(world.Get<AnimationService>().animatorCount(), 0u);
}

}  // namespace
}  // namespace ps
