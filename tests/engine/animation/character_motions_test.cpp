// The game's own motions, read from the shipped assets and played on a rest-pose figure. Each check looks at
// where the limbs go in the world, which is what a player sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"
#include "engine/animation/test_figure.h"

namespace ps {
namespace {

using fixture::BuildFigure;
using fixture::Joint;

// Plays the worker, customer and cook controllers on a jointed figure and judges them by where the
// joints end up in the world. Sample starts a state and calls back at even steps through its clip;
// most tests collect angles, heights or distances in that callback, then bound their extremes,
// correlate them or compare whole motions. The fixture's figure and animator are reused from one
// sample run to the next, so a pose has to be measured inside the callback. The mirrored-figure
// and trigger tests step the animators themselves.
std::string AssetDir() {
  if (const char* dir = std::getenv("PLATESTACK_ASSETS")) return dir;
  return std::string(PLATESTACK_SOURCE_DIR) + "/assets";
}

// Forward swing of a limb in degrees, from the joint towards its child: 0 hanging, positive forwards.
float Swing(GameObject& figure, const char* joint, const char* child) {
  // The sideways part (x) is ignored, so only the fore-and-aft lean counts. A child 0.26 below and
  // 0.26 ahead of its joint reads 45 degrees; 0.26 behind reads -45.
  const Vec3 d = Joint(figure, child).position() - Joint(figure, joint).position();
  return std::atan2(d.z, -d.y) * kRadToDeg;
}

// Pearson correlation: 1 when two series rise and fall together, -1 when they move oppositely,
// whatever their size or offset. The series must be equally long, since a's size bounds the reads
// from b. A series that never changes makes the divisor zero, and the NaN that follows fails
// less-than and greater-than checks alike.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  float ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i] / a.size(), mb += b[i] / b.size();
  float ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

class CharacterMotionsTest : public ::testing::Test {
 protected:
  // Plays a state from its start and calls look once per sample, spread over one clip length.
  void Sample(const char* controller, const char* state, int samples, const std::function<void()>& look) {
    animator.SetController(controller);
    animator.CrossFade(state, 0);
    // Guards the lookup below, where a negative index would read outside the states. A failure
    // returns from Sample only: the calling test goes on, with look never called.
    ASSERT_TRUE(animator.IsInState(state)) << controller << " has no state " << state;
    const float length = animator.controller()->states[animator.controller()->FindState(state)].clip->length;
    animator.Advance(0);
    // Looking comes before advancing, so sample i falls at i/samples of the clip. With 36 samples
    // the first is at the start and the last at 35/36, so a loop's end is not counted as a second
    // start.
    for (int i = 0; i < samples; ++i) {
      look();
      animator.Advance(length / samples);
    }
  }
  Vec3 At(const char* joint) { return Joint(figure, joint).position(); }
  Vec3 Point(const char* joint, Vec3 local) { return Joint(figure, joint).TransformPoint(local); }
  // Tests a front and a back point under each foot, carried along by the foot's own rotation, so a
  // tipped toe or heel counts too. In the rest pose the foot joint is at 0.06 and the result is
  // 0.01.
  float LowestFootPoint() {
    float low = 1e9f;
    for (const char* foot : {"Foot.L", "Foot.R"})
      for (Vec3 p : {Vec3{0, -0.05f, 0.16f}, Vec3{0, -0.05f, -0.04f}}) low = std::min(low, Point(foot, p).y);
    return low;
  }

