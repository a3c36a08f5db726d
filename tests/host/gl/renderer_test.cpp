#include "host/gl/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gl_fixture.h"
#include "host/gl/static_chunks.h"

namespace ps::test {
namespace {

// The sun comes from the left and a little from behind the camera, so the box throws its shadow to +x.
const Vec3 kSunTravel = glm::normalize(Vec3{1, -1, 0.2f});

class RendererTest : public GlTest {
 protected:
  // A neutral grey floor and a box on it, seen from above and in front.
  void BuildFloorAndBox() {
    AddCamera({0, 7, -9}, {0, 0, 0});
    AddSun(kSunTravel);
    AddMesh(MakePlane(30), {0, 0, 0}, Color::Hex(0xB4B4B4));
    AddMesh(MakeBox({1.5f, 1.5f, 1.5f}), {0, 0.75f, 0}, Color::Hex(0xE07A5F));
  }
};

TEST_F(RendererTest, SunLitFloorIsBrighterAndWarmerThanTheBoxShadow) {
  BuildFloorAndBox();
  RenderFrame();
  // Follow the sun's ray from the top of the box down to the floor: that spot lies in the shadow.
  const Vec3 top{0, 1.5f, 0};
  const Vec3 shadowed = top + kSunTravel * (1.5f / -kSunTravel.y);
  const Rgba inShadow = PixelAt(shadowed);
  const Rgba lit = PixelAt({-3, 0, shadowed.z});
  EXPECT_GT(lit.Luma(), inShadow.Luma() + 40) << "lit " << lit.Luma() << " shadow " << inShadow.Luma();
  // The shadow is filled by the cool sky, never black; the sun warms what it reaches.
  EXPECT_GT(inShadow.Luma(), 40);
  EXPECT_GT(inShadow.b, inShadow.r + 5);
  EXPECT_GT(lit.r - lit.b, inShadow.r - inShadow.b + 10);
  EXPECT_EQ(inShadow.a, 255);
  EXPECT_GT(renderer_->stats().shadowDrawCalls, 0);
  EXPECT_GT(renderer_->stats().shadowTriangles, 0);
}

TEST_F(RendererTest, AShadowMovesWithItsCasterAfterAFrameWithTheHud) {
  // The HUD is drawn without depth writes; the next frame's shadow map must still start empty.
  BuildFloorAndBox();
  GameObject& box = *world_->objects().back();
  UiDrawList hud;
  UiCommand c;
  c.box.size = {40, 40};
  c.box.fill = Color{1, 1, 1, 1};
  hud.commands.push_back(c);
  RenderFrame(&hud);
  const Vec3 top{0, 1.5f, 0};
  const Vec3 shadowed = top + kSunTravel * (1.5f / -kSunTravel.y);
  const float before = PixelAt(shadowed).Luma();
  box.transform().SetPosition({0, 0.75f, 6});  // out of the way
  RenderFrame(&hud);
  const float after = PixelAt(shadowed).Luma();
  const float lit = PixelAt({-3, 0, shadowed.z}).Luma();
  EXPECT_LT(before, lit - 40);
  EXPECT_NEAR(after, lit, 8) << "the old shadow stayed behind";
}

TEST_F(RendererTest, StillCastersAreDrawnOnceIntoTheDepthMapAndWhatMovesLeavesNoShadowBehind) {
  BuildFloorAndBox();
  GameObject& still = *world_->objects().back();
  // A second box that never stands still, so it is never merged: it walks past, then leaves.
  GameObject& walker = AddMesh(MakeBox({1, 1, 1}), {-3, 0.5f, 3}, Color::Hex(0x6FA8DC));
  const auto shadowOf = [](const Vec3& top) { return top + kSunTravel * (top.y / -kSunTravel.y); };
  const Vec3 walkerShadow = shadowOf({-3, 1, 3});
  for (int frame = 0; frame <= StaticChunks::kStillFrames + 10; ++frame) {
    walker.transform().SetPosition({-3, 0.5f, 3 + 0.001f * static_cast<float>(frame % 2)});
    RenderFrame();
  }
  EXPECT_GT(renderer_->stats().keptShadowTriangles, 0) << "a frame at rest draws the still box's shadow again";
  const float lit = PixelAt({-3, 0, -3}).Luma();
  EXPECT_LT(PixelAt(shadowOf({0, 1.5f, 0})).Luma(), lit - 40) << "the kept copy lost the still box's shadow";
  EXPECT_LT(PixelAt(walkerShadow).Luma(), lit - 40);
  walker.transform().SetPosition({0, 0.5f, 12});
  RenderFrame();
  EXPECT_NEAR(PixelAt(walkerShadow).Luma(), lit, 8) << "the walker's shadow was kept with the still ones";
  EXPECT_LT(PixelAt(shadowOf({0, 1.5f, 0})).Luma(), lit - 40);
  // A still caster that moves leaves its chunk: the copy is made again without it.
  still.transform().SetPosition({0, 0.75f, 12});
  RenderFrame();
  EXPECT_NEAR(PixelAt(shadowOf({0, 1.5f, 0})).Luma(), lit, 8) << "the moved box's shadow stayed in the copy";
}

TEST_F(RendererTest, MultisampledEdgesBlendBetweenTheTwoSides) {
  // A white unlit box on a black background: its slanted edge must show partly covered pixels.
  AddCamera({0, 0, -10}, {0, 0, 0});
  camera_->background = Color{0, 0, 0, 1};
  GameObject& box = AddMesh(MakeBox({3, 3, 3}), {0, 0, 0}, Color{1, 1, 1, 1});
  box.transform().SetRotation(EulerDegrees(0, 0, 17));
  box.GetComponent<MeshRenderer>()->material.unlit = true;
  RenderFrame();
  int between = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const int v = Pixel(x, y).g;
      if (v > 20 && v < 235) ++between;
    }
  EXPECT_GT(between, 100) << "an aliased edge would leave only black and white";
}

TEST_F(RendererTest, TheLightTierKeepsTheShadowsAndTheColours) {
  BuildFloorAndBox();
  RenderFrame();
  const std::vector<uint8_t> full = pixels_;
  Renderer light;
  light.settings().quality = RenderQuality::Light;
  light.settings().vignette = 0;
  light.settings().saturation = 1;
  std::string error;
  ASSERT_TRUE(light.Init(&error)) << error;
  ASSERT_EQ(light.quality(), RenderQuality::Light);
  light.Render(*world_, kWidth, kHeight, nullptr);
  ASSERT_TRUE(light.ReadPixels(pixels_, width_, height_));
  const Vec3 top{0, 1.5f, 0};
  const Vec3 shadowed = top + kSunTravel * (1.5f / -kSunTravel.y);
  EXPECT_GT(PixelAt({-3, 0, shadowed.z}).Luma(), PixelAt(shadowed).Luma() + 40) << "the box still casts";
  // Only the box's outline and the shadow's rim may differ: the light tier's edges are single-sampled and its
  // shadow map coarser.
  int apart = 0;
  for (size_t i = 0; i < full.size(); i += 4) {
    const Rgba a{full[i], full[i + 1], full[i + 2], full[i + 3]};
    const Rgba b{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    if (std::abs(a.Luma() - b.Luma()) > 24) ++apart;
  }
  EXPECT_LT(apart, kWidth * kHeight / 100) << apart << " pixels differ";
}

TEST_F(RendererTest, TheLightTierDrawsTheWorldSmallerAndTheHudAtFullSize) {
  BuildFloorAndBox();
  Renderer light;
  light.settings().quality = RenderQuality::Light;
  light.settings().lightRenderScale = 0.5f;
  light.settings().vignette = 0;
  light.settings().saturation = 1;
  std::string error;
  ASSERT_TRUE(light.Init(&error)) << error;
  light.Render(*world_, kWidth, kHeight, nullptr);
  ASSERT_TRUE(light.ReadPixels(pixels_, width_, height_));
  ASSERT_EQ(width_, kWidth);
  const Rgba world = Pixel(61, 20);
  // A black HUD box whose right edge falls on a whole pixel: at the frame's own size the pixel past it shows
  // the world untouched.
  UiDrawList hud;
  UiCommand c;
  c.box.size = {60, 40};
  c.box.fill = Color{0, 0, 0, 1};
  hud.commands.push_back(c);
  // And a white box at half cover lower down, which must blend with the world in linear light as the full
  // tier's HUD does.
  const Rgba under = Pixel(100, 200);
  UiCommand half = c;
  half.transform = glm::mat3(1, 0, 0, 0, 1, 0, 80, 180, 1);
  half.box.fill = Color{1, 1, 1, 0.5f};
  hud.commands.push_back(half);
  light.Render(*world_, kWidth, kHeight, &hud);
  ASSERT_TRUE(light.ReadPixels(pixels_, width_, height_));
  EXPECT_LT(Pixel(59, 20).Luma(), 3) << "the box's last pixel";
  EXPECT_NEAR(Pixel(61, 20).Luma(), world.Luma(), 2) << "the box's edge spread past its last pixel";
  const auto toLinear = [](int v) {
    const float c = static_cast<float>(v) / 255;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  const auto toSrgb = [](float l) {
    return 255 * (l <= 0.0031308f ? 12.92f * l : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f);
  };
  EXPECT_NEAR(Pixel(100, 200).g, toSrgb(0.5f + 0.5f * toLinear(under.g)), 4) << "half cover over " << under.g;
  // The world scaled up: no pixel of it is black, and the box still throws its shadow.
  const Vec3 top{0, 1.5f, 0};
  const Vec3 shadowed = top + kSunTravel * (1.5f / -kSunTravel.y);
  EXPECT_GT(PixelAt({-3, 0, shadowed.z}).Luma(), PixelAt(shadowed).Luma() + 40);
  EXPECT_GT(Pixel(kWidth - 1, kHeight - 1).Luma(), 40);
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).Luma(), 40);
}

TEST_F(RendererTest, ASurfaceThatReceivesNoShadowsShowsNone) {
  // The same floor twice, side by side under one caster's shadow; only one of them takes shadows.
  AddCamera({0, 7, -9}, {0, 0, 0});
  AddSun(kSunTravel);
  GameObject& plain = AddMesh(MakePlane(4), {-2, 0, 0}, Color::Hex(0xB4B4B4));
  plain.GetComponent<MeshRenderer>()->material.receiveShadows = false;
  plain.GetComponent<MeshRenderer>()->material.castShadows = false;
  AddMesh(MakePlane(4), {2, 0, 0}, Color::Hex(0xB4B4B4)).GetComponent<MeshRenderer>()->material.castShadows = false;
  // A long bar whose shadow crosses both floors.
  AddMesh(MakeBox({8, 0.2f, 0.4f}), {0, 2, -0.5f}, Color::Hex(0xE07A5F));
  RenderFrame();
  const Vec3 bar{0, 2, -0.5f};
  const Vec3 shadow = bar + kSunTravel * (2.0f / -kSunTravel.y);
  const Vec3 beside{0, 0, shadow.z - 1.2f};
  const auto at = [&](float x, const Vec3& p) { return PixelAt({x, 0, p.z}).Luma(); };
  EXPECT_GT(at(2.5f, beside), at(2.5f, shadow) + 40) << "the shadowed floor lost its shadow";
  EXPECT_NEAR(at(-0.5f, beside), at(-0.5f, shadow), 8) << "the unshadowed floor took one";
}

TEST_F(RendererTest, UnlitColoursComeOutSrgbEncoded) {
  // Linear values and the sRGB bytes the screen must show for them.
  struct Case {
    float linear;
    int srgb;
  };
  const Case cases[] = {{0.2158605f, 128}, {0.0512695f, 64}, {0.5271151f, 192}};
  AddCamera({0, 0, -10}, {0, 0, 0});
  camera_->background = Color::Hex(0x9BD4E8);
  GameObject& quad = AddMesh(MakeBox({2, 2, 0.1f}), {0, 0, 0}, Color{1, 1, 1, 1});
  MeshRenderer& r = *quad.GetComponent<MeshRenderer>();
  r.material.unlit = true;
  for (const Case& c : cases) {
    r.material.color = Color{c.linear, c.linear, c.linear, 1};
    RenderFrame();
    const Rgba p = Pixel(width_ / 2, height_ / 2);
    EXPECT_NEAR(p.r, c.srgb, 2) << "linear " << c.linear;
    EXPECT_NEAR(p.b, c.srgb, 2) << "linear " << c.linear;
  }
  // The background is given in linear terms too and must read as the hex colour it came from.
  const Rgba corner = Pixel(2, 2);
  EXPECT_NEAR(corner.r, 0x9B, 2);
  EXPECT_NEAR(corner.g, 0xD4, 2);
  EXPECT_NEAR(corner.b, 0xE8, 2);
}

TEST_F(RendererTest, HundredCopiesOfOneMeshDrawInOneInstancedCall) {
  AddCamera({0, 16, -20}, {0, 0, 0});
  AddSun(kSunTravel);
  const Mesh crate = MakeRoundedBox({0.6f, 0.6f, 0.6f}, 0.5f);
  for (int i = 0; i < 100; ++i) {
    // Colour differs per copy and still shares the draw.
    const float t = static_cast<float>(i) / 99.0f;
    AddMesh(crate, {static_cast<float>(i % 10) - 4.5f, 0.3f, static_cast<float>(i / 10) - 4.5f}, Color{t, 0.5f, 1 - t});
  }
  RenderFrame();
  const RenderStats& s = renderer_->stats();
  EXPECT_EQ(s.meshInstances, 100);
  EXPECT_LE(s.drawCalls - s.shadowDrawCalls, 2);
  EXPECT_LE(s.shadowDrawCalls, 1);
  const int each = static_cast<int>(crate->indices.size() / 3);
  EXPECT_EQ(s.triangles - s.shadowTriangles, each * 100);
  // The depth map takes the crate's stand-in: no more than the crate, and something.
  EXPECT_LE(s.shadowTriangles, each * 100);
  EXPECT_GT(s.shadowTriangles, 0);
}

// Four white squares in a row across the view, each its own sprite batch; the third outlined in red.
class SquareRow : public Drawable {
 public:
  void Collect(DrawList& list, const ViewInfo&) override {
    for (int i = 0; i < 4; ++i) {
      DrawList::SpriteBatch& b = list.AddSprites(nullptr, BlendMode::Alpha, 0);
      if (i == 2) b.outlineColor = Color{1, 0, 0, 1};
      const float x = -1.5f + static_cast<float>(i);
      for (const Vec2 corner : {Vec2{-0.3f, -0.3f}, Vec2{0.3f, -0.3f}, Vec2{0.3f, 0.3f}, Vec2{-0.3f, 0.3f}})
        b.vertices.push_back({Vec3{x + corner.x, corner.y, 0}, Vec2{0}, Vec4{1}});
    }
  }
};

TEST_F(RendererTest, NeighbouringSpritesThatAgreeShareADrawAndAllStillShow) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  camera_->background = Color{0, 0, 0, 1};
  world_->CreateObject("Squares").AddComponent<SquareRow>();
  RenderFrame();
  EXPECT_EQ(renderer_->stats().drawCalls, 3) << "the first two share a draw; the outlined one and the last do not";
  EXPECT_EQ(renderer_->stats().triangles, 8);
  for (int i = 0; i < 4; ++i) EXPECT_GT(PixelAt({-1.5f + static_cast<float>(i), 0, 0}).Luma(), 200) << "square " << i;
}

