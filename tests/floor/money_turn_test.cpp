#include <gtest/gtest.h>

#include "engine/effects/trail_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/turntable.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/money.h"

namespace ps {
namespace {

// The angle between two rotations, in degrees.
float Apart(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(a * glm::inverse(b)))); }

class MoneyTurnTest : public ::testing::Test {
 protected:
  // A piece turned every which way, with a trail, whose model is its child with a rest turn of its own.
  Money& Piece(bool withModel) {
    GameObject& piece = world.CreateObject("Money");
    if (withModel) {
      GameObject& model = world.CreateObject("bill", &piece.transform());
      model.transform().SetLocalRotation(kRest);
      model.AddComponent<MeshRenderer>();
    }
    piece.transform().SetRotation(kTilt);
    piece.AddComponent<TrailRenderer>();
    return piece.AddComponent<Money>();
  }
  // The rotation the piece's model is drawn at.
  static Quat Shown(Money& m) {
    const Mat4 drawn = m.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->DrawnMatrix();
    return glm::normalize(glm::quat_cast(glm::mat3(drawn)));
  }
  static bool Turning(Money& m) {
    return m.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->turntable != nullptr;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(1.0 / 60);
  }
  const Quat kTilt = EulerDegrees(30, 50, 70);
  const Quat kRest = EulerDegrees(0, 0, 90);
  World world;
};

TEST_F(MoneyTurnTest, TheModelIsDrawnTurningAboutTheWorldsUpWhileNothingMoves) {
  Money& piece = Piece(true);
  Transform& model = *piece.transform().GetChild(0);
  const Quat shown = model.rotation();
  const Vec3 at = model.position();
  piece.StartRotation();
  EXPECT_LT(Apart(Shown(piece), shown), 0.1f) << "first drawn where it stood";
  EXPECT_FALSE(piece.trail->emitting()) << "lying still, it drops no trail";
  world.Frame(1.0 / 60);
  const uint64_t standing = piece.transform().version(), modelStanding = model.version();
  Run(0.5f);  // a quarter turn, one turn every two seconds
  EXPECT_EQ(piece.transform().version(), standing);
  EXPECT_EQ(model.version(), modelStanding);
  EXPECT_LT(Apart(Shown(piece), YawDegrees(90 + 3) * shown), 0.5f);  // the first frame's 3 degrees too
  EXPECT_LT(glm::distance(
                Vec3(piece.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->DrawnMatrix()[3]), at),
            1e-5f)
      << "it turns about its own origin";
  piece.StopRotation();
  EXPECT_FALSE(Turning(piece));
  EXPECT_TRUE(piece.trail->emitting()) << "carried off, it drops a trail again";
  // The piece takes back what its model shows; the model is at rest on it again.
  EXPECT_LT(Apart(piece.transform().rotation() * kRest, YawDegrees(93) * shown), 0.1f);
  EXPECT_LT(Apart(model.localRotation(), kRest), 0.1f);
  Run(0.5f);
  EXPECT_LT(Apart(piece.transform().rotation() * kRest, YawDegrees(93) * shown), 0.1f);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);
}

TEST_F(MoneyTurnTest, APieceBackInThePoolStopsAndAPieceWithoutAModelTurnsItself) {
  Money& pooled = Piece(true);
  pooled.StartRotation();
  Run(0.25f);
  pooled.Destroy();
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  EXPECT_FALSE(Turning(pooled));
  EXPECT_LT(Apart(pooled.transform().GetChild(0)->localRotation(), kRest), 0.1f);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);

  Money& bare = Piece(false);
  bare.StartRotation();
  Run(0.5f);
  EXPECT_LT(Apart(bare.transform().rotation(), YawDegrees(90) * kTilt), 0.5f);
}

// All models turn from one clock: a piece that lands while others lie, one stopped and started again in the
// same frame, and one picked up mid-turn must each show their own turn, measured from their own start.
TEST_F(MoneyTurnTest, PiecesStartedAtOtherTimesEachTurnFromTheirOwnStart) {
  Money& early = Piece(true);
  Money& late = Piece(true);
  Money& restarted = Piece(true);
  Money& picked = Piece(true);
  const auto shown = [](Money& m) { return Shown(m); };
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
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);

  // Long past many whole turns the turn is still where the clock says.
  Run(10.25f);
  EXPECT_LT(Apart(shown(early), YawDegrees(135 + 45) * lying), 0.5f);
  late.StartRotation();  // started twice: it turns on as it did
  Run(0.25f);
  EXPECT_LT(Apart(shown(late), YawDegrees(45 + 45 * 42) * lying), 0.5f);
}

}  // namespace
}  // namespace ps