  // Declaration order matters: the figure is created in the world and the animator is added to the
  // figure, so each line needs the one before it.
  World world{WorldConfig{.assetDir = AssetDir()}};
  GameObject& figure = BuildFigure(world);
  Animator& animator = figure.AddComponent<Animator>();
};

TEST_F(CharacterMotionsTest, ControllersHoldEveryStateAndTriggerTheGameNames) {
  struct Expected {
    const char* controller;
    std::vector<const char*> states, triggers;
  };
  const Expected expected[] = {
      {"worker",
       {"Idle", "Run", "IdleCarry", "RunCarry", "IdleSleep", "SleepCarry", "Wave", "Fall", "Land", "Cheer", "Dance",
        "Victory", "Drink", "Upgrade", "Jump", "Falldown"},
       {"Land", "Cheer", "Jump"}},
      {"customer",
       {"Idle", "Walk", "IdleCarry", "RunCarry", "Sit", "WaitSitting", "Eat", "Drink", "DrinkStanding", "Cheer",
        "Clap"},
       {"Cheer", "StartClap"}},
      {"cook", {"Idle", "SleepIdle", "Work"}, {"StartWork", "EndWork"}},
  };
  for (const Expected& e : expected) {
    const auto c = world.Get<AnimationService>().Controller(e.controller);
    for (const char* s : e.states) EXPECT_GE(c->FindState(s), 0) << e.controller << " lacks " << s;
    for (const char* t : e.triggers) {
      const int p = c->FindParameter(t);
      // Asserted, not just expected, because p indexes the parameters on the next line.
      ASSERT_GE(p, 0) << e.controller << " lacks " << t;
      EXPECT_EQ(c->parameters[p].type, ParameterType::Trigger);
    }
  }
}

TEST_F(CharacterMotionsTest, RunSwingsArmsAgainstLegsAndEachSideAgainstTheOther) {
  for (const char* state : {"Run", "RunCarry"}) {
    std::vector<float> armL, armR, legL, legR;
    Sample("worker", state, 40, [&] {
      armL.push_back(Swing(figure, "UpperArm.L", "LowerArm.L"));
      armR.push_back(Swing(figure, "UpperArm.R", "LowerArm.R"));
      legL.push_back(Swing(figure, "UpperLeg.L", "LowerLeg.L"));
      legR.push_back(Swing(figure, "UpperLeg.R", "LowerLeg.R"));
    });
    // Correlation ignores size, so a faint twitch could pass it; the widest gap between the sides
    // at one moment proves a real stride. A left leg at 30 degrees against a right at -25 gives
    // 55, enough for the limit of 50.
    float legSpread = 0, armSpread = 0;
    for (size_t i = 0; i < legL.size(); ++i) {
      legSpread = std::max(legSpread, std::fabs(legL[i] - legR[i]));
      armSpread = std::max(armSpread, std::fabs(armL[i] - armR[i]));
    }
    SCOPED_TRACE(state);
    EXPECT_GT(legSpread, 50);
    EXPECT_LT(Correlation(legL, legR), -0.7f);
    // With a pile in the arms only the legs alternate, so RunCarry skips the arm checks; the next
    // test covers how its arms are held.
    if (std::string(state) == "Run") {
      EXPECT_GT(armSpread, 60);
      EXPECT_LT(Correlation(armL, armR), -0.9f);
      EXPECT_LT(Correlation(armL, legL), -0.7f);  // the left arm comes forward with the right leg
      EXPECT_GT(Correlation(armL, legR), 0.7f);
    }
  }
}

TEST_F(CharacterMotionsTest, CarryStatesHoldBothForearmsForwardUnderThePile) {
  for (const char* state : {"IdleCarry", "RunCarry", "SleepCarry"}) {
    SCOPED_TRACE(state);
    Sample("worker", state, 24, [&] {
      for (const char* side : {"L", "R"}) {
        const std::string s = std::string(".") + side;
        // Scaled to length 1, so z is the cosine of the angle to straight ahead.
        const Vec3 forearm = glm::normalize(At(("Hand" + s).c_str()) - At(("LowerArm" + s).c_str()));
        EXPECT_GT(forearm.z, 0.85f) << side;  // within about 30 degrees of straight ahead
        // The pile's position is read anew at each sample because CarryRoot hangs off the chest
        // and moves with it.
        const Vec3 hand = At(("Hand" + s).c_str()), pile = At("CarryRoot");
        EXPECT_LT(std::fabs(hand.y - pile.y), 0.2f) << side;
        EXPECT_LT(std::fabs(hand.z - pile.z), 0.15f) << side;
      }
    });
  }
}

TEST_F(CharacterMotionsTest, EachMotionShowsWhatItIsFor) {
  // How the samples of a loop shrink to one number. Min with a lower bound means the feature holds
  // at every sample, as for Wave's raised right hand; Max with a lower bound means it is reached
  // at least once, as for Cheer's hop.
  enum class Over { Max, Min, Range };
  struct Feature {
    const char* controller;
    const char* state;
    const char* what;
    std::function<float()> measure;  // sampled over one loop
    Over over;
    float lo, hi;  // the feature must lie in [lo, hi]
  };
  // Zero when the head is upright, positive when it nods forwards and negative when it tips back.
  const auto headForward = [&] {
    const Vec3 up = Joint(figure, "Head").TransformDirection({0, 1, 0});
    return std::atan2(up.z, up.y) * kRadToDeg;
  };
  // The name is captured by value because the returned lambda outlives this call's parameter.
  const auto handAboveHead = [&](const char* hand) {
    return [&, hand] { return At(hand).y - Point("Head", {0, 0.2f, 0}).y; };  // above the brow
  };
  // 0.95 is the hips' height in the rest pose, so the seated band of -0.45 to -0.38 puts them 0.50
  // to 0.57 above the floor.
  const auto hipsRise = [&] { return At("Hips").y - 0.95f; };
  const auto mouthToHand = [&] { return glm::length(At("Hand.R") - Point("Head", {0, 0.08f, 0.15f})); };
  // Counts the sideways gap only, while handsDistance below takes the full distance: hands at one
  // x but different heights are not apart here, yet do not meet there.
  const auto handsApart = [&] { return std::fabs(At("Hand.L").x - At("Hand.R").x); };
  const auto handsDistance = [&] { return glm::length(At("Hand.L") - At("Hand.R")); };
  // Follows a point 0.15 in front of the head joint, which shifts by 0.15 times the sine of the
  // turn. Looking 24 degrees to each side gives a range of about 0.12, the least WaitSitting may
  // show.
  const auto lookSideways = [&] { return Point("Head", {0, 0.12f, 0.15f}).x; };
  // Paired rows pin both ends of a motion: Eat must bring the hand within 0.2 of the mouth and
  // also take it at least 0.35 away, so a hand frozen at either place fails.
  const Feature features[] = {
      {"worker", "Idle", "head upright", headForward, Over::Max, -10, 10},
      {"worker", "Idle", "breathing lifts the shoulders", [&] { return At("UpperArm.R").y; }, Over::Range, 0.003f,
       0.03f},
      {"worker", "Idle", "a slight sway",
       [&] {
         return Point("Head", {0, 0.3f, 0}).x;
       },
       Over::Range, 0.01f, 0.08f},
      {"worker", "IdleSleep", "head hangs forward", headForward, Over::Min, 25, 80},
      {"worker", "SleepCarry", "head hangs forward", headForward, Over::Min, 25, 80},
      {"worker", "Wave", "right hand up by the head", handAboveHead("Hand.R"), Over::Min, 0, 1},
      {"worker", "Wave", "left hand stays down", handAboveHead("Hand.L"), Over::Max, -2, -0.6f},
      {"worker", "Cheer", "left hand up", handAboveHead("Hand.L"), Over::Max, 0.1f, 1},
      {"worker", "Cheer", "right hand up", handAboveHead("Hand.R"), Over::Max, 0.1f, 1},
      {"worker", "Cheer", "a hop", hipsRise, Over::Max, 0.12f, 0.4f},
      {"worker", "Fall", "arms spread", handsApart, Over::Min, 1.0f, 2},
      {"worker", "Land", "knees give", hipsRise, Over::Min, -0.4f, -0.15f},
      {"worker", "Dance", "bounces", hipsRise, Over::Min, -0.08f, -0.025f},
      {"customer", "Sit", "seated", hipsRise, Over::Max, -0.45f, -0.38f},
      {"customer", "Eat", "hand reaches the mouth", mouthToHand, Over::Min, 0, 0.2f},
      {"customer", "Eat", "and goes back down", mouthToHand, Over::Max, 0.35f, 1},
      {"customer", "Drink", "cup at the mouth", mouthToHand, Over::Min, 0, 0.22f},
      {"customer", "Drink", "head tips back to sip", headForward, Over::Min, -60, -10},
      {"customer", "Drink", "seated", hipsRise, Over::Max, -0.45f, -0.38f},
      {"customer", "DrinkStanding", "cup at the mouth", mouthToHand, Over::Min, 0, 0.22f},
      {"customer", "DrinkStanding", "standing", hipsRise, Over::Min, -0.05f, 0.05f},
      {"customer", "WaitSitting", "looks around", lookSideways, Over::Range, 0.12f, 0.5f},
      {"customer", "WaitSitting", "seated", hipsRise, Over::Max, -0.45f, -0.38f},
      {"customer", "Clap", "hands meet", handsDistance, Over::Min, 0, 0.06f},
      {"customer", "Clap", "and part", handsDistance, Over::Max, 0.2f, 1},
      {"worker", "Victory", "right fist up", handAboveHead("Hand.R"), Over::Max, 0.15f, 1},
      {"worker", "Victory", "left hand on the hip", [&] { return At("Hand.L").y; }, Over::Max, 0.85f, 1.1f},
      {"worker", "Upgrade", "elbows out", handsApart, Over::Min, 0.6f, 2},
      {"worker", "Upgrade", "fists up by the head", handAboveHead("Hand.L"), Over::Min, -0.35f, 0.3f},
      {"worker", "Jump", "high off the floor", hipsRise, Over::Max, 0.3f, 0.6f},
      {"worker", "Falldown", "down on the floor", hipsRise, Over::Min, -0.75f, -0.6f},
      {"worker", "Falldown", "and up again", hipsRise, Over::Max, -0.01f, 0.05f},
      {"cook", "Work", "chops", [&] { return At("Hand.R").y; }, Over::Range, 0.06f, 0.3f},
      {"cook", "Work", "eyes on the board", headForward, Over::Min, 10, 60},
  };
  for (const Feature& f : features) {
    // Starting values far outside any real measure, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    Sample(f.controller, f.state, 36, [&] {
      const float m = f.measure();
      lowest = std::min(lowest, m);
      highest = std::max(highest, m);
    });
    const float best = f.over == Over::Max ? highest : f.over == Over::Min ? lowest : highest - lowest;
    EXPECT_GE(best, f.lo) << f.state << ": " << f.what;
    EXPECT_LE(best, f.hi) << f.state << ": " << f.what;
  }
}

