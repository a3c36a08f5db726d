#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ps {
namespace {

TextStyle Sized(float size) {
  TextStyle s;
  s.fontSize = size;
  return s;
}

TEST(Fonts, TheGameFacesLoadAndTheirGlyphsReachTheAtlas) {
  FontLibrary& fonts = FontLibrary::Shared();
  const Font* text = fonts.Face("", false);
  const Font* bold = fonts.Face("", true);
  const Font* icons = fonts.iconFont();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(icons, nullptr);
  EXPECT_NE(text, bold);
  EXPECT_NE(text->FindGlyph('A'), 0);  // the CFF outlines of the OpenType faces read
  EXPECT_NE(icons->FindGlyph(0xF07A), 0);

  const uint64_t before = fonts.atlas()->version;
  const GlyphMetrics& g = fonts.Glyph(*bold, bold->FindGlyph('W'));
  EXPECT_GT(fonts.atlas()->version, before);
  ASSERT_GT(g.atlasMax.x, g.atlasMin.x);
  // The distance field is 0.5 on the outline: inside the glyph above it, at the padded border below.
  const TextureData& atlas = *fonts.atlas();
  uint8_t lo = 255, hi = 0;
  for (int y = static_cast<int>(g.atlasMin.y); y < static_cast<int>(g.atlasMax.y); ++y)
    for (int x = static_cast<int>(g.atlasMin.x); x < static_cast<int>(g.atlasMax.x); ++x) {
      lo = std::min(lo, atlas.pixels[static_cast<size_t>(y * atlas.width + x)]);
      hi = std::max(hi, atlas.pixels[static_cast<size_t>(y * atlas.width + x)]);
    }
  EXPECT_LT(lo, 40);
  EXPECT_GT(hi, 160);
  const uint64_t cached = fonts.atlas()->version;
  fonts.Glyph(*bold, bold->FindGlyph('W'));
  EXPECT_EQ(fonts.atlas()->version, cached);  // a known glyph is not drawn again
}

TEST(TextLayout, BoldRunsMeasureWider) {
  FontLibrary& fonts = FontLibrary::Shared();
  const TextLayout plain = LayoutText(fonts, "Serve fresh burgers", Sized(20), -1);
  const TextLayout marked = LayoutText(fonts, "Serve <b>fresh</b> burgers", Sized(20), -1);
  EXPECT_GT(marked.size.x, plain.size.x);
  EXPECT_EQ(marked.glyphs.size(), plain.glyphs.size());  // the tags are not drawn
  EXPECT_EQ(marked.lines, 1);
}

TEST(TextLayout, WrapsWithinTheWidthAndKeepsLinesApart) {
  FontLibrary& fonts = FontLibrary::Shared();
  const std::string text = "Serve fresh burgers and watch the money roll in";
  const TextLayout one = LayoutText(fonts, text, Sized(18), -1);
  const float width = one.size.x * 0.4f;
  const TextLayout wrapped = LayoutText(fonts, text, Sized(18), width);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.size.x, width);
  EXPECT_FLOAT_EQ(wrapped.size.y, wrapped.lineHeight * static_cast<float>(wrapped.lines));
  for (const LaidGlyph& g : wrapped.glyphs) EXPECT_LE(g.max.x, width + FontLibrary::kPadding);

  TextStyle noWrap = Sized(18);
  noWrap.wrap = false;
  EXPECT_EQ(LayoutText(fonts, text, noWrap, width).lines, 1);
  EXPECT_EQ(LayoutText(fonts, "one<br>two\nthree", Sized(18), -1).lines, 3);
}

TEST(TextLayout, AlignsLinesWithinTheWidth) {
  FontLibrary& fonts = FontLibrary::Shared();
  TextStyle s = Sized(16);
  const TextLayout left = LayoutText(fonts, "Hi", s, 200);
  s.align = TextAlign::Center;
  const TextLayout center = LayoutText(fonts, "Hi", s, 200);
  s.align = TextAlign::Right;
  const TextLayout right = LayoutText(fonts, "Hi", s, 200);
  ASSERT_FALSE(left.glyphs.empty());
  const float shift = center.glyphs[0].min.x - left.glyphs[0].min.x;
  EXPECT_NEAR(shift, (200 - left.size.x) / 2, 1e-3);
  EXPECT_NEAR(right.glyphs[0].min.x - left.glyphs[0].min.x, 2 * shift, 1e-3);
}

TEST(TextLayout, BrokenUtf8AndLooseTagsStayReadable) {
  const auto chars = ParseMarkup("a<i>\xC3\xA9\xFF</b>", false);
  std::vector<uint32_t> cps;
  for (auto c : chars) cps.push_back(c.codepoint);
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', '<', 'i', '>', 0xE9, '?'}));
}

}  // namespace
}  // namespace ps
