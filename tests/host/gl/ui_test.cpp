/*
 * Draws UI commands and world sprites through the GL fixture's renderer and checks single pixels
 * of the result. The camera clears to a dark blue that the tests read as nothing drawn there. A
 * test fills a command list or adds a drawable, renders one frame, and only then reads pixels or
 * draw call counts. UI places and pixel probes share the same coordinates, with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace ps::test {
namespace {

// The value is linear while the frame holds sRGB: 1.055 * 0.5^(1/2.4) - 0.055 is about 0.735, and
// times 255 that rounds to 188.
const Color kBackground{0, 0, 0.5f, 1};  // encodes to (0, 0, 188)

class UiTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base class only returns from the base's own SetUp, so without this check the
    // code below would go on with an unfinished fixture.
    if (IsSkipped()) return;
    AddCamera({0, 0, -10}, {0, 0, 0});
    camera_->background = kBackground;
  }

  static UiCommand Box(Vec2 at, Vec2 size, Color fill) {
    UiCommand c;
    // The third column of the 3 x 3 matrix holds the translation, and its last element must stay 1
    // for points to be moved by it.
    c.transform[2] = glm::vec3(at, 1);
    c.box.size = size;
    c.box.fill = fill;
    return c;
  }

  // A one-channel distance field of a disc filling the atlas: 0.5 on its rim, `range` pixels from 0 to 1.
  static Texture DiscAtlas(int size, float range) {
    TextureData t{"disc", size, size, 1, {}, 0, 1};
    const float c = static_cast<float>(size) * 0.5f, radius = static_cast<float>(size) * 0.3f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // The distance is taken at the texel's centre and is positive inside the disc. With size
        // 64 and range 8 the radius is 19.2; a texel 2 inside the rim stores 0.75, or 191, and
        // those 4 or more away are clamped to 255 or 0.
        const float d = radius - glm::length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c);
        t.pixels.push_back(static_cast<uint8_t>(std::clamp(0.5f + d / range, 0.0f, 1.0f) * 255.0f));
      }
    return MakeTexture(std::move(t));
  }

  static UiCommand Glyph(const Texture& atlas, Vec2 at, float size, Color color) {
    UiCommand c;
    c.kind = UiCommand::Kind::Text;
    c.transform[2] = glm::vec3(at, 1);
    c.text.atlas = atlas;
    // This has to match the range the atlas was made with, which is 8 in the tests that use it.
    c.text.distanceRange = 8;
    // Screen pixels per atlas texel: size 240 on a 64 texel atlas gives 3.75.
    c.text.atlasScale = size / static_cast<float>(atlas->width);
    c.text.color = color;
    c.text.glyphs.push_back({{0, 0}, {size, size}, {0, 0}, {1, 1}});
    return c;
  }

  // Alpha is not compared, only the three colour channels.
  void ExpectNear(const Rgba& p, Rgba want, const char* what, int tolerance = 6) {
    EXPECT_NEAR(p.r, want.r, tolerance) << what;
    EXPECT_NEAR(p.g, want.g, tolerance) << what;
    EXPECT_NEAR(p.b, want.b, tolerance) << what;
  }
};

const Rgba kBg{0, 0, 188, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

TEST_F(UiTest, RoundedBoxesKeepCornersClearAndDrawBordersAndShadows) {
  UiDrawList ui;
  UiCommand rounded = Box({20, 20}, {120, 80}, Color{1, 0, 0, 1});
  rounded.box.radii = Vec4{30};
  ui.commands.push_back(rounded);
  UiCommand bordered = Box({20, 150}, {120, 80}, Color{1, 0, 0, 1});
  bordered.box.border = {10, 0, 0, 0};  // left side only
  bordered.box.borderColor = Color{0, 1, 0, 1};
  ui.commands.push_back(bordered);
  UiCommand shadowed = Box({20, 300}, {120, 60}, Color{1, 0, 0, 1});
  shadowed.box.shadowColor = Color{0, 0, 0, 1};
  // The box ends at y 360 and its shadow at about 380, so the probe at 375 sees shadow alone.
  shadowed.box.shadowOffset = {0, 20};
  ui.commands.push_back(shadowed);
  UiCommand corners = Box({170, 20}, {80, 80}, Color{1, 0, 0, 1});
  corners.box.radii = {0, 40, 0, 0};  // only the top-right corner is rounded
  ui.commands.push_back(corners);
  ui.commands.push_back(Box({170, 150}, {80, 80}, Color::Hex(0x3366CC)));  // a designer's hex colour
  RenderFrame(&ui);

  struct Probe {
    int x, y;
    Rgba want;
    const char* what;
  };
  // Probes near corners are chosen by distance from the arc's centre. For the first box that
  // centre is (50, 50), and (22, 22) lies about 39.6 away, well outside the radius of 30.
  const Probe probes[] = {
      {22, 22, kBg, "outside the rounded corner"},
      {80, 60, kRed, "middle of the rounded box"},
      {22, 60, kRed, "left edge between the corners"},
      {24, 190, kGreen, "inside the left border"},
      {100, 190, kRed, "fill beside the border"},
      {138, 152, kRed, "no border on the top or right"},
      {80, 375, Rgba{0, 0, 0, 255}, "drop shadow below the box"},
      {80, 290, kBg, "no shadow above the box"},
      {172, 22, kRed, "square top-left corner"},
      {248, 22, kBg, "rounded top-right corner"},
      {248, 98, kRed, "square bottom-right corner"},
      {210, 190, Rgba{0x33, 0x66, 0xCC, 255}, "hex colours come out as given"},
  };
  for (const Probe& p : probes) ExpectNear(Pixel(p.x, p.y), p.want, p.what);
  // The edge of a rounded corner is anti-aliased, not stepped.
  int between = 0;
  // The square scanned holds the whole top-left arc of the first box. A stepped edge would go
  // straight from red to background and leave no values in between.
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 50; ++x)
      if (Pixel(x, y).r > 30 && Pixel(x, y).r < 225) ++between;
  EXPECT_GT(between, 10);
}

TEST_F(UiTest, ClipTransformAndOpacityApplyPerCommand) {
  UiDrawList ui;
  UiCommand clipped = Box({20, 20}, {200, 50}, Color{1, 0, 0, 1});
  // The box spans x 20 to 220 and the clip ends at 100, so the probes at 50 and 150 fall on either
  // side of the cut.
  clipped.clip = {0, 0, 100, 1000};
  ui.commands.push_back(clipped);
  UiCommand faded = Box({20, 100}, {200, 50}, Color{1, 0, 0, 1});
  faded.opacity = 0.5f;
  ui.commands.push_back(faded);
  UiCommand scaled = Box({20, 200}, {50, 25}, Color{0, 1, 0, 1});
  // Only the scale entries change, not the translation, so the box grows from its own top-left
  // corner: 20 + 50 * 4 is 220 and 200 + 25 * 2 is 250.
  scaled.transform[0][0] = 4;  // four times as wide
  scaled.transform[1][1] = 2;
  ui.commands.push_back(scaled);
  RenderFrame(&ui);
  ExpectNear(Pixel(50, 40), kRed, "inside the clip");
  ExpectNear(Pixel(150, 40), kBg, "beyond the clip");
  // The bounds are wide on purpose: half red comes out near 188 when blended in linear light and
  // near 128 when blended in encoded values, and both pass.
  const Rgba half = Pixel(100, 120);
  EXPECT_GT(half.r, 100);
  EXPECT_LT(half.r, 240);
  EXPECT_GT(half.b, 60);
  ExpectNear(Pixel(200, 240), kGreen, "scaled box reaches x 220, y 250");
  ExpectNear(Pixel(230, 240), kBg, "and no further");
}

TEST_F(UiTest, BoxesWithoutImagesShareOneDrawCall) {
  UiDrawList ui;
  for (int i = 0; i < 20; ++i) {
    UiCommand c = Box({10.0f + static_cast<float>(i) * 12, 10}, {10, 10}, Color{1, 1, 1, 1});
    // Radii run from 0 to 4, so boxes of differing shape must still fit into one batch.
    c.box.radii = Vec4{static_cast<float>(i % 5)};
    ui.commands.push_back(c);
  }
  RenderFrame(&ui);
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
}

TEST_F(UiTest, BoxImagesShowTheirUvRectTinted) {
  // A 4 x 1 image: red on the left half, white on the right; filtering blends only across the middle.
  const Texture image =
      MakeTexture({"swatch", 4, 1, 4, {255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}, 0, 1});
  UiDrawList ui;
  // The fill is fully transparent, so whatever shows comes from the image.
  UiCommand right = Box({20, 20}, {100, 100}, Color{0, 0, 0, 0});
  right.box.image = image;
  right.box.uv = {0.5f, 0, 1, 1};
  right.box.imageTint = Color{0, 1, 0, 1};
  ui.commands.push_back(right);
  UiCommand left = Box({140, 20}, {100, 100}, Color{0, 0, 0, 0});
  left.box.image = image;
  left.box.uv = {0, 0, 0.5f, 1};
  ui.commands.push_back(left);
  RenderFrame(&ui);
  // The box's middle samples u 0.75, halfway between two white texels, so filtering cannot mix in
  // any red.
  ExpectNear(Pixel(70, 70), kGreen, "white texel tinted green");
  ExpectNear(Pixel(190, 70), kRed, "red texel untinted");
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1) << "both boxes use the same image";
}

TEST_F(UiTest, DistanceFieldTextIsSolidInsideAndCrispAtAnySize) {
  const Texture atlas = DiscAtlas(64, 8);
  for (float size : {12.0f, 48.0f, 240.0f}) {
    UiDrawList ui;
    ui.commands.push_back(Glyph(atlas, {10, 10}, size, Color{1, 1, 1, 1}));
    RenderFrame(&ui);
    const int c = 10 + static_cast<int>(size / 2);
    ExpectNear(Pixel(c, c), Rgba{255, 255, 255, 255}, "inside the glyph", 8);
    ExpectNear(Pixel(11, 11), kBg, "outside the glyph", 8);
    // Crisp: the ramp from outside to inside spans about a pixel whatever the scale.
    int ramp = 0;
    // The row runs from the quad's left side to the centre and crosses the rim once. Used directly
    // as opacity, the field's 8 texel ramp would spread over 30 pixels at size 240, so the limit
    // of 3 demands that it is sharpened to the scale.
    for (int x = 10; x < c; ++x)
      if (Pixel(x, c).r > 25 && Pixel(x, c).r < 230) ++ramp;
    EXPECT_LE(ramp, 3) << "size " << size;
  }
}

TEST_F(UiTest, TextOutlineRingsTheGlyph) {
  const Texture atlas = DiscAtlas(64, 8);
  UiDrawList ui;
  UiCommand glyph = Glyph(atlas, {10, 10}, 200, Color{1, 1, 1, 1});
  glyph.text.outlineColor = Color{0, 1, 0, 1};
  // The atlas is enlarged 3.125 times here, so its field reaches 4 texels or 12.5 pixels beyond
  // the rim, enough to hold an outline of this width.
  glyph.text.outlineWidth = 8;
  ui.commands.push_back(glyph);
  RenderFrame(&ui);
  // The disc's rim sits at 0.3 of the size from the centre: 60 pixels from (110, 110).
  ExpectNear(Pixel(110, 110), Rgba{255, 255, 255, 255}, "fill");
  ExpectNear(Pixel(110 - 60 - 4, 110), kGreen, "outline just outside the rim");
  ExpectNear(Pixel(110 - 60 - 14, 110), kBg, "nothing beyond the outline");
}

TEST_F(UiTest, WorldSpaceDistanceFieldSpritesDraw) {
  const Texture atlas = DiscAtlas(64, 8);
  struct Text final : Drawable {
    Texture atlas;
    void Collect(DrawList& list, const ViewInfo&) override {
      DrawList::SpriteBatch& b = list.AddSprites(atlas, BlendMode::Alpha, 0);
      b.distanceField = true;
      const Vec4 white{1};
      // The quad is 4 units wide, which makes the disc's radius 1.2. The second probe, at (1.9,
      // 1.9), is about 2.7 from the centre but still within the quad, so it shows that the field
      // cuts the corner away.
      b.vertices = {{{-2, -2, 0}, {0, 0}, white},
                    {{2, -2, 0}, {1, 0}, white},
                    {{2, 2, 0}, {1, 1}, white},
                    {{-2, 2, 0}, {0, 1}, white}};
    }
  };
  GameObject& go = world_->CreateObject("Label");
  go.AddComponent<Text>().atlas = atlas;
  RenderFrame();
  ExpectNear(PixelAt({0, 0, 0}), Rgba{255, 255, 255, 255}, "inside the disc");
  ExpectNear(PixelAt({1.9f, 1.9f, 0}), kBg, "the quad's corner lies outside it");
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(UiTest, CameraFacingSpritesReadTheRightWayRound) {
  // Red on the left half of the texture, green on the right; a billboard spans it from the view's right.
  const Texture image =
      MakeTexture({"sides", 4, 1, 4, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}, 0, 1});
  struct Billboard final : Drawable {
    Texture image;
    void Collect(DrawList& list, const ViewInfo& view) override {
      DrawList::SpriteBatch& b = list.AddSprites(image, BlendMode::Alpha, 0);
      // The corners are built from the view's own axes, so the quad faces the camera wherever that
      // stands. Fixed world axes could show it edge-on or mirrored.
      const Vec3 r = view.cameraRight * 2.0f, u = view.cameraUp * 2.0f;
      const Vec4 white{1};
      b.vertices = {{-r - u, {0, 0}, white}, {r - u, {1, 0}, white}, {r + u, {1, 1}, white}, {u - r, {0, 1}, white}};
    }
  };
  world_->CreateObject("Sign").AddComponent<Billboard>().image = image;
  RenderFrame();
  const int y = height_ / 2;
  // The probes keep 80 pixels from the middle because filtering blends red and green there.
  ExpectNear(Pixel(width_ / 2 - 80, y), kRed, "left of the middle");
  ExpectNear(Pixel(width_ / 2 + 80, y), kGreen, "right of the middle");
}

}  // namespace
}  // namespace ps::test
