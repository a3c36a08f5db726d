// Every builder of the scene kit on one floor, drawn from the game's camera angle, with a figure of the
// player's height beside them for scale. The frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when
// set, else the test's temporary folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/render/model.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_source.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/money_pile.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "scenes/kit/money.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/stations.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class KitLookTest : public GlTest {};

TEST_F(KitLookTest, EveryBuilderStandsOnTheFloorAtTheGamesScale) {
  TempDir data;
  world_ = std::make_unique<World>(
      WorldConfig{.seed = 3, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  World& w = *world_;
  w.Get<Screen>().Resize(1280, 960);
  w.Get<ModelLibrary>().UsePalette("juice_bar");
  w.BeginBatch();
  w.CreateObject("hub").AddComponent<Hub>();
  w.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(w);
  w.CreateObject("saver").AddComponent<GameSaver>();
  auto& game = w.CreateObject("game").AddComponent<GameHandler>();
  auto levels = std::make_shared<CommonLevelStats>();
  levels->saveDataId = "lookLevels";
  game.commonLevelStats = levels;
  for (float x = -7; x <= 7; x += 2)
    for (float z = -5; z <= 5; z += 2) kit::Model(w, "floor_kitchen", {{x, 0, z}});
  // Back row: machines; middle row: fields, bins and money; front row: pads and locks.
  kit::Spawner press =
      kit::PlaceSpawner(w, {{-6, 0, 3.5f}, 180}, "juice_press1", ItemType::Juice1, kit::SpawnerStats("look1"), "a");
  kit::PlaceSpawner(w, {{-3.3f, 0, 3.5f}, 180}, "ingredient_crate_tomato", ItemType::Tomato, kit::SpawnerStats("look2"),
                    "b");
  kit::PlaceCookingStation(w, {{0, 0, 3.5f}, 180}, {{ItemType::Tomato, 1}, {ItemType::Cheese, 1}}, ItemType::Pizza,
                           kit::MachineStats("look3", 2), "c");
  kit::PlaceDishWasher(w, {{3.3f, 0, 3.5f}, 180}, kit::MachineStats("look4"), "d");
  kit::PlaceDrinkFiller(w, {{6.3f, 0, 3.5f}, 180}, ItemType::BeerCup, kit::MachineStats("look5"), "e");
  kit::PlaceField(w, {{-5.5f, 0, 0}, 180}, ItemType::Corn, 3, kit::SpawnerStats("look6"), "f");
  kit::PlaceBin(w, {{-2.5f, 0, 0}, 180});
  kit::PlaceTipJar(w, {{0, 0, 0}, 180}, Reward::Absolute(1000), Reward::Absolute(0), Reward::Absolute(100), "lookJar");
  MoneyPile& pile = kit::PlaceMoneyPile(w, {{4, 0, 0}}, "lookPile");
  kit::PlaceUpgradePad(w, {{-5, 0, -3}}, {&press.station.gameObject()}, "item_juice1");
  GameObject& room = w.CreateObject("Room");
  kit::PlaceLockedRoom(w, {{-1.5f, 0, -3}}, room, {{{-1.5f, 0, -4.3f}}}, Price::Absolute(500), "lookRoom", "r");
  GameObject& later = w.CreateObject("Later");
  kit::PlaceLevelLock(w, {{2, 0, -3}, 180}, later, 4);
  GameObject& figure = SpawnModel(w, "player");
  figure.transform().SetPosition({5.5f, 0, -3});
  AddCamera({0, 15.5f, -13.5f}, {0, 0, 0.5f});
  camera_->fieldOfView = 48;
  camera_->background = Color::Hex(0xA8D8EA);
  AddSun(glm::normalize(Vec3{0.45f, -1.0f, 0.35f}), 0.9f);
  w.EndBatch();
  levels->Initialize();
  for (int i = 0; i < 5; ++i) pile.ThrowMoney({4, 1, -1}, 10, 10);
  for (int i = 0; i < 60 * 12; ++i) w.Frame(1.0 / 60);

  const int errorsBefore = Log::ErrorCount();
  RenderFrame(nullptr, 1280, 960);
  EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "the frame logged an error";
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  const std::string folder = dir ? std::string(dir) + "/" : ::testing::TempDir();
  ASSERT_TRUE(SavePng(folder + "kit_sheet.png", pixels_, width_, height_));
  // The juice press's pile stands on its tray where the camera sees it, not under the floor.
  ASSERT_GT(press.output.GetReadyCount(), 0);
  const Rgba floorPixel = PixelAt({-6.8f, 0, 1.5f});
  const Rgba pilePixel = PixelAt(press.output.PeekItem(-1)->transform().position() + Vec3{0, 0.1f, 0});
  EXPECT_GT(std::abs(floorPixel.r - pilePixel.r) + std::abs(floorPixel.g - pilePixel.g) +
                std::abs(floorPixel.b - pilePixel.b),
            30);
  // The machines from close by, at the height of a standing player's eyes, to see what stands on what.
  camera_->transform().SetPositionAndRotation({0, 3.2f, -3.5f},
                                              LookRotation(Vec3{0, 0.9f, 3.5f} - Vec3{0, 3.2f, -3.5f}));
  camera_->fieldOfView = 70;
  RenderFrame(nullptr, 1280, 960);
  ASSERT_TRUE(SavePng(folder + "kit_machines.png", pixels_, width_, height_));
}

}  // namespace
}  // namespace ps::test
