#include "engine/camera/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& main = world.CreateObject("main camera");
    camera = &main.AddComponent<Camera>();
    camera->isMain = true;
    brain = &main.AddComponent<CameraBrain>();
    // Menus stop game time; the rig must move on regardless.
    world.SetTimeScale(0);
  }
  VirtualCamera& Make(const char* name, Vec3 at, float yaw, float fov, int priority) {
    GameObject& g = world.CreateObject(name);
    g.transform().SetPosition(at);
    VirtualCamera& v = g.AddComponent<VirtualCamera>();
    v.viewAngles = Vec3{50, yaw, 0};
    v.fieldOfView = fov;
    v.priority = priority;
    return v;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1);
  }
  Vec3 CameraAt() const { return camera->transform().position(); }
  float CameraYaw() const { return ToEulerDegrees(camera->transform().rotation()).y; }

  World world;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, HigherPriorityTakesOverWithAnEasedBlend) {
  VirtualCamera& a = Make("a", Vec3{0, 0, 0}, 0, 40, 10);
  VirtualCamera& b = Make("b", Vec3{10, 0, 0}, 90, 60, 5);
  Frames(1);  // the first camera is cut to, not blended
  EXPECT_EQ(brain->ActiveCamera(), &a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, 0}));
  EXPECT_EQ(camera->fieldOfView, 40);

  b.priority = 20;
  Frames(1);  // the switch frame shows where the blend starts
  EXPECT_EQ(brain->ActiveCamera(), &b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraAt().x, 0, 1e-5);
  Frames(2);  // a quarter of the 0.8 s default, eased in and out
  const float quarter = Evaluate(Ease::InOutSine, 0.25f);
  EXPECT_NEAR(CameraAt().x, 10 * quarter, 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 40 + 20 * quarter, 1e-3);
  Frames(2);  // half way
  EXPECT_NEAR(CameraAt().x, 5, 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 50, 1e-3);
  EXPECT_NEAR(glm::angle(camera->transform().rotation() * glm::inverse(EulerDegrees(50, 45, 0))), 0, 1e-3);
  Frames(4);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CameraAt().x, 10, 1e-5);
  EXPECT_EQ(camera->fieldOfView, 60);
  EXPECT_NEAR(CameraYaw(), 90, 1e-3);
}

TEST_F(CameraRigTest, BlendFollowsAMovingSourceAndASwitchMidBlendNeverJumps) {
  GameObject& player = world.CreateObject("player");
  VirtualCamera& playing = Make("playing", Vec3{0}, 0, 40, 10);
  playing.follow = player.transform();
  playing.followOffset = Vec3{0, 10, 0};
  playing.damping = 0;
  VirtualCamera& focus = Make("focus", Vec3{20, 10, 0}, 0, 40, 0);
  Frames(1);
  focus.priority = 1000;
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    player.transform().Translate(Vec3{0, 0, 1});  // the player walks on while the camera leaves
    Frames(1);
  }
  // Half way from where the playing camera is now (z = 4), not where it was when the blend began.
  EXPECT_NEAR(glm::distance(CameraAt(), Vec3{10, 10, 2}), 0, 1e-4);
  VirtualCamera& other = Make("other", Vec3{0, 30, 0}, 0, 40, 2000);
  const Vec3 before = CameraAt();
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), &other);
  EXPECT_NEAR(glm::distance(CameraAt(), before), 0, 1e-4);  // the new blend starts where the camera stood
  Frames(8);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(glm::distance(CameraAt(), Vec3{0, 30, 0}), 0, 1e-4);
}

TEST_F(CameraRigTest, TiesGoToTheCameraEnabledOrRaisedLast) {
  VirtualCamera& a = Make("a", Vec3{0}, 0, 40, 10);
  VirtualCamera& b = Make("b", Vec3{1, 0, 0}, 0, 40, 10);
  CameraRig& rig = world.Get<CameraRig>();
  Frames(1);
  EXPECT_EQ(rig.Live(), &b);
  a.priority = 5;
  Frames(1);
  a.priority = 10;  // raised back to the tie: now it is the latest
  Frames(1);
  EXPECT_EQ(rig.Live(), &a);
  b.SetEnabled(false);
  b.SetEnabled(true);
  EXPECT_EQ(rig.Live(), &b);
}

