// The decorations and staged set pieces in their small kit room, drawn from the game's camera on a phone and
// from close by: the money thrown on the floor, the fire on the stove, the rain cloud, the player tripping on
// the wet floor with its plates in the air and then in shards, and the swing doors open round the player in
// the doorway. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's
// temporary folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_panel.h"
#include "floor/item.h"
#include "floor/stacker.h"
#include "scenes/kit/items.h"
#include "support/headless_scene.h"
#include "support/set_pieces_scene.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class SetPiecesLookTest : public GlTest {
 protected:
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world_->Frame(1.0 / 60);
  }
  // Draws the frame from the scene's camera, or from `eye` looking at `at`.
  void Draw(const std::string& name, int width, int height, const Vec3* eye = nullptr, const Vec3* at = nullptr) {
    Camera& camera = *Camera::Main(*world_);
    if (eye) camera.transform().SetPositionAndRotation(*eye, LookRotation(*at - *eye));
    const int errorsBefore = Log::ErrorCount();
    renderer_->Render(*world_, width, height, eye ? nullptr : &world_->Get<UiPanel>().drawList());
    EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "the frame logged an error";
    ASSERT_TRUE(renderer_->ReadPixels(pixels_, width_, height_));
    const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
    ASSERT_TRUE(
        SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png", pixels_, width_, height_));
  }
  void Hand(ItemType type, int count) {
    Stacker& stacker = setPieces.player->stacker;
    for (int i = 0; i < count; ++i) {
      GameObject& copy = world_->Instantiate(kit::ItemTemplate(type), stacker.transform().position(), Quat{1, 0, 0, 0});
      stacker.AddItemToStack(*copy.GetComponent<Item>());
    }
  }
  TempDir data;
};

TEST_F(SetPiecesLookTest, EveryPieceStandsOnTheFloorAtTheGamesScale) {
  world_ = OpenHeadlessScene({.seed = 4, .dataDir = data.path()}, kSetPiecesScene, BuildSetPiecesScene);
  Frames(4);  // the cover lifts and the money lands
  setPieces.doors = world_->FindObjectOfType<DoubleDoor>();
  ASSERT_NE(setPieces.doors, nullptr);
  for (int i = 0; i < 7; ++i) {
    GameObject& tomato =
        world_->Instantiate(kit::ItemTemplate(ItemType::Tomato), SetPieces::kCounter, Quat{1, 0, 0, 0});
    setPieces.sink->AddItem(true, *tomato.GetComponent<Item>(), true);
  }
  Transform& player = setPieces.player->player.transform();
  player.SetPosition(SetPieces::kWetFloor + Vec3{1.6f, 0, 0.2f});
  Hand(ItemType::CleanPlates, 4);
  Frames(1.5);
  ASSERT_TRUE(setPieces.fire->started);
  Draw("set_pieces_540x960", 540, 960);

  // The trip: plates in the air, then in shards round the fallen player.
  player.SetPosition(SetPieces::kWetFloor + Vec3{0.5f, 0, 0});
  Frames(0.25);
  const Vec3 tripEye = SetPieces::kWetFloor + Vec3{0.5f, 4.5f, -5};
  const Vec3 tripAt = SetPieces::kWetFloor + Vec3{-0.2f, 0.6f, 0.5f};
  Draw("set_pieces_trip", 960, 720, &tripEye, &tripAt);
  Frames(2);
  Draw("set_pieces_shards", 960, 720, &tripEye, &tripAt);

  // The fire and the rain from the front, at the height of a standing player's eyes.
  const Vec3 kitchenEye{0.5f, 3.4f, -3};
  const Vec3 kitchenAt{0.5f, 1.2f, 3};
  Draw("set_pieces_kitchen", 1280, 720, &kitchenEye, &kitchenAt);

  // The swing doors, shut and then open round the player in the doorway.
  Frames(3);  // up again
  const Vec3 door{SetPieces::kDoorX, 0, SetPieces::kRoom.zMin};
  player.SetPosition(door + Vec3{2.5f, 0, 2});
  Frames(1);
  const Vec3 doorEye = door + Vec3{0, 3.6f, 4.2f};
  const Vec3 doorAt = door + Vec3{0, 0.9f, 0};
  Draw("swing_doors_shut", 960, 720, &doorEye, &doorAt);
  player.SetPosition(door + Vec3{0, 0, 0.3f});
  Frames(0.8);
  EXPECT_GE(setPieces.doors->charactersIn, 1);
  Draw("swing_doors_open", 960, 720, &doorEye, &doorAt);
}

}  // namespace
}  // namespace ps::test
