#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_loader.h"

namespace ps {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Vec3CurveTest, PassesThroughItsKeysAndEasesBetweenThem) {
  const Vec3Curve curve({{0, Vec3{0}}, {1, Vec3{10, 0, 0}}, {2, Vec3{0, 0, 4}}}, 0);
  ExpectNear(curve.Sample(0), Vec3{0});
  ExpectNear(curve.Sample(1), Vec3{10, 0, 0});
  ExpectNear(curve.Sample(2), Vec3{0, 0, 4});
  ExpectNear(curve.Sample(-5), Vec3{0});       // held before the first key
  ExpectNear(curve.Sample(9), Vec3{0, 0, 4});  // and after the last
  EXPECT_NEAR(curve.Sample(0.5f).x, 5, 1e-4);  // both ends at rest: the midpoint is the mean
  // The end at rest: the first hundredth moves far less than a straight line would (0.1).
  EXPECT_LT(curve.Sample(0.01f).x, 0.01f);
}

TEST(Vec3CurveTest, PeriodicCurveWrapsWithoutAJumpOrACorner) {
  // The key at the period is dropped: the first key stands there.
  const Vec3Curve curve({{0, Vec3{0}}, {0.25f, Vec3{1, 0, 0}}, {0.5f, Vec3{0}}, {0.75f, Vec3{-1, 0, 0}}, {1, Vec3{0}}},
                        1);
  EXPECT_EQ(curve.keyCount(), 4);
  ExpectNear(curve.Sample(2.25f), Vec3{1, 0, 0});
  ExpectNear(curve.Sample(-0.25f), Vec3{-1, 0, 0});
  // Slope just before the wrap matches the slope just after it.
  const float h = 1e-3f;
  const float before = (curve.Sample(1 - h).x - curve.Sample(1 - 2 * h).x) / h;
  const float after = (curve.Sample(1 + 2 * h).x - curve.Sample(1 + h).x) / h;
  EXPECT_GT(before, 1);  // rising through zero towards the key at 0.25
  EXPECT_NEAR(before, after, 0.05f);
}

TEST(AnimationClipTest, LoopingClipRepeatsAndAOneShotHoldsItsEnd) {
  const AnimationClip clip = ParseAnimationClip(R"({"length": 0.8, "loop": true, "joints": {
      "Arm": {"rotation": [[0, 0, 0, 0], [0.4, 40, 0, 0]]},
      "Hips": {"position": [[0, 0, 0, 0], [0.4, 0, 0.1, 0]], "scale": [[0, 1, 1, 1]]}},
      "events": [{"time": 0.6, "name": "B"}, {"time": 0.2, "name": "A"}]})",
                                                "loop.json", "Loop");
  ASSERT_EQ(clip.tracks.size(), 2u);
  EXPECT_EQ(clip.events.front().name, "A");  // sorted by time
  EXPECT_NEAR(clip.ClipTime(2.0f, true), 0.4f, 1e-5);
  EXPECT_NEAR(clip.ClipTime(2.0f, false), 0.8f, 1e-5);

  std::vector<JointPose> a(2), b(2);
  const std::vector<int> slots = {0, 1};  // "Arm" then "Hips", as the file orders its joints by name
  clip.Sample(clip.ClipTime(0.3f, true), slots, a);
  clip.Sample(clip.ClipTime(0.3f + 3 * clip.length, true), slots, b);
  EXPECT_NEAR(glm::dot(a[0].rotation, b[0].rotation), 1, 1e-5);
  ExpectNear(a[1].position, b[1].position);
  clip.Sample(0.4f, slots, a);
  EXPECT_NEAR(glm::angle(a[0].rotation) * kRadToDeg, 40, 1e-2);
  ExpectNear(a[1].position, Vec3{0, 0.1f, 0});
}

struct BadAsset {
  const char* text;
  const char* key;  // expected in the message after the file name
};

class ClipErrorTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(ClipErrorTest, NamesTheFileAndTheKey) {
  try {
    ParseAnimationClip(GetParam().text, "clips/Bad.json", "Bad");
    FAIL() << "accepted " << GetParam().text;
  } catch (const AnimationLoadError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("clips/Bad.json: ") + GetParam().key), std::string::npos)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipErrorTest,
    ::testing::Values(
        BadAsset{R"({"length": 1, "joints": {}, )", "(byte"}, BadAsset{R"({"joints": {}})", "length: missing"},
        BadAsset{R"({"length": 0, "joints": {}})", "length: must be above 0"},
        BadAsset{R"({"length": 1, "lop": true, "joints": {}})", "lop: unknown key"},
        BadAsset{R"({"length": 1, "joints": {"Arm": {"rotaton": []}}})", "joints.Arm.rotaton: unknown"},
        BadAsset{R"({"length": 1, "joints": {"Arm": {"rotation": [[0, 1, 2]]}}})", "joints.Arm.rotation[0]: a key is"},
        BadAsset{R"({"length": 1, "joints": {"Arm": {"rotation": [[0, 0, 0, 0], [2, 0, 0, 0]]}}})",
                 "joints.Arm.rotation[1][0]: is past"},
        BadAsset{R"({"length": 1, "joints": {"Arm": {"position": [[0.5, 0, 0, 0], [0.5, 1, 0, 0]]}}})",
                 "joints.Arm.position[1][0]: keys must be in increasing time"},
        BadAsset{R"({"length": 1, "joints": {"Arm": {"scale": [[0, 1, "x", 1]]}}})",
                 "joints.Arm.scale[0][2]: must be a number"},
        BadAsset{R"({"length": 1, "joints": {}, "events": [{"time": 0.5}]})", "events[0].name: missing"}));

}  // namespace
}  // namespace ps
