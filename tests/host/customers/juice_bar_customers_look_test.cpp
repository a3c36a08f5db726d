// Customers of a small juice bar after a minute of play, drawn from the playing camera's angle at a phone's
// 540 x 960. The frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary
// folder) for people to look at; the checks make sure nobody sinks into the floor or floats above it, that
// waiters keep their distance and that a drinker's juice is in its hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtx/norm.hpp>

#include "../gl/gl_fixture.h"
#include "engine/render/model.h"
#include "engine/tween/tweens.h"
#include "floor/stacker.h"
#include "framework/hub.h"
#include "restaurants/juice_bar_floor.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class JuiceBarCustomersLook : public GlTest {
 protected:
  void Build() {
    world_ = std::make_unique<World>(
        WorldConfig{.seed = 11, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world_->Get<Screen>().Resize(540, 960);
    world_->Get<ModelLibrary>().UsePalette("juice_bar");
    world_->Get<Tweens>().defaultEase = Ease::InOutSine;
    world_->CreateObject("hub").AddComponent<Hub>();
    bar = std::make_unique<JuiceBarFloor>(*world_, true);
    AddCamera({0, 14.5f, -17.5f}, {0, 0.5f, -4.5f});
    camera_->fieldOfView = 48;
    camera_->background = Color::Hex(0xA8D8EA);
    Light& sun = *AddSun(glm::normalize(Vec3{0.45f, -1.0f, 0.35f}), 0.9f).GetComponent<Light>();
    sun.color = Color::Hex(0xFFE9C9);
    sky_->skyColor = Color::Hex(0xA9CBF2);
    sky_->groundColor = Color::Hex(0xE6CBA5);
    sky_->intensity = 0.7f;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Frame(1.0 / 60);
  }
  // Runs until some customer drinks, at most `seconds`.
  TutorialCustomer* RunUntilSomeoneDrinks(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      world_->Frame(1.0 / 60);
      for (const Ref<TutorialCustomer>& c : bar->manager->customers)
        if (c && c->stateMachine.GetState() == TutorialCustomerState::Drink && c->animator->normalizedTime() > 0.3f)
          return c.Get();
    }
    return nullptr;
  }
  TempDir data;
  std::unique_ptr<JuiceBarFloor> bar;
};

TEST_F(JuiceBarCustomersLook, CustomersQueueAtTheCountersAndDrinkInTheStandingArea) {
  Build();
  Run(40);
  TutorialCustomer* drinker = RunUntilSomeoneDrinks(30);
  ASSERT_NE(drinker, nullptr) << "somebody drinks within half a minute";
  RenderFrame(nullptr, 540, 960);
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  ASSERT_TRUE(SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "juice_bar_customers.png", pixels_,
                      width_, height_));

  // Close up on the drinker, from in front and a little to its right.
  const Vec3 at = drinker->transform().position();
  const Vec3 eye = at + drinker->transform().TransformDirection({1.2f, 2.4f, 3.2f});
  camera_->transform().SetPositionAndRotation(eye, LookRotation(at + Vec3{0, 1.3f, 0} - eye));
  RenderFrame(nullptr, 540, 960);
  ASSERT_TRUE(SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "juice_bar_drinker.png", pixels_, width_,
                      height_));

  for (const Ref<TutorialCustomer>& c : bar->manager->customers) {
    // The figure's shoes reach the ground: the root stands on the floor.
    EXPECT_NEAR(c->transform().position().y, 0, 0.05f) << c->gameObject().name();
  }
  for (const kit::CounterParts& counter : bar->counters)
    for (size_t i = 1; i < counter.line.lineWaiters.size(); ++i) {
      const Transform& a = *counter.line.lineWaiters[i - 1].transform;
      const Transform& b = *counter.line.lineWaiters[i].transform;
      EXPECT_GT(glm::distance(a.position(), b.position()), 0.7f) << "waiters do not overlap";
    }
  // The juice rides in the drinker's right hand, not in the air in front of it.
  const Transform& cup = *drinker->stacker->stackRoot;
  EXPECT_EQ(cup.parent(), drinker->rightHand.Get());
  EXPECT_LT(glm::distance(cup.position(), drinker->rightHand->position()), 0.05f);
  EXPECT_GT(cup.position().y, 1.0f) << "raised towards the mouth";
  EXPECT_GT(glm::dot(cup.up(), Vec3{0, 1, 0}), 0.7f) << "upright, not spilling";
  // The counters' juice stands on their tops.
  for (const kit::CounterParts& counter : bar->counters)
    for (const Ref<Item>& item : counter.source.Pile().GetItems())
      EXPECT_NEAR(item->transform().position().y, 0.95f, 0.05f);
}

}  // namespace
}  // namespace ps::test
