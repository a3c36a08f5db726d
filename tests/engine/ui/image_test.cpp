#include "engine/ui/image.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

TEST(Image, FitsTheTextureIntoTheContentBox) {
  struct Case {
    ScaleMode mode;
    Vec2 texture;
    Rect drawn;
    Vec4 uv;
  };
  const Rect box{10, 20, 100, 50};
  const Case cases[] = {
      {ScaleMode::ScaleToFit, {200, 200}, {35, 20, 50, 50}, {0, 0, 1, 1}},      // square into wide: pillarbox
      {ScaleMode::ScaleToFit, {400, 100}, {10, 32.5f, 100, 25}, {0, 0, 1, 1}},  // wider than the box: letterbox
      {ScaleMode::StretchToFill, {200, 200}, box, {0, 0, 1, 1}},
      {ScaleMode::ScaleAndCrop, {200, 200}, box, {0, 0.25f, 1, 0.75f}},  // keeps the middle half of the rows
      {ScaleMode::ScaleAndCrop, {400, 100}, box, {0.25f, 0, 0.75f, 1}},
      {ScaleMode::ScaleToFit, {0, 0}, box, {0, 0, 1, 1}},  // an empty texture changes nothing
  };
  for (const Case& c : cases) {
    Rect drawn;
    Vec4 uv;
    Image::Fit(c.mode, c.texture, box, drawn, uv);
    EXPECT_EQ(drawn, c.drawn) << static_cast<int>(c.mode) << " " << c.texture.x;
    EXPECT_EQ(uv, c.uv) << static_cast<int>(c.mode) << " " << c.texture.x;
  }
}

}  // namespace
}  // namespace ps
