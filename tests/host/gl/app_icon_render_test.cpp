// The game's icon: a leaning stack of the game's own plates with a burger on top, drawn by the game's renderer on
// a teal tile with round corners, at every size the desktop asks for. Besides its checks it writes each size as
// platestack-<size>.png (into PLATESTACK_ICON_DIR when set, else the test's temporary folder); the installed icons
// in packaging/icons are these files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/model.h"
#include "gl_fixture.h"

namespace ps::test {
namespace {

constexpr int kDrawn = 768;  // pixels on a side of the drawing every size is shrunk from
constexpr int kSizes[] = {256, 128, 64, 48, 32};
constexpr float kCorner = 0.2f;     // of the side: the radius of the tile's corners
constexpr int kPlates = 6;          // enough to read as a stack, few enough to stay thick at 48 px
constexpr float kPlateStep = 0.1f;  // metres between plates, a little more than one plate is thick
constexpr float kLean = 0.018f;     // metres each plate sits to the side of the one below
constexpr float kBurgerScale = 1.3f;
const Color kTile = Color::Hex(0x2E9DA6);

// How much of a pixel at (x, y) of a side of `n` lies inside the tile, from 4x4 samples.
float TileCover(int x, int y, int n) {
  const float r = kCorner * static_cast<float>(n);
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
      const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
      // Distance past the corner's centre, along each axis, where the corner is round.
      const float dx = std::max(0.0f, std::max(r - px, px - (static_cast<float>(n) - r)));
      const float dy = std::max(0.0f, std::max(r - py, py - (static_cast<float>(n) - r)));
      if (dx * dx + dy * dy <= r * r) ++inside;
    }
  return static_cast<float>(inside) / 16;
}

// The drawing shrunk to `n` pixels a side, each the average of the drawn pixels it covers, cut to the tile.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& drawn, int n) {
  std::vector<uint8_t> out(static_cast<size_t>(n) * static_cast<size_t>(n) * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int x0 = x * kDrawn / n, x1 = (x + 1) * kDrawn / n;
      const int y0 = y * kDrawn / n, y1 = (y + 1) * kDrawn / n;
      float sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) {
            // Averaged as light, not as the stored sRGB numbers, so that thin bright rims do not darken.
            const float v =
                static_cast<float>(
                    drawn[(static_cast<size_t>(sy) * kDrawn + static_cast<size_t>(sx)) * 4 + static_cast<size_t>(c)]) /
                255;
            sum[c] += std::pow(v, 2.2f);
          }
      const float count = static_cast<float>((x1 - x0) * (y1 - y0));
      uint8_t* p = &out[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(std::pow(sum[c] / count, 1 / 2.2f) * 255));
      p[3] = static_cast<uint8_t>(std::lround(TileCover(x, y, n) * 255));
    }
  return out;
}

class AppIconRender : public GlTest {
 protected:
  // The stack stands on the tile's colour, seen from the front and a little above, as a player sees a stack on
  // a counter.
  void SetUpStack() {
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    world_ = std::make_unique<World>(config);
    world_->Get<Screen>().Resize(kDrawn, kDrawn);
    AddCamera({0, 1.75f, 3.0f}, {0.04f, 0.4f, 0});
    camera_->fieldOfView = 30;
    GameObject& sun = AddSun(glm::normalize(Vec3{-0.5f, -1.0f, -0.45f}), 0.95f);
    sun.GetComponent<Light>()->color = Color::Hex(0xFFE9C9);
    sky_->skyColor = Color::Hex(0xCFE6F2);
    sky_->groundColor = Color::Hex(0x8FCBD0);
    sky_->intensity = 0.75f;
    GameObject& ground = AddMesh(MakePlane(40), {0, 0, 0}, kTile);
    ground.GetComponent<MeshRenderer>()->material.roughness = 0.95f;
    for (int i = 0; i < kPlates; ++i) {
      GameObject& plate = SpawnModel(*world_, "item_clean_plates");
      const float lean = static_cast<float>(i % 2 == 0 ? i : i - 1) * kLean;
      plate.transform().SetLocalPosition({lean, static_cast<float>(i) * kPlateStep, 0});
    }
    burger_ = &SpawnModel(*world_, "item_hamburger");
    burger_->transform().SetLocalPosition({static_cast<float>(kPlates - 2) * kLean, kPlates * kPlateStep, 0});
    // Larger than the plates would hold it, so that it still reads as a burger at the smallest sizes.
    burger_->transform().SetLocalScale(Vec3{kBurgerScale});
  }

  std::vector<uint8_t> Draw() {
    renderer_->Render(*world_, kDrawn, kDrawn, nullptr);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, kDrawn);
    EXPECT_EQ(h, kDrawn);
    return rgba;
  }

  GameObject* burger_ = nullptr;
};

TEST_F(AppIconRender, TheStackFillsTheTileAtEverySize) {
  SetUpStack();
  renderer_->settings().fogEnd = renderer_->settings().fogStart;
  const std::vector<uint8_t> drawn = Draw();
  ASSERT_EQ(drawn.size(), static_cast<size_t>(kDrawn) * kDrawn * 4);
  const char* dir = std::getenv("PLATESTACK_ICON_DIR");
  const std::string folder = dir ? std::string(dir) + "/" : ::testing::TempDir();
  for (int n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> icon = Shrink(drawn, n);
    auto at = [&](int x, int y) { return &icon[(static_cast<size_t>(y) * static_cast<size_t>(n) + x) * 4]; };
    // The corners are cut away, the middle is whole.
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(n - 1, n - 1)[3], 0);
    EXPECT_EQ(at(n / 2, n / 2)[3], 255);
    // The stack, what is not the tile's colour, takes a good share of the tile but leaves it a border: a small
    // or a missing stack, or one that runs off the tile, is no icon.
    int stack = 0, edge = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const uint8_t* p = at(x, y);
        const int off = std::abs(p[0] - 0x2E) + std::abs(p[1] - 0x9D) + std::abs(p[2] - 0xA6);
        if (p[3] < 255 || off < 90) continue;
        ++stack;
        if (x < n / 12 || x >= n - n / 12 || y < n / 12 || y >= n - n / 12) ++edge;
      }
    EXPECT_GT(stack, n * n / 5);
    EXPECT_LT(stack, n * n * 3 / 5);
    EXPECT_EQ(edge, 0);
    EXPECT_TRUE(SavePng(folder + "platestack-" + std::to_string(n) + ".png", icon, n, n));
  }
  // The burger on top is part of what is drawn.
  burger_->SetActive(false);
  const std::vector<uint8_t> without = Draw();
  int changed = 0;
  for (size_t i = 0; i < drawn.size(); i += 4)
    if (std::abs(drawn[i] - without[i]) + std::abs(drawn[i + 1] - without[i + 1]) > 30) ++changed;
  EXPECT_GT(changed, kDrawn * kDrawn / 40);
}

}  // namespace
}  // namespace ps::test
