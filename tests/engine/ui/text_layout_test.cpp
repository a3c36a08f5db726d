/*
 * Checks glyph drawing and text layout against real font faces. A FontLibrary finds the faces and
 * draws a glyph into its atlas when it is first asked for, raising the atlas version; LayoutText
 * turns marked-up text, a style and a width into placed glyphs, a line count and a measured size.
 * Most tests use the shared library, so a glyph drawn by one is already there for the next.
 * Layouts are mainly compared with each other, bold against plain or wrapped against unwrapped, so
 * few exact sizes of a face are written down.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

// The face's own coverage raster, to check the distance fields against.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma clang diagnostic pop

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

  // This needs a glyph the shared atlas does not hold yet: if something had already drawn the bold
  // W, the version would not rise here.
  const uint64_t before = fonts.atlas()->version;
  fonts.Glyph(*bold, bold->FindGlyph('W'));
  EXPECT_GT(fonts.atlas()->version, before);
  const uint64_t cached = fonts.atlas()->version;
  fonts.Glyph(*bold, bold->FindGlyph('W'));
  EXPECT_EQ(fonts.atlas()->version, cached);  // a known glyph is not drawn again
}

TEST(Fonts, TheAtlasGrowsAndKeepsWhatItHolds) {
  FontLibrary fonts;  // a fresh atlas, apart from the shared one
  const Font* icons = fonts.iconFont();
  ASSERT_NE(icons, nullptr);
  const TextureData& atlas = *fonts.atlas();
  const int startHeight = atlas.height;
  const GlyphMetrics first = fonts.Glyph(*icons, icons->FindGlyph(0xF000));
  // Copies a glyph's rectangle out row by row, with the max edges exclusive. It reads the width
  // and pixels through the reference at each call, so it stays right after the atlas has grown.
  auto pixelsOf = [&](const GlyphMetrics& g) {
    std::vector<uint8_t> out;
    for (int y = static_cast<int>(g.atlasMin.y); y < static_cast<int>(g.atlasMax.y); ++y)
      for (int x = static_cast<int>(g.atlasMin.x); x < static_cast<int>(g.atlasMax.x); ++x)
        out.push_back(atlas.pixels[static_cast<size_t>(y * atlas.width + x)]);
    return out;
  };
  const std::vector<uint8_t> before = pixelsOf(first);
  uint64_t version = atlas.version;
  int added = 0;
  // Stops at the first change of height, so the checks below see exactly one growth step; the
  // upper bound ends the loop if the atlas never grows.
  for (uint32_t cp = 0xF001; atlas.height == startHeight && cp < 0xF300; ++cp) {
    const int glyph = icons->FindGlyph(cp);
    // Glyph 0 means the face lacks the codepoint. Drawing it for a second gap would find it
    // cached, and the version check would fail.
    if (glyph == 0) continue;
    fonts.Glyph(*icons, glyph);
    EXPECT_GT(atlas.version, version);
    version = atlas.version;
    ++added;
  }
  EXPECT_EQ(atlas.height, startHeight * 2);
  EXPECT_EQ(atlas.pixels.size(), static_cast<size_t>(atlas.width * atlas.height));
  EXPECT_GT(added, 50);
  // The metrics are asked for again, so the glyph may have moved, but its pixels must match those
  // taken before the growth.
  EXPECT_EQ(pixelsOf(fonts.Glyph(*icons, icons->FindGlyph(0xF000))), before);
}

// The field must agree with the face's own coverage raster: ink where the raster is solid, none where it is
// empty. Checked on cubic (OpenType) and quadratic (TrueType) outlines, with holes and several contours.
TEST(Fonts, DistanceFieldsMatchTheOutlines) {
  FontLibrary& fonts = FontLibrary::Shared();
  struct Case {
    const Font* face;
    uint32_t codepoint;
  };
  for (const Case& c : {Case{fonts.Face("", false), 'O'}, Case{fonts.Face("", true), '$'},
                        Case{fonts.Face("", false), 'g'}, Case{fonts.iconFont(), 0xF07A}}) {
    ASSERT_NE(c.face, nullptr);
    std::ifstream in(c.face->path(), std::ios::binary);
    // The font info keeps pointing into these bytes, so they must outlive every stbtt call below.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
    const int glyph = c.face->FindGlyph(c.codepoint);
    // Scales the em to the atlas's own em size, so that one coverage pixel matches one pixel of
    // the field.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, FontLibrary::kAtlasEm);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* coverage = stbtt_GetGlyphBitmap(&info, scale, scale, glyph, &w, &h, &xoff, &yoff);
    ASSERT_NE(coverage, nullptr);

    const GlyphMetrics& g = fonts.Glyph(*c.face, glyph);
    const TextureData& atlas = *fonts.atlas();
    // The field has kPadding extra pixels on both sides. The lookups below add that offset, so a
    // mismatch here has to end the test.
    ASSERT_EQ(static_cast<int>(g.atlasMax.x - g.atlasMin.x), w + 2 * FontLibrary::kPadding);
    int checked = 0, agreed = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int cov = coverage[y * w + x];
        if (cov > 40 && cov < 215) continue;  // edge pixels: either answer is fair
        const int ax = static_cast<int>(g.atlasMin.x) + FontLibrary::kPadding + x;
        const int ay = static_cast<int>(g.atlasMin.y) + FontLibrary::kPadding + y;
        // A field value of 128 or more counts as inside the outline.
        const bool ink = atlas.pixels[static_cast<size_t>(ay * atlas.width + ax)] >= 128;
        ++checked;
        agreed += ink == (cov >= 215);
      }
    }
    stbtt_FreeBitmap(coverage, nullptr);
    EXPECT_GT(checked, 200);
    // Integer arithmetic: of 201 checked pixels at least 201 * 99 / 100 = 198 must agree, so three
    // may differ.
    EXPECT_GE(agreed, checked * 99 / 100) << "codepoint " << c.codepoint << " of " << c.face->path();
  }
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
  // At 40% of the full width, two lines hold only about 80% of the text, so at least three are
  // needed.
  const float width = one.size.x * 0.4f;
  const TextLayout wrapped = LayoutText(fonts, text, Sized(18), width);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.size.x, width);
  EXPECT_FLOAT_EQ(wrapped.size.y, wrapped.lineHeight * static_cast<float>(wrapped.lines));
  // A glyph's quad may reach past the measured width by up to the padding.
  for (const LaidGlyph& g : wrapped.glyphs) EXPECT_LE(g.max.x, width + FontLibrary::kPadding);

  TextStyle noWrap = Sized(18);
  noWrap.wrap = false;
  // With wrapping off the width breaks nothing, while the next line shows that a br tag and a
  // newline each do, even without a width.
  EXPECT_EQ(LayoutText(fonts, text, noWrap, width).lines, 1);
  EXPECT_EQ(LayoutText(fonts, "one<br>two\nthree", Sized(18), -1).lines, 3);
}

TEST(TextLayout, LongLinesCanEndInAnEllipsis) {
  FontLibrary& fonts = FontLibrary::Shared();
  TextStyle s = Sized(20);
  s.wrap = false;
  s.ellipsis = true;
  const std::string text = "Extraordinarily long restaurant name";
  const TextLayout full = LayoutText(fonts, text, Sized(20), -1);
  const TextLayout cut = LayoutText(fonts, text, s, 120);
  EXPECT_EQ(cut.lines, 1);
  EXPECT_LE(cut.size.x, 120);
  EXPECT_GT(cut.size.x, 90);  // it keeps as much as fits
  EXPECT_LT(cut.glyphs.size(), full.glyphs.size());
  const LaidGlyph& last = cut.glyphs.back();
  // Compares the last glyph with the capital E that starts the text: dots stand at most half as
  // tall.
  EXPECT_LE(last.max.y - last.min.y, 0.5f * (full.glyphs[0].max.y - full.glyphs[0].min.y));  // the low dots
  EXPECT_EQ(LayoutText(fonts, "Short", s, 120).glyphs.size(), 5u);                           // what fits stays whole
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
  // Center moves the line by half the free width and Right by all of it: text 20 wide in 200 would
  // move by 90 and by 180.
  const float shift = center.glyphs[0].min.x - left.glyphs[0].min.x;
  EXPECT_NEAR(shift, (200 - left.size.x) / 2, 1e-3);
  EXPECT_NEAR(right.glyphs[0].min.x - left.glyphs[0].min.x, 2 * shift, 1e-3);
}

TEST(TextLayout, IconsMixIntoText) {
  FontLibrary& fonts = FontLibrary::Shared();
  // U+F03D, the video icon, is not in the text face: it comes from the icon face, drawn at the same size.
  const TextLayout mixed = LayoutText(fonts, "\xEF\x80\xBD Free", Sized(20), -1);
  const TextLayout word = LayoutText(fonts, "Free", Sized(20), -1);
  // The icon and four letters; the space leaves no glyph.
  ASSERT_EQ(mixed.glyphs.size(), 5u);
  EXPECT_GT(mixed.size.x, word.size.x + 10);
  const LaidGlyph& icon = mixed.glyphs[0];
  const TextLayout replacement = LayoutText(fonts, "?", Sized(20), -1);
  ASSERT_EQ(replacement.glyphs.size(), 1u);
  const LaidGlyph& mark = replacement.glyphs[0];
  EXPECT_GT(icon.max.x - icon.min.x, 1.5f * (mark.max.x - mark.min.x));  // a pictogram, not the replacement mark
}

TEST(TextLayout, BrokenUtf8AndLooseTagsStayReadable) {
  // C3 A9 decodes to the single codepoint E9 and the lone FF byte becomes a question mark. The i
  // tag stays as three literal characters, while the stray closing b leaves nothing.
  const auto chars = ParseMarkup("a<i>\xC3\xA9\xFF</b>", false);
  std::vector<uint32_t> cps;
  for (auto c : chars) cps.push_back(c.codepoint);
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', '<', 'i', '>', 0xE9, '?'}));
}

}  // namespace
}  // namespace ps