TEST_F(CharacterMotionsTest, MotionsDifferFromEachOtherAndKeepTheFeetOnTheFloor) {
  const char* const standing[] = {"Idle",      "Run",        "Walk", "IdleCarry", "RunCarry",
                                  "IdleSleep", "SleepCarry", "Wave", "Dance",     "Land"};
  const char* const others[] = {"Fall", "Cheer", "Jump", "Falldown"};
  std::vector<std::pair<std::string, std::vector<Vec3>>> signatures;
  // Records six points at each of 12 samples, 72 in all, in the same order for each motion, so
  // that equal indices mean the same body part at the same fraction of the clip. Motions passed as
  // not grounded are still compared, but their feet are not held to the floor.
  const auto record = [&](const char* controller, const char* state, bool grounded) {
    std::vector<Vec3> points;
    float low = 1e9f;
    Sample(controller, state, 12, [&] {
      for (const char* j : {"Hand.L", "Hand.R", "Foot.L", "Foot.R", "Hips"}) points.push_back(At(j));
      points.push_back(Point("Head", {0, 0.3f, 0}));
      low = std::min(low, LowestFootPoint());
    });
    if (grounded) EXPECT_GT(low, -0.035f) << state << " puts a foot through the floor";
    signatures.emplace_back(state, std::move(points));
  };
  for (const char* s : standing) record("worker", s, true);
  for (const char* s : others) record("worker", s, false);
  for (const char* s : {"Victory", "Upgrade", "Drink"}) record("worker", s, true);
  for (const char* s : {"Sit", "Eat", "Drink", "WaitSitting", "Clap"}) record("customer", s, true);
  record("cook", "Work", true);

  for (size_t a = 0; a < signatures.size(); ++a)
    for (size_t b = a + 1; b < signatures.size(); ++b) {
      // Root mean square distance between matching points. If one of the six points is 0.2 away
      // throughout and the others agree, the result is 0.2 / sqrt(6), about 0.08, which still
      // counts as different.
      float sum = 0;
      for (size_t i = 0; i < signatures[a].second.size(); ++i) {
        const Vec3 d = signatures[a].second[i] - signatures[b].second[i];
        sum += glm::dot(d, d);
      }
      const float rms = std::sqrt(sum / signatures[a].second.size());
      EXPECT_GT(rms, 0.05f) << signatures[a].first << " looks like " << signatures[b].first;
    }
}