TEST_F(RendererTest, MeshesOutsideTheViewAreCulled) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddSun(kSunTravel);
  const Mesh ball = MakeSphere(0.5f, 8);
  AddMesh(ball, {0, 0, 0}, Color{1, 1, 1});
  AddMesh(ball, {0, 0, -20}, Color{1, 1, 1});  // behind the camera
  AddMesh(ball, {60, 0, 0}, Color{1, 1, 1});   // far to the side
  AddMesh(ball, {0, 0, 400}, Color{1, 1, 1});  // beyond the far plane
  RenderFrame();
  EXPECT_EQ(renderer_->stats().meshInstances, 1);
  EXPECT_EQ(renderer_->stats().culled, 3);
}

TEST_F(RendererTest, TextureCameraFillsItsTexture) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddMesh(MakeSphere(1, 12), {0, 0, 0}, Color{0.9f, 0.2f, 0.1f});
  // A white cap above the sphere tells the picture's top from its bottom.
  AddMesh(MakeBox({0.6f, 0.3f, 0.6f}), {0, 1.2f, 0}, Color{1, 1, 1}).GetComponent<MeshRenderer>()->material.unlit =
      true;
  GameObject& iconCamera = world_->CreateObject("IconCamera");
  iconCamera.transform().SetPositionAndRotation({0, 0, -4}, LookRotation({0, 0, 1}));
  Camera& icon = iconCamera.AddComponent<Camera>();
  icon.background = Color{0, 0, 1, 1};
  icon.target = MakeTexture({"icon", 64, 64, 4, {}, 0, 1});
  RenderFrame();
  std::vector<uint8_t> texels;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer_->ReadTexture(icon.target, texels, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 64);
  // The sphere fills the middle in red, the background the corner in blue.
  const size_t middle = (32 * 64 + 32) * 4, corner = 0;
  EXPECT_GT(texels[middle], 120);
  EXPECT_LT(texels[middle + 2], 80);
  EXPECT_LT(texels[corner], 20);
  EXPECT_GT(texels[corner + 2], 240);
  // Rows run from the top: the cap lies in the upper half.
  const auto green = [&](int x, int y) {
    return texels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + 1];
  };
  EXPECT_GT(green(32, 4), 240);
  EXPECT_LT(green(32, 60), 20);

  // The HUD shows the picture as an image, in the same frame it is drawn.
  UiDrawList ui;
  UiCommand badge;
  badge.box.size = {100, 100};
  badge.box.image = icon.target;
  ui.commands.push_back(badge);
  RenderFrame(&ui);
  const Rgba shown = Pixel(50, 50), edge = Pixel(3, 3);
  EXPECT_NEAR(shown.r, texels[middle], 6);
  EXPECT_NEAR(shown.b, texels[middle + 2], 6);
  EXPECT_GT(edge.b, 240);
  EXPECT_LT(edge.r, 20);
  EXPECT_GT(Pixel(50, 6).g, 240) << "the cap shows above the sphere";
}

