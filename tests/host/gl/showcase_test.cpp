// A small restaurant corner lit as the game lights it. Besides its checks it writes the frame as a PNG
// (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at.
#include <gtest/gtest.h>

// Static, so that it cannot clash with a loader elsewhere in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdlib>

#include "gl_fixture.h"

namespace ps::test {
namespace {

class ShowcaseTest : public GlTest {
 protected:
  // Returns the object so that callers can go on to change material values not covered by the
  // parameters, as the floor and the coins do.
  GameObject& Add(const Mesh& mesh, Vec3 position, uint32_t hex, float roughness = 0.65f, float outline = 0) {
    GameObject& go = AddMesh(mesh, position, Color::Hex(hex));
    Material& m = go.GetComponent<MeshRenderer>()->material;
    m.roughness = roughness;
    m.outline = outline;
    return go;
  }

  void BuildCorner() {
    AddCamera({0, 9.5f, -8.5f}, {0, 0.6f, 0.6f});
    camera_->fieldOfView = 38;
    camera_->background = Color::Hex(0xA8D8EA);
    GameObject& sun = AddSun(glm::normalize(Vec3{-0.45f, -1.0f, -0.55f}), 0.85f);
    Light& light = *sun.GetComponent<Light>();
    light.color = Color::Hex(0xFFE9C9);
    sky_->skyColor = Color::Hex(0xA9CBF2);
    sky_->groundColor = Color::Hex(0xE6CBA5);
    sky_->intensity = 0.7f;
    // The floor is taken out of the shadow casters; nothing in the scene lies beneath it to be
    // shaded.
    Add(MakePlane(40), {0, 0, 0}, 0xEBCB9E, 0.9f).GetComponent<MeshRenderer>()->material.castShadows = false;
    // Tiles 1.9 wide on a pitch of 2 would leave gaps of 0.1, and the parity test keeps 13 of the
    // 25 places as a checkerboard.
    const Mesh tile = MakeBox({1.9f, 0.04f, 1.9f});
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j)
        if ((i + j) % 2 == 0)
          Add(tile, {static_cast<float>(i - 2) * 2, 0.02f, static_cast<float>(j - 2) * 2}, 0xDDB27F, 0.9f);
    const Mesh counter = MakeRoundedBox({3.6f, 1.0f, 1.1f}, 0.35f);
    Add(counter, {-1.2f, 0.5f, 1.8f}, 0x6FA8DC, 0.45f, 0.03f);
    // Heights are centres, so stacked pieces must be worked out from half heights: the counter
    // ends at 0.5 + 0.5 = 1.0, and this slab runs from 1.0 to 1.12.
    Add(MakeRoundedBox({3.7f, 0.12f, 1.2f}, 0.3f), {-1.2f, 1.06f, 1.8f}, 0xF7F3EA, 0.3f);
    const Mesh plate = MakeRoundedBox({0.55f, 0.06f, 0.55f}, 0.9f);
    const Mesh burger = MakeRoundedBox({0.45f, 0.28f, 0.45f}, 0.8f);
    for (int i = 0; i < 4; ++i) {
      // A plate centred at 1.15 rests on the slab at 1.12 and ends at 1.18, where the burger
      // begins: 1.15 + 0.17 - 0.14 = 1.18.
      const Vec3 p{-2.4f + static_cast<float>(i) * 0.8f, 1.15f, 1.8f};
      Add(plate, p, 0xFFFFFF, 0.25f);
      Add(burger, p + Vec3{0, 0.17f, 0}, 0xE39B4B, 0.55f);
    }
    const Mesh body = MakeRoundedBox({0.7f, 1.1f, 0.6f}, 0.85f);
    const Mesh head = MakeSphere(0.33f, 14);
    Add(body, {1.6f, 0.6f, -0.4f}, 0xE76F51, 0.6f, 0.025f);
    Add(head, {1.6f, 1.45f, -0.4f}, 0xFFD6B0, 0.55f, 0.02f);
    // Plates 0.06 thick rise in steps of 0.07, which leaves a gap of 0.01 between neighbours.
    for (int i = 0; i < 5; ++i) Add(plate, {1.6f, 1.95f + static_cast<float>(i) * 0.07f, -0.4f}, 0xFFFFFF, 0.25f);
    const Mesh coin = MakeRoundedBox({0.35f, 0.1f, 0.35f}, 0.9f);
    // Two layers of three: the remainder picks the column and the quotient the layer. Coin 4 lands
    // in column 1 of layer 1, at x -2.35 and y 0.15, directly on coin 1.
    for (int i = 0; i < 6; ++i) {
      GameObject& c =
          Add(coin, {-2.8f + static_cast<float>(i % 3) * 0.45f, 0.05f + static_cast<float>(i / 3) * 0.1f, -1.2f},
              0xF4C542, 0.2f);
      c.GetComponent<MeshRenderer>()->material.emission = Color::Hex(0x3A2A00);
    }
    Add(MakeRoundedBox({1.2f, 1.6f, 1.2f}, 0.6f), {3.2f, 0.8f, 2.6f}, 0x81B29A, 0.6f, 0.03f);
    Add(MakeSphere(0.6f, 16), {-3.4f, 0.6f, -3.0f}, 0x9C89B8, 0.35f, 0.02f);
  }

  UiDrawList Hud() const {
    UiDrawList ui;
    UiCommand pill;
    pill.transform = glm::mat3(1);
    // glm matrices are indexed by column, so the third column holds the 2D translation; its last
    // component must stay 1.
    pill.transform[2] = glm::vec3(32, 32, 1);
    pill.box.size = {300, 88};
    // A radius of 44 is half the height of 88, which makes both ends full half circles.
    pill.box.radii = Vec4{44};
    pill.box.fill = Color::Hex(0xFFFFFF, 0.92f);
    pill.box.border = Vec4{6};
    pill.box.borderColor = Color::Hex(0xF4C542);
    pill.box.shadowColor = Color{0, 0, 0, 0.25f};
    pill.box.shadowOffset = {0, 8};
    pill.box.shadowBlur = 12;
    ui.commands.push_back(pill);
    return ui;
  }
};

TEST_F(ShowcaseTest, CornerNeverGoesBlack) {
  BuildCorner();
  // Drops the settings the fixture made and draws with the defaults, so this must come before the
  // frame is rendered.
  renderer_->settings() = RenderSettings{};
  const UiDrawList hud = Hud();
  RenderFrame(&hud, 540, 960);  // the phone's size
  int black = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Pixel(x, y).Luma() < 25) ++black;
  // At 540 by 960 the limit is 518400 / 1000 = 518, so up to 517 dark pixels pass.
  EXPECT_LT(black, width_ * height_ / 1000) << "no part of the scene goes black";
  const RenderStats& s = renderer_->stats();
  EXPECT_LE(s.drawCalls, 150);
  EXPECT_LE(s.triangles, 120000);

  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  // The slash is added just for the environment's folder, as TempDir already ends with a
  // separator.
  const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "showcase.png";
  ASSERT_TRUE(SavePng(path, pixels_, width_, height_));
  // What the file holds is what was drawn.
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file stores, to match the four bytes per
  // pixel of the frame; n receives the file's own count.
  stbi_uc* loaded = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, width_);
  EXPECT_EQ(h, height_);
  // PNG is lossless, so the bytes must match exactly, row order included.
  EXPECT_TRUE(std::equal(pixels_.begin(), pixels_.end(), loaded));
  stbi_image_free(loaded);
}

}  // namespace
}  // namespace ps::test
