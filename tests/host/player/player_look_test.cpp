// The player among customers and a cook, from the game's camera angle and from close by: standing, running with
// a pile in its hands and money on its back, drinking a speed boost, and dressed for the last main title. Each
// frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for
// people to look at; the checks find the player's colours where the figure stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../gl/gl_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/character_builder.h"
#include "engine/render/model.h"
#include "engine/tween/tweens.h"
#include "floor/item.h"
#include "floor/player_clothes.h"
#include "floor/player_free_base.h"
#include "floor/player_money_stack.h"
#include "floor/player_reactions.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "scenes/kit/player.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

// Builds a small lit room with the kit's player, two customers and a cook, drives the player
// through its poses, and checks each rendered picture by colour and game state. SetUp makes the
// world and the floor before the player, so a test begins with everything standing. From there a
// test changes the player, runs frames to let the change play out, aims the camera, calls Shoot
// and only then measures. Share reads the pixels of the last picture taken, so a colour check
// belongs after the Shoot it is about.
class PlayerLookTest : public GlTest {
 protected:
  static constexpr int kShotWidth = 540, kShotHeight = 960;
  static constexpr Rgba kDrinkBlue{63, 197, 232, 255};

  void SetUp() override {
    GlTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // code below would go on without the fixture it relies on.
    if (IsSkipped()) return;
    world_ = std::make_unique<World>(
        WorldConfig{.seed = 3, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world_->Get<Screen>().Resize(kShotWidth, kShotHeight);
    world_->Get<Tweens>().defaultEase = Ease::InOutSine;
    world_->Get<ModelLibrary>().UsePalette("juice_bar");
    world_->BeginBatch();
    world_->CreateObject("hub").AddComponent<Hub>();
    world_->CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(*world_);
    world_->CreateObject("saver").AddComponent<GameSaver>();
    BuildFloor();
    player = &parts.emplace(kit::Player(*world_, kit::Spot{}));
    world_->EndBatch();
    Frames(2);
    // The amount is braced as int64_t because a bare 0 would go out as an int. Starting from zero
    // gives the later count of 14 notes a known base.
    Hub::emit(HubEvent::MoneyChange, int64_t{0});
  }

  void BuildFloor() {
    for (int x = -3; x <= 3; ++x)
      for (int z = -3; z <= 4; ++z)
        kit::Model(*world_, z > 1 ? "floor_kitchen" : "floor_hall",
                   {.position = {static_cast<float>(x) * 2, 0, static_cast<float>(z) * 2}});
    kit::Model(*world_, "counter", {.position = {-1, 0, 3.2f}});
    kit::Model(*world_, "counter", {.position = {1, 0, 3.2f}});
    kit::Model(*world_, "table", {.position = {3.2f, 0, -1.5f}});
    kit::Model(*world_, "plant", {.position = {-3.6f, 0, 1.5f}});
    // Two customers and a cook, to see that the player stands out.
    const Vec3 people[] = {{2.2f, 0, -1.5f}, {3.4f, 0, -2.6f}};
    for (const Vec3& at : people) {
      GameObject& c = kit::Empty(*world_, "Customer", {.position = at, .yaw = 200});
      // The looks are drawn from the world's seeded random generator, so another draw placed
      // before this one can change how the customers look.
      BuildCharacter(c, RandomCustomerLook(world_->random()));
      c.AddComponent<Animator>().SetController("customer");
    }
    GameObject& cook = kit::Model(*world_, "staff", {.position = {-2.2f, 0, 2}, .yaw = 160});
    cook.AddComponent<Animator>().SetController("worker");

    GameObject& cam = world_->CreateObject("Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->isMain = true;
    camera_->fieldOfView = 48;
    camera_->background = Color::Hex(0xA8D8EA);
    GameObject& sun = AddSun(glm::normalize(Vec3{0.45f, -1.0f, 0.35f}), 0.9f);
    sun.GetComponent<Light>()->color = Color::Hex(0xFFE9C9);
    sky_->skyColor = Color::Hex(0xA9CBF2);
    sky_->groundColor = Color::Hex(0xE6CBA5);
    sky_->intensity = 0.7f;
  }

  // The game's view: 50 degrees down from `distance` metres, on the player.
  void Look(float distance) {
    const Vec3 target = player->player.transform().position() + Vec3{0, 0.9f, 0};
    // The vector has length 1, about (0, 0.77, -0.64), so `distance` is the true distance to the
    // target: 21.5 puts the camera about 16.5 above it and 13.8 behind. The camera does not follow
    // the player, so call this again after it moves.
    const Vec3 back{0, std::sin(50 * kDegToRad), -std::cos(50 * kDegToRad)};
    camera_->transform().SetPositionAndRotation(target + back * distance, LookRotation(-back));
  }
  void Shoot(const std::string& name) {
    // The null draw list keeps the interface out of the picture, so no panel can cover the figure
    // or add to the colour counts.
    RenderFrame(nullptr, kShotWidth, kShotHeight);
    const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
    ASSERT_TRUE(
        SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png", pixels_, width_, height_));
  }
  void Carry(int count) {
    const char* models[] = {"item_juice1", "item_juice2", "item_juice3"};
    for (int i = 0; i < count; ++i) {
      GameObject& g = world_->CreateObject("cup");
      SpawnModel(*world_, models[i % 3], &g.transform());
      Item& item = g.AddComponent<Item>();
      // The models take turns, so four cups show juice 1, 2, 3 and 1 again, but all carry one item
      // type and the stack holds them as a single kind.
      item.itemType = ItemType::Juice1;
      item.size = {0.35f, 0.42f, 0.35f};
      player->stacker.AddItemToStack(item);
    }
  }
  // The share of the shot's pixels near the colour; the player's shirt and cap are its own bright yellow and red.
  float Share(Rgba colour, int tolerance) const {
    int near = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const Rgba p = Pixel(x, y);
        // All three channels must be strictly closer than the tolerance, and alpha is ignored. For
        // a red of 230 and a tolerance of 45, values from 186 up pass and 185 does not.
        near += std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
                std::abs(p.b - colour.b) < tolerance;
      }
    return static_cast<float>(near) / static_cast<float>(width_ * height_);
  }
  // Wide limits rather than one exact colour, so shading on the cloth still passes. The cap's red
  // (230, 70, 70) fails on green, and the drink's blue fails on red.
  bool Yellowish(Rgba p) const { return p.r > 170 && p.g > 130 && p.b < 110; }

  TempDir data;
  std::optional<kit::PlayerParts> parts;
  // Points into `parts`, so it is null until SetUp has filled that and must not be used after
  // `parts` is reset.
  kit::PlayerParts* player = nullptr;
};

TEST_F(PlayerLookTest, StandingRunningWithAPileDrinkingAndDressedUp) {
  Look(21.5f);
  Frames(20);
  Shoot("player_game_view");
  EXPECT_TRUE(Yellowish(PixelAt(player->body.position() + Vec3{0, 1.2f, 0}))) << "the shirt, from the game's view";

  player->body.SetRotation(YawDegrees(200));  // as after walking down towards the camera
  Look(6);
  Frames(10);
  Shoot("player_standing");
  EXPECT_TRUE(Yellowish(PixelAt(player->body.position() + Vec3{0, 1.15f, 0.1f})));
  EXPECT_GT(Share({230, 70, 70, 255}, 45), 0.002f) << "the red cap and shoes show";
  // Of the shot's 518,400 pixels at most 103 may match. The check after the drink uses the same
  // colour and tolerance but wants over 518, so the pair shows that the blue comes from the cup.
  EXPECT_LT(Share(kDrinkBlue, 40), 0.0002f) << "no drink in the hand yet";

  Carry(4);
  Hub::emit(HubEvent::MoneyChange, int64_t{14});
  Frames(40);  // the cups fly into the hands
  PlayerFreeBase& free = player->movement;
  free.HandleTouchBegan({});
  TouchData pull;
  pull.currentPosition = {100, 40};
  pull.relativeAnchorDelta = {0.05f, 0.03f};
  // The movement handler is called directly with the same pull before each frame, as a finger held
  // off centre would do. Aiming again after each frame keeps the running player in the middle of
  // the shot.
  for (int i = 0; i < 24; ++i) {
    free.HandleTouchMove(pull);
    Frames(1);
    Look(6);
  }
  Shoot("player_running");
  EXPECT_EQ(player->animation.StateName(), "RunCarry");
  EXPECT_EQ(player->stacker.GetAllItemCount(), 4);
  EXPECT_GT(free.defaultTrailEffect->particleCount(), 3) << "dust behind the heels";
  EXPECT_EQ(player->moneyStack.monies.size(), 14u);

  Frames(20);
  // The stack hands its items back without destroying them, so the cups' objects are destroyed
  // here. HandleMaxStack comes after, when the pile is already empty.
  for (Item* item : player->stacker.RemoveAllItemsFromStack()) world_->Destroy(item->gameObject());
  player->stacker.HandleMaxStack();
  player->reactions.PlayReaction(PlayerReactionType::Drink);
  Frames(80);
  Look(5);
  Shoot("player_drinking");
  EXPECT_TRUE(player->reactions.cupModel->activeInHierarchy());
  EXPECT_GT(Share(kDrinkBlue, 40), 0.001f) << "the blue boost drink is in view";

  Frames(200);
  player->clothes.HandleClothesWithLevel(12);
  Frames(10);
  Look(5);
  Shoot("player_star_chef");
  EXPECT_GT(Share({245, 195, 70, 255}, 40), 0.002f) << "the golden hat";
}

TEST_F(PlayerLookTest, EveryMainTitleHasItsOwnClothes) {
  // Hidden so that its own clothes cannot add to the colour shares measured for the row of
  // figures.
  player->player.SetActive(false);
  const float gap = 1.05f;
  for (int title = 0; title < kit::kMainTitles; ++title) {
    // Title 2 stands at x = 0, title 0 at -2.1 and title 4 at 2.1, which centres a row of five.
    // Another number of titles needs another middle here.
    const float x = (static_cast<float>(title) - 2) * gap;
    PlayerClothes& figure = kit::PlayerFigure(*world_, {.position = {x, 0, 0.3f}, .yaw = 180});
    Frames(1);
    figure.HandleClothesWithLevel(kit::MainTitleLevels(title).front());
  }
  Frames(20);
  const Vec3 back{0, std::sin(40 * kDegToRad), -std::cos(40 * kDegToRad)};
  const Vec3 target{0, 1.0f, 0.3f};
  // Look is no use here, as it aims at the hidden player. This view is aimed at the row itself,
  // from a flatter 40 degrees and about 7.7 above the floor.
  camera_->transform().SetPositionAndRotation(target + back * 10.5f, LookRotation(-back));
  Shoot("player_titles");
  EXPECT_GT(Share({245, 195, 70, 255}, 40), 0.001f) << "the last title's golden hat";
  // The tolerance is tight to keep pure white out: its blue of 255 is 25 away from the cream's
  // 230, well over 12.
  EXPECT_GT(Share({255, 246, 230, 255}, 12), 0.001f) << "cream aprons";
}

}  // namespace
}  // namespace ps::test
