#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace ps::test {
namespace {

class MaterialTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    AddCamera({0, 0, -10}, {0, 0, 0});
    camera_->background = Color{0, 0, 1, 1};
  }

  Material& AddUnlitQuad(Vec3 position, Color color, BlendMode blend = BlendMode::Opaque) {
    Material& m = AddMesh(MakeBox({3, 3, 0.01f}), position, color).GetComponent<MeshRenderer>()->material;
    m.unlit = true;
    m.blend = blend;
    return m;
  }
};

TEST_F(MaterialTest, SeeThroughMeshesBlendFarthestFirst) {
  // The near quad is listed first; drawn in list order the far one would end on top.
  AddUnlitQuad({0, 0, -1}, Color{1, 0, 0, 0.5f}, BlendMode::Alpha);
  AddUnlitQuad({0, 0, 1}, Color{0, 1, 0, 0.5f}, BlendMode::Alpha);
  RenderFrame();
  // Red over (green over blue): red 0.5, green 0.25, blue 0.25 in linear terms.
  const Rgba p = Pixel(width_ / 2, height_ / 2);
  EXPECT_NEAR(p.r, 188, 4);
  EXPECT_NEAR(p.g, 137, 4);
  EXPECT_NEAR(p.b, 137, 4);
}

TEST_F(MaterialTest, AdditiveMeshesBrightenWhatIsBehind) {
  AddUnlitQuad({0, 0, 0}, Color{1, 0, 0, 1}, BlendMode::Additive);
  RenderFrame();
  const Rgba p = Pixel(width_ / 2, height_ / 2);
  EXPECT_GT(p.r, 250);
  EXPECT_GT(p.b, 250);
}

TEST_F(MaterialTest, TexturesUploadOnceAndAgainWhenTheirVersionGrows) {
  const Texture texture = MakeTexture({"swatch", 2, 2, 4, std::vector<uint8_t>(16, 255), 0, 1});
  for (size_t i = 0; i < 16; i += 4) texture->pixels[i + 1] = texture->pixels[i + 2] = 0;  // red
  AddUnlitQuad({0, 0, 0}, Color{1, 1, 1, 1}).texture = texture;
  RenderFrame();
  EXPECT_GT(Pixel(width_ / 2, height_ / 2).r, 250);

  for (size_t i = 0; i < 16; i += 4) texture->pixels[i] = 0, texture->pixels[i + 1] = 255;  // green
  RenderFrame();
  EXPECT_GT(Pixel(width_ / 2, height_ / 2).r, 250) << "unchanged version: the uploaded copy stays";
  ++texture->version;
  RenderFrame();
  EXPECT_LT(Pixel(width_ / 2, height_ / 2).r, 5);
  EXPECT_GT(Pixel(width_ / 2, height_ / 2).g, 250);
}

TEST_F(MaterialTest, OutlineDrawsADarkRimAroundTheShape) {
  camera_->background = Color{1, 1, 1, 1};
  Material& m = AddMesh(MakeSphere(1, 16), {0, 0, 0}, Color{1, 0.8f, 0.2f}).GetComponent<MeshRenderer>()->material;
  m.outline = 0.15f;
  m.unlit = true;
  RenderFrame();
  // The sphere's silhouette is about a unit from the centre; the rim lies just outside it.
  // It is a deep shade of the surface's own colour, well below the lit sphere and the white behind.
  const float rim = 1.07f;
  const float inside = PixelAt({0, 0, -1}).Luma();
  EXPECT_LT(PixelAt({rim, 0, 0}).Luma(), std::min(inside, 255.0f) * 0.6f);
  EXPECT_LT(PixelAt({0, rim, 0}).Luma(), std::min(inside, 255.0f) * 0.6f);
  EXPECT_GT(PixelAt({1.4f, 0, 0}).Luma(), 250) << "and ends at its width";
}

TEST_F(MaterialTest, EmissionLightsUnlitSurfacesFromWithin) {
  AddSun(glm::normalize(Vec3{0, -1, 1}), 0);  // a sun with no light: only the sky fills
  sky_->intensity = 0;
  Material& dark = AddMesh(MakeBox({3, 3, 0.1f}), {0, 0, 0}, Color{1, 1, 1}).GetComponent<MeshRenderer>()->material;
  RenderFrame();
  EXPECT_LT(Pixel(width_ / 2, height_ / 2).Luma(), 5);
  dark.emission = Color{0.2158605f, 0.2158605f, 0.2158605f, 1};
  RenderFrame();
  EXPECT_NEAR(Pixel(width_ / 2, height_ / 2).g, 128, 3);
}

}  // namespace
}  // namespace ps::test