TEST_F(CharacterMotionsTest, AFigureBuiltTheOtherWayRoundMovesAlike) {
  // Right side towards -x: the same motions, reflected, lift each arm out on its own side.
  GameObject& other = BuildFigure(world, "Mirrored", true);
  Animator& mirrored = other.AddComponent<Animator>();
  for (const char* state : {"Fall", "Wave", "Cheer", "Run"}) {
    SCOPED_TRACE(state);
    // Both animators get identical calls, so any difference in pose comes from the build of the
    // figure. The pose compared is 0.3 seconds in.
    for (Animator* a : {&animator, &mirrored}) {
      a->SetController("worker");
      a->CrossFade(state, 0);
      a->Advance(0.3f);
    }
    // The names stay with their sides: Hand.R rests at x = 0.2 on one figure and -0.2 on the
    // other, hence the sign flip on x alone.
    for (const char* joint : {"Hand.L", "Hand.R", "Foot.L", "Foot.R", "Head"}) {
      const Vec3 p = Joint(figure, joint).position();
      const Vec3 q = Joint(other, joint).position();
      EXPECT_NEAR(p.x, -q.x, 1e-4) << joint;
      EXPECT_NEAR(p.y, q.y, 1e-4) << joint;
      EXPECT_NEAR(p.z, q.z, 1e-4) << joint;
    }
  }
}

