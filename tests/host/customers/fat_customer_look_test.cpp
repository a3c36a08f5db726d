// Two guests dressed alike, from above and a little from the side as the game looks at them, at a phone's 540 x 960;
// then one of them eats and wears the figures' fat chest. The frame of the pair is written as a PNG (into
// PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the check finds
// the shirt of the guest who has eaten spread over more of the picture than before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../gl/gl_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/character_builder.h"
#include "engine/render/model.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class FatCustomerLook : public GlTest {
 protected:
  static constexpr int kShotWidth = 540, kShotHeight = 960;

  // A guest standing at x, facing the camera.
  MeshRenderer& Guest(float x) {
    GameObject& guest = world_->CreateObject("Guest");
    guest.transform().SetLocalPosition({x, 0, 0});
    CharacterLook look;
    look.shirt = Color::Hex(0xF28C8C);
    look.collar = look.shirt * 0.85f;
    BuildCharacter(guest, look);
    guest.AddComponent<Animator>().SetController("customer");
    return *guest.transform().Find("Hips/Spine/Chest")->gameObject().GetComponent<MeshRenderer>();
  }
  // The pixels of the picture that show the guests' rose shirts: far redder than green and blue, which the skin,
  // the trousers and the sky are not.
  int Shirt() const {
    int shirt = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const Rgba p = Pixel(x, y);
        shirt += p.r > p.g + 70 && p.r > p.b + 70;
      }
    return shirt;
  }

  TempDir data;
};

TEST_F(FatCustomerLook, AGuestWhoHasEatenStandsRounderThanOneWhoHasNot) {
  world_ = std::make_unique<World>(
      WorldConfig{.seed = 3, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  world_->Get<Screen>().Resize(kShotWidth, kShotHeight);
  world_->Get<ModelLibrary>().UsePalette("buffet");
  Guest(-0.55f);
  MeshRenderer& chest = Guest(0.55f);
  AddCamera({2.6f, 3.0f, 3.8f}, {0, 0.95f, 0});
  camera_->fieldOfView = 40;
  camera_->background = Color::Hex(0xA8D8EA);
  AddSun(glm::normalize(Vec3{0.45f, -1.0f, -0.35f}), 0.9f);
  for (int i = 0; i < 30; ++i) world_->Frame(1.0 / 60);  // the idle pose settles
  RenderFrame(nullptr, kShotWidth, kShotHeight);
  const int bothThin = Shirt();

  chest.mesh = world_->Get<ModelLibrary>().FatChest();
  RenderFrame(nullptr, kShotWidth, kShotHeight);
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  ASSERT_TRUE(
      SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "fat_customer.png", pixels_, width_, height_));
  // The one guest's shirt, over its belly, shows a quarter more than before.
  ASSERT_GT(bothThin, 0);
  EXPECT_GT(Shirt() - bothThin, bothThin / 2 / 4);
}

}  // namespace
}  // namespace ps::test
