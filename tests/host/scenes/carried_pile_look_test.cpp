// The player's pile at the top carrying capacity, seen from the playing camera in the bakery at a phone's
// 540 x 960 and a wide 1280 x 720 window. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when
// set, else the test's temporary folder) for people to look at; the checks find the top of the pile inside the
// picture, with the MAX sign on it.
#include <gtest/gtest.h>

#include "../gl/gl_fixture.h"
#include "engine/render/model.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/item.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "scenes/bakery/bakery_scene.h"
#include "scenes/kit/items.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class CarriedPileLookTest : public GlTest {
 protected:
  void Open(int width, int height) {
    world_.reset();
    world_ = std::make_unique<World>(
        WorldConfig{.seed = 5, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world_->Get<Screen>().Resize(width, height);
    world_->Get<UiPanel>();
    ConnectUiToInput(*world_);
    world_->RegisterScene(kBakeryScene, BuildBakeryScene);
    world_->OpenSceneNow(kBakeryScene);
    Frames(160);  // past the loading cover
  }
  // Fills the player's hands with `type` up to the last capacity upgrade's limit and lets the items land.
  Stacker& Carry(ItemType type) {
    Stacker& stacker = *world_->FindObjectOfType<PlayerFreeBase>()->gameObject().GetComponent<Stacker>();
    stacker.maxStackSize = stacker.maxStackSizeInMaxLevel;
    for (int i = 0; i < stacker.maxStackSize; ++i) {
      GameObject& item = world_->Instantiate(kit::ItemTemplate(type), stacker.transform().position() + Vec3{0, 1, 0},
                                             Quat{1, 0, 0, 0});
      stacker.AddItemToStack(*item.GetComponent<Item>());
      Frames(2);
    }
    Frames(90);
    return stacker;
  }
  // The top of the highest item's model, in the world.
  Vec3 PileTop(Stacker& stacker) {
    const std::vector<Ref<Item>>& items = stacker.GetITemStack().GetItems();
    EXPECT_EQ(static_cast<int>(items.size()), stacker.maxStackSize);
    const Item& top = *items.back().Get();
    const Bounds bounds = world_->Get<ModelLibrary>().Get(kit::ItemModelName(top.itemType)).bounds;
    return top.transform().TransformPoint({0, bounds.max.y, 0});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60);
  }
  TempDir data;
};

TEST_F(CarriedPileLookTest, AFullPileOfConesStaysOnScreen) {
  const struct {
    int width, height;
    const char* name;
  } windows[] = {{540, 960, "pile_cones_540x960"}, {1280, 720, "pile_cones_1280x720"}};
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    Open(window.width, window.height);
    Stacker& stacker = Carry(ItemType::IcecreamCone);
    DrawScreen(window.name, window.width, window.height);
    const Vec3 pileTop = PileTop(stacker);
    const Vec3 top = Camera::Main(*world_)->WorldToScreenPoint(pileTop);
    // Screen y runs from the bottom; a tenth of the height is kept free above the pile for the MAX sign and the
    // HUD's top bar.
    EXPECT_LT(top.y, static_cast<float>(window.height) * 0.9f) << "the pile's top leaves the picture";
    EXPECT_GT(top.z, 0) << "the pile's top is behind the camera";
    // The full pile's sign stands on the top cone's rim, not inside the cone.
    const Transform& sign = *stacker.maxStackSign.Get();
    EXPECT_TRUE(sign.gameObject().activeSelf());
    EXPECT_NEAR(sign.position().y, pileTop.y, 0.05f);
  }
}

}  // namespace
}  // namespace ps::test