TEST_F(CharacterMotionsTest, TriggersLeadThroughTheirOneShotsAndBack) {
  struct Flow {
    const char* controller;
    const char* from;
    const char* trigger;
    const char* during;
    float seconds;  // after the trigger, the one-shot is over
    const char* after;
  };
  const Flow flows[] = {
      {"worker", "Fall", "Land", "Land", 0.8f, "Idle"},        {"worker", "Wave", "Cheer", "Cheer", 1.2f, "Wave"},
      {"worker", "Idle", "Jump", "Jump", 1.1f, "Idle"},        {"customer", "Sit", "Cheer", "Cheer", 1.2f, "Idle"},
      {"customer", "Idle", "StartClap", "Clap", 1.3f, "Idle"},
  };
  // Advances in frames of 1/60 second, so transitions are met as in play, not jumped over in one
  // step. The total may pass the requested time by up to one frame.
  const auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) animator.Advance(1.0f / 60);
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.trigger);
    animator.SetController(f.controller);
    animator.CrossFade(f.from, 0);
    // A full second without a trigger shows that the starting state holds by itself; Fall, for
    // one, must not land unasked.
    run(1);
    EXPECT_TRUE(animator.IsInState(f.from));
    animator.SetTrigger(f.trigger);
    // A few frames are enough for the trigger to be taken up, and few enough that the one-shot is
    // still running.
    run(0.05f);
    EXPECT_TRUE(animator.IsInState(f.during));
    run(f.seconds);
    EXPECT_TRUE(animator.IsInState(f.after)) << animator.CurrentStateName();
  }
  // The cook works until told to stop.
  animator.SetController("cook");
  animator.Play("SleepIdle");
  animator.SetTrigger("StartWork");
  // Longer than any one-shot wait in the table above, so Work is shown to go on until EndWork. It
  // then leads to Idle, not back to SleepIdle where the cook began.
  run(3);
  EXPECT_TRUE(animator.IsInState("Work"));
  animator.SetTrigger("EndWork");
  run(0.05f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
}  // namespace ps