TEST_F(RendererTest, OverlayCamerasDrawOverTheHud) {
  const int overlayLayer = 5;
  AddCamera({0, 0, -10}, {0, 0, 0});
  camera_->cullingMask = ~(1u << overlayLayer);
  GameObject& top = world_->CreateObject("OverlayCamera");
  top.transform().SetPositionAndRotation({0, 0, -10}, LookRotation({0, 0, 1}));
  Camera& overlay = top.AddComponent<Camera>();
  overlay.drawOverUi = true;
  overlay.clearDepthOnly = true;
  overlay.depth = 1;
  overlay.cullingMask = 1u << overlayLayer;
  GameObject& badge = AddMesh(MakeBox({1, 1, 0.1f}), {0, 0, 0}, Color{0, 1, 0, 1});
  badge.GetComponent<MeshRenderer>()->material.unlit = true;
  badge.SetLayer(overlayLayer);

  UiDrawList ui;
  UiCommand panel;
  panel.box.size = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  panel.box.fill = Color{1, 0, 0, 1};
  ui.commands.push_back(panel);
  RenderFrame(&ui);
  const Rgba middle = Pixel(width_ / 2, height_ / 2);
  EXPECT_GT(middle.g, 250) << "the overlay's mesh lies over the panel";
  EXPECT_LT(middle.r, 5);
  EXPECT_GT(Pixel(5, 5).r, 250) << "and the panel stays around it";
}

TEST_F(RendererTest, ReleasedMeshesLeaveTheGpu) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  GameObject& ball = AddMesh(MakeSphere(1, 8), {0, 0, 0}, Color{1, 1, 1});
  RenderFrame();
  const size_t before = renderer_->cache().meshCount();
  ball.GetComponent<MeshRenderer>()->mesh.reset();
  RenderFrame();
  EXPECT_EQ(renderer_->cache().meshCount(), before - 1);
}

}  // namespace
}  // namespace ps::test
