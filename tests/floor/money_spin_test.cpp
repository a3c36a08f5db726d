#include "floor/money_spin.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/money.h"

namespace ps {
namespace {

// The angle between two rotations, in degrees.
float Apart(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(a * glm::inverse(b)))); }

class MoneySpinTest : public ::testing::Test {
 protected:
  // A piece turned every which way, whose model is its child with a rest turn of its own.
  Money& Piece(bool withModel) {
    GameObject& piece = world.CreateObject("Money");
    if (withModel) {
      GameObject& model = world.CreateObject("bill", &piece.transform());
      model.transform().SetLocalRotation(kRest);
    }
    piece.transform().SetRotation(kTilt);
    return piece.AddComponent<Money>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(1.0 / 60);
  }
  const Quat kTilt = EulerDegrees(30, 50, 70);
  const Quat kRest = EulerDegrees(0, 0, 90);
  World world;
};

TEST_F(MoneySpinTest, TheModelTurnsAboutTheWorldsUpWhileThePieceStandsStill) {
  Money& piece = Piece(true);
  Transform& model = *piece.transform().GetChild(0);
  const Quat shown = model.rotation();
  piece.StartRotation();
  world.Frame(1.0 / 60);
  const uint64_t standing = piece.transform().version();
  Run(0.5f);  // a quarter turn, one turn every two seconds
  EXPECT_EQ(piece.transform().version(), standing);
  EXPECT_LT(Apart(model.rotation(), YawDegrees(90 + 3) * shown), 0.5f);  // the first frame's 3 degrees too
  piece.StopRotation();
  // The piece takes back what its model shows; the model is at rest on it again.
  EXPECT_LT(Apart(piece.transform().rotation() * kRest, YawDegrees(93) * shown), 0.1f);
  EXPECT_LT(Apart(model.localRotation(), kRest), 0.1f);
  Run(0.5f);
  EXPECT_LT(Apart(piece.transform().rotation() * kRest, YawDegrees(93) * shown), 0.1f);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);
}

TEST_F(MoneySpinTest, APieceBackInThePoolStopsAndAPieceWithoutAModelTurnsItself) {
  Money& pooled = Piece(true);
  pooled.StartRotation();
  Run(0.25f);
  pooled.Destroy();
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  EXPECT_LT(Apart(pooled.transform().GetChild(0)->localRotation(), kRest), 0.1f);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);

  Money& bare = Piece(false);
  bare.StartRotation();
  Run(0.5f);
  EXPECT_LT(Apart(bare.transform().rotation(), YawDegrees(90) * kTilt), 0.5f);
}

// All models turn from one clock: a piece that lands while others lie, one stopped and started again in the
// same frame, and one picked up mid-turn must each show their own turn, measured from their own start.
TEST_F(MoneySpinTest, PiecesStartedAtOtherTimesEachTurnFromTheirOwnStart) {
  Money& early = Piece(true);
  Money& late = Piece(true);
  Money& restarted = Piece(true);
  Money& picked = Piece(true);
  const auto shown = [](Money& m) { return m.transform().GetChild(0)->rotation(); };
  const Quat lying = shown(early);
  early.StartRotation();
  restarted.StartRotation();
  picked.StartRotation();
  Run(0.5f);  // 90 degrees
  picked.StopRotation();
  const Quat pickedAt = picked.transform().rotation() * kRest;
  restarted.StopRotation();
  restarted.StartRotation();  // from 90 degrees, listed once
  late.StartRotation();
  Run(0.25f);  // 45 degrees more
  EXPECT_LT(Apart(shown(early), YawDegrees(135) * lying), 0.5f);
  EXPECT_LT(Apart(shown(late), YawDegrees(45) * lying), 0.5f);
  EXPECT_LT(Apart(shown(restarted), YawDegrees(135) * lying), 0.5f) << "turning at the one speed, not twice it";
  EXPECT_LT(Apart(shown(picked), pickedAt), 0.1f) << "a picked piece no longer turns";
  EXPECT_LT(Apart(pickedAt, YawDegrees(90) * lying), 0.5f);
  EXPECT_EQ(world.Get<MoneySpin>().count(), 3);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);

  // Long past many whole turns the turn is still where the clock says.
  Run(10.25f);
  EXPECT_LT(Apart(shown(early), YawDegrees(135 + 45) * lying), 0.5f);
  world.Destroy(early.gameObject());
  late.Destroy();
  restarted.StopRotation();
  Run(2.0f / 60);  // the dead piece goes at the end of the first frame, and from the list at the next pass
  EXPECT_EQ(world.Get<MoneySpin>().count(), 0) << "stopped, pooled and dead pieces leave the list";
}

}  // namespace
}  // namespace ps