TEST_F(CameraRigTest, DestroyingTheLiveCameraMidBlendFallsBackAtOnce) {
  VirtualCamera& a = Make("a", Vec3{0}, 0, 40, 10);
  VirtualCamera& b = Make("b", Vec3{10, 0, 0}, 0, 60, 5);
  VirtualCamera& c = Make("c", Vec3{0, 10, 0}, 0, 40, 1);
  Frames(1);
  b.priority = 100;
  Frames(5);  // half way to b
  const Vec3 midway = CameraAt();
  EXPECT_NEAR(midway.x, 5, 1e-4);
  world.Destroy(b.gameObject());
  Frames(1);  // b is gone: the brain turns back to a from where it stood
  EXPECT_EQ(brain->ActiveCamera(), &a);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(glm::distance(CameraAt(), midway), 0, 1e-4);
  Frames(4);
  EXPECT_GT(CameraAt().x, 0.5f);
  EXPECT_LT(CameraAt().x, 5);
  // The source dying mid-blend freezes where the blend comes from; a disabled target drops out too.
  a.priority = 0;
  Frames(3);
  EXPECT_EQ(brain->ActiveCamera(), &c);
  world.Destroy(a.gameObject());
  Frames(3);
  c.SetEnabled(false);
  EXPECT_EQ(world.Get<CameraRig>().Live(), nullptr);
  const Vec3 stays = CameraAt();
  Frames(3);
  EXPECT_EQ(brain->ActiveCamera(), nullptr);
  EXPECT_EQ(CameraAt(), stays);  // with nothing live the camera stays put
  c.SetEnabled(true);
  Frames(10);
  EXPECT_NEAR(glm::distance(CameraAt(), Vec3{0, 10, 0}), 0, 1e-4);
}

TEST_F(CameraRigTest, FollowWithDampingConvergesOnTheTarget) {
  GameObject& player = world.CreateObject("player");
  VirtualCamera& v = Make("playing", Vec3{0}, 0, 40, 10);
  v.follow = player.transform();
  v.followOffset = Vec3{0, 12, -10};
  v.damping = 0.5f;
  Frames(1);
  EXPECT_EQ(CameraAt(), (Vec3{0, 12, -10}));  // placed at once when first shown
  player.transform().SetPosition(Vec3{10, 0, 0});
  float lastGap = 10;
  for (int i = 1; i <= 20; ++i) {
    Frames(1);
    const float gap = glm::distance(CameraAt(), Vec3{10, 12, -10});
    EXPECT_LT(gap, lastGap);  // always closer, never past
    EXPECT_NEAR(CameraAt().y, 12, 1e-4);
    lastGap = gap;
    if (i == 5) EXPECT_NEAR(gap, 0.5f, 0.01f);  // 95 % of the way after `damping` seconds
  }
  EXPECT_LT(lastGap, 1e-3f);
  EXPECT_NEAR(ToEulerDegrees(camera->transform().rotation()).x, 50, 1e-3);
  v.damping = 0;
  player.transform().SetPosition(Vec3{-3, 0, 0});
  Frames(1);
  EXPECT_NEAR(glm::distance(CameraAt(), Vec3{-3, 12, -10}), 0, 1e-5);
}

TEST_F(CameraRigTest, LookAtTurnsTheCameraToItsTarget) {
  GameObject& focus = world.CreateObject("lock");
  focus.transform().SetPosition(Vec3{4, 0, 4});
  VirtualCamera& v = Make("focus", Vec3{0, 5, 0}, 0, 40, 10);
  v.lookAt = focus.transform();
  Frames(1);
  const Vec3 forward = camera->transform().rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR(glm::dot(forward, glm::normalize(Vec3{4, -5, 4})), 1, 1e-4);
}

TEST_F(CameraRigTest, BlendTimesComeFromTheBestMatchingRule) {
  VirtualCamera& a = Make("a", Vec3{0}, 0, 40, 10);
  VirtualCamera& b = Make("b", Vec3{10, 0, 0}, 0, 40, 5);
  brain->SetBlend(nullptr, &b, 0.4f);
  brain->SetBlend(&a, &b, 0);  // cut: a rule naming both cameras wins
  brain->SetBlend(nullptr, &a, 2);
  Frames(1);
  b.priority = 20;
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraAt().x, 10);
  b.priority = 0;
  Frames(12);  // the switch frame, then 1.1 s of the 2 s back to a
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraAt().x, 10 - 10 * Evaluate(Ease::InOutSine, 0.55f), 1e-4);
  // A switch no rule names takes the brain's default.
  brain->defaultBlend = 0.4f;
  Make("c", Vec3{0, 0, 10}, 0, 40, 30);
  Frames(4);
  EXPECT_TRUE(brain->IsBlending());
  Frames(2);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, 10}));
}

}  // namespace
}  // namespace ps
