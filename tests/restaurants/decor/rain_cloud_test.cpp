/*
 * Checks a cloud that drips at a steady rate from a disc, lets each droplet fall at a set pace and
 * makes its model swell and shrink. The droplet template reports every new droplet to the fixture
 * with its time of birth, so the tests can measure ages and positions against the floor's clock
 * and see from the Refs which droplets are gone.
 */
#include "restaurants/decor/rain_cloud.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class RainCloudTest : public ::testing::Test {
 protected:
  RainCloud& Cloud(Vec3 at) {
    GameObject& object = floor.world.CreateObject("RainCloud");
    object.transform().SetPosition(at);
    RainCloud& cloud = object.AddComponent<RainCloud>();
    cloud.droplet = Template{"Droplet", [this](GameObject& d) {
                               drops.emplace_back(d);
                               bornAt = floor.Now();
                             }};
    return cloud;
  }
  int Alive() const {
    int n = 0;
    for (const Ref<GameObject>& d : drops) n += d ? 1 : 0;
    return n;
  }
  FloorWorld floor;
  std::vector<Ref<GameObject>> drops;
  double bornAt = 0;  // of the last droplet
};

TEST_F(RainCloudTest, DripsAtItsRateFromTheDiscUnderIt) {
  RainCloud& cloud = Cloud({3, 2, -1});
  cloud.fallDistance = 40;  // long falls: every droplet is still in the air when counted
  const float interval = 1 / 2.2f;
  // Stops 0.03 s short of the first droplet, and the next run ends 0.03 s past it. That margin
  // carries over, so three more intervals give exactly four.
  floor.Run(interval - 0.03);
  EXPECT_TRUE(drops.empty());
  floor.Run(0.06);
  ASSERT_EQ(drops.size(), 1u);
  floor.Run(3 * interval);
  EXPECT_EQ(drops.size(), 4u);
  for (const Ref<GameObject>& d : drops) {
    ASSERT_TRUE(d);
    EXPECT_EQ(d->transform().parent(), &cloud.transform());
    const Vec3 p = d->transform().position();
    // The offsets take away the cloud's own place, x = 3 and z = -1, leaving the distance from the
    // disc's centre.
    EXPECT_LE(glm::length(Vec2{p.x - 3, p.z + 1}), cloud.spawnRadius + 1e-4f);
  }
}

TEST_F(RainCloudTest, AFallLastsTheDistanceOverTheSpeedWhateverTheStartingHeight) {
  for (const float height : {2.0f, 5.0f}) {
    SCOPED_TRACE(height);
    drops.clear();
    RainCloud& cloud = Cloud({0, height, 0});
    cloud.fallDistance = 1;
    cloud.spawnRadius = 0;
    // A rate of 0.5 means a droplet every 2 s, so the run of 2 s and one frame sees just the
    // first.
    cloud.spawnRate = 0.5f;  // one droplet in the time looked at
    floor.Run(2 + FloorWorld::kFrame);
    ASSERT_EQ(drops.size(), 1u);
    Transform& drop = drops[0]->transform();
    EXPECT_NEAR(cloud.FallSeconds(), 1.0f / 3, 1e-6f);
    const auto age = [&] { return floor.Now() - bornAt; };
    // Linear from the start height down to -1 in a third of a second, give or take a frame.
    const float speed = (height + 1) * 3;
    while (age() < 1.0 / 6) floor.world.Frame(FloorWorld::kFrame);
    // From a height of 2 the speed is 9, from 5 it is 18, so after a sixth of a second the
    // droplets are near 0.5 and 2.
    EXPECT_NEAR(drop.position().y, height - speed * static_cast<float>(age()), speed * FloorWorld::kFrame * 1.2f);
    while (age() < 1.0 / 3 - 2.5 * FloorWorld::kFrame) floor.world.Frame(FloorWorld::kFrame);
    ASSERT_EQ(Alive(), 1);
    EXPECT_GT(drop.position().y, -1);
    while (age() < 1.0 / 3 + 2 * FloorWorld::kFrame) floor.world.Frame(FloorWorld::kFrame);
    EXPECT_EQ(Alive(), 0) << "gone once it reached -1";
    // The cloud would go on dripping into the shared list during the next pass, so it is removed
    // and given a frame to go.
    floor.world.Destroy(cloud.gameObject());
    floor.Run(FloorWorld::kFrame);
  }
}

TEST_F(RainCloudTest, TheModelBreathesBetweenItsScaleAndTheStrengthBackAndForth) {
  RainCloud& cloud = Cloud({0, 2, 0});
  GameObject& model = floor.world.CreateObject("Model", &cloud.transform());
  model.transform().SetLocalScale(Vec3{2});
  cloud.cloudModel = model.transform();
  cloud.fallDistance = 1;
  EXPECT_NEAR(cloud.PulseSeconds(), 1.818f, 1e-3f);
  floor.Run(RainCloud::kPulseDelay);
  EXPECT_NEAR(model.transform().localScale().x, 2, 1e-3f);
  // One pulse takes the scale from 2 down to 1.6, and the next one brings it back.
  floor.Run(cloud.PulseSeconds() + FloorWorld::kFrame);
  EXPECT_NEAR(model.transform().localScale().x, 1.6f, 0.01f);
  floor.Run(cloud.PulseSeconds());
  EXPECT_NEAR(model.transform().localScale().x, 2, 0.01f);
}

TEST_F(RainCloudTest, ACloudWithoutAPaceStaysDryAndSaysSo) {
  // Each pair zeroes one divisor: the rate sets the time between droplets, the speed the length of
  // a fall. One error is expected per cloud.
  for (const auto& [rate, speed] : {std::pair{0.0f, 3.0f}, std::pair{2.2f, 0.0f}}) {
    RainCloud& cloud = Cloud({0, 2, 0});
    cloud.spawnRate = rate;
    cloud.fallSpeed = speed;
  }
  floor.Run(2);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(floor.errors.size(), 2u);
}

}  // namespace
}  // namespace ps
