/*
 * Loads font faces and turns their glyphs into signed distance fields, packed into one atlas
 * texture that grows as needed. FontLibrary::Face picks a loaded Font for a family and weight,
 * falling back to the default faces. Glyph then flattens the outline, computes its distance field,
 * copies it into a reserved place in the atlas and remembers the metrics under the font's serial
 * and the glyph index. Metrics are in em units, while places in the atlas are in pixels.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace ps {
namespace {

// Debian's font packages: the game's rounded face, its heavier cut for bold, and the icon font.
constexpr const char* kTextFace = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";
constexpr const char* kBoldFace = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";
constexpr const char* kIconFace = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
// The distance value on the glyph's edge: 0.5 of the byte range.
constexpr float kOnEdge = 128;
// Line segments per curve when outlines are flattened; at atlas size a segment spans a pixel or two.
constexpr int kQuadraticSteps = 8;
constexpr int kCubicSteps = 12;

struct Segment {
  Vec2 a, b;
};

// The glyph's outline as line segments in atlas pixels (y downwards). OpenType faces bring cubic curves,
// TrueType faces quadratic ones; both are flattened here.
std::vector<Segment> Flatten(const stbtt_fontinfo& info, int glyph, float scale) {
  stbtt_vertex* v = nullptr;
  // stb_truetype allocates the vertices, so they are handed back to it once the outline is
  // flattened.
  const int n = stbtt_GetGlyphShape(&info, glyph, &v);
  std::vector<Segment> out;
  // Font coordinates grow upwards and atlas rows downwards, hence the minus.
  auto at = [scale](float x, float y) { return Vec2(x * scale, -y * scale); };
  Vec2 pen{0}, start{0};
  for (int i = 0; i < n; ++i) {
    const Vec2 to = at(v[i].x, v[i].y);
    if (v[i].type == STBTT_vmove) {
      if (pen != start) out.push_back({pen, start});  // close the last contour
      start = to;
    } else if (v[i].type == STBTT_vline) {
      out.push_back({pen, to});
    } else if (v[i].type == STBTT_vcurve) {
      const Vec2 c = at(v[i].cx, v[i].cy);
      Vec2 prev = pen;
      // The last step has t = 1 and lands on the curve's end point, so the next segment joins
      // without a gap.
      for (int k = 1; k <= kQuadraticSteps; ++k) {
        const float t = static_cast<float>(k) / kQuadraticSteps, u = 1 - t;
        const Vec2 p = u * u * pen + 2 * u * t * c + t * t * to;
        out.push_back({prev, p});
        prev = p;
      }
    } else if (v[i].type == STBTT_vcubic) {
      const Vec2 c0 = at(v[i].cx, v[i].cy), c1 = at(v[i].cx1, v[i].cy1);
      Vec2 prev = pen;
      for (int k = 1; k <= kCubicSteps; ++k) {
        const float t = static_cast<float>(k) / kCubicSteps, u = 1 - t;
        const Vec2 p = u * u * u * pen + 3 * u * u * t * c0 + 3 * u * t * t * c1 + t * t * t * to;
        out.push_back({prev, p});
        prev = p;
      }
    }
    pen = to;
  }
  // The last contour has no move after it and is closed here. An open contour would leave the
  // winding count wrong for the rest of a row.
  if (pen != start) out.push_back({pen, start});
  stbtt_FreeShape(&info, v);
  return out;
}

float DistanceToSegment(Vec2 p, const Segment& s) {
  const Vec2 d = s.b - s.a;
  const float len2 = glm::dot(d, d);
  // The nearest point is the projection of p, held between the two ends. A segment without length
  // counts as a point, which avoids dividing by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - s.a, d) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (s.a + d * t));
}

// Which pixels of a row are ink, by the non-zero rule: the outline's crossings of the row, swept from the
// left, tell how many contours wind around each pixel centre, whichever way the font orients them.
void FillRow(const std::vector<Segment>& segments, Vec2 origin, int y, int w,
             std::vector<std::pair<float, int>>& crossings, std::vector<bool>& ink) {
  const float py = origin.y + static_cast<float>(y) + 0.5f;
  crossings.clear();
  for (const Segment& s : segments) {
    // An end exactly on the row counts as above it, so a corner where two segments pass through
    // the row gives one crossing, not two. Horizontal segments drop out as well, and the division
    // below cannot meet a zero height.
    if ((s.a.y <= py) == (s.b.y <= py)) continue;
    const float x = s.a.x + (py - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x);
    crossings.emplace_back(x, s.b.y > s.a.y ? 1 : -1);
  }
  // The sweep passes each crossing once, from left to right, so they must be in order.
  std::sort(crossings.begin(), crossings.end());
  int winding = 0;
  size_t k = 0;
  for (int x = 0; x < w; ++x) {
    const float px = origin.x + static_cast<float>(x) + 0.5f;
    while (k < crossings.size() && crossings[k].first <= px) winding += crossings[k++].second;
    ink[static_cast<size_t>(y * w + x)] = winding != 0;
  }
}

// A signed distance field of the outline over the box origin..origin+size (atlas pixels), one byte a pixel.
// Beyond the padding the bytes saturate, so each segment only visits the pixels within that reach of it.
std::vector<uint8_t> DistanceField(const std::vector<Segment>& segments, Vec2 origin, int w, int h, int padding) {
  // One pixel beyond the padding is far enough. With a padding of 4 each pixel is worth 32, so a
  // pixel no segment reached, at distance 5, gets 128 - 160 or 128 + 160 and clamps to 0 or 255.
  const auto reach = static_cast<float>(padding + 1);
  std::vector<float> distance(static_cast<size_t>(w * h), reach);
  for (const Segment& s : segments) {
    const Vec2 lo = glm::min(s.a, s.b) - origin - reach, hi = glm::max(s.a, s.b) - origin + reach;
    const int x0 = std::max(0, static_cast<int>(lo.x)), x1 = std::min(w - 1, static_cast<int>(hi.x));
    const int y0 = std::max(0, static_cast<int>(lo.y)), y1 = std::min(h - 1, static_cast<int>(hi.y));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float& d = distance[static_cast<size_t>(y * w + x)];
        d = std::min(d,
                     DistanceToSegment(origin + Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), s));
      }
  }
  std::vector<bool> ink(static_cast<size_t>(w * h));
  std::vector<std::pair<float, int>> crossings;
  for (int y = 0; y < h; ++y) FillRow(segments, origin, y, w, crossings, ink);
  std::vector<uint8_t> out(static_cast<size_t>(w * h));
  const float perPixel = kOnEdge / static_cast<float>(padding);
  for (size_t i = 0; i < out.size(); ++i) {
    // Ink lies above kOnEdge and the outside below it. With a padding of 4, a pixel 2 away from
    // the edge gets 192 inside and 64 outside.
    const float value = kOnEdge + (ink[i] ? distance[i] : -distance[i]) * perPixel;
    out[i] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
  }
  return out;
}

}  // namespace

struct Font::Info {
  // The stbtt_fontinfo points into these bytes instead of copying them, so they must stay in place
  // as long as it is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo font{};
  float emScale = 1;  // font units -> em units
};

Font::~Font() = default;

// Returns null when the file cannot be opened, is empty or is refused by stb_truetype. The line
// metrics are kept in em units, so multiplying them by a text size gives lengths at that size.
std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto f = std::unique_ptr<Font>(new Font());
  f->path_ = path;
  f->info_ = std::make_unique<Info>();
  Info& info = *f->info_;
  info.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (info.data.empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(info.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info.font, info.data.data(), offset)) return nullptr;
  info.emScale = stbtt_ScaleForMappingEmToPixels(&info.font, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info.font, &ascent, &descent, &gap);
  f->ascent_ = static_cast<float>(ascent) * info.emScale;
  // Fonts give the descent as a negative height below the baseline; here it becomes a positive
  // distance.
  f->descent_ = static_cast<float>(-descent) * info.emScale;
  f->lineGap_ = static_cast<float>(gap) * info.emScale;
  return f;
}

// Gives 0, the index of the missing-glyph shape, for a codepoint the face does not have.
int Font::FindGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
  return static_cast<float>(advance) * info_->emScale;
}

// The order of the pair matters: the adjustment applies between left and the right glyph that
// follows it.
float Font::Kerning(int left, int right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, left, right)) * info_->emScale;
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  TextureData data;
  data.name = "ui-glyph-atlas";
  data.width = kAtlasWidth;
  data.height = 512;
  data.channels = 1;
  // Zero is the byte for farthest outside, so unused parts of the atlas read as empty.
  data.pixels.assign(static_cast<size_t>(data.width * data.height), 0);
  atlas_ = MakeTexture(std::move(data));
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::AddFace(const std::string& family, bool bold, const std::string& path) {
  auto font = Font::Load(path);
  if (!font) {
    LogWarning("font '{}' cannot be read", path);
    return false;
  }
  // A new serial keeps glyphs cached for a replaced face from being taken for those of the new
  // one.
  font->serial_ = nextSerial_++;
  faces_[{family, bold}] = std::move(font);
  // Choices hold plain pointers, and the assignment above may have destroyed the font behind one.
  // A remembered fallback may also be outdated now that this face exists.
  choices_.clear();
  return true;
}

void FontLibrary::LoadDefaults() {
  // Set before loading, so a face that fails to load is not tried again at every lookup. Faces
  // already added under the same keys are kept.
  defaultsLoaded_ = true;
  if (!faces_.contains({std::string(), false})) AddFace("", false, kTextFace);
  if (!faces_.contains({std::string(), true})) AddFace("", true, kBoldFace);
  if (!faces_.contains({std::string(kIconFamily), false})) AddFace(kIconFamily, false, kIconFace);
}

const Font* FontLibrary::Face(std::string_view family, bool bold) {
  if (!defaultsLoaded_) LoadDefaults();
  for (const Choice& c : choices_)
    if (c.bold == bold && c.family == family) return c.font;
  const Font* found = nullptr;
  // The family matters more than the weight: a bold request for a family with only a regular face
  // gets that face, not the default bold one. The unnamed default family comes last, bold before
  // regular.
  for (const std::pair<std::string, bool>& key :
       {std::pair(std::string(family), bold), std::pair(std::string(family), false), std::pair(std::string(), bold),
        std::pair(std::string(), false)}) {
    auto it = faces_.find(key);
    if (it == faces_.end()) continue;
    found = it->second.get();
    break;
  }
  // A null result is remembered too, until AddFace clears the list.
  choices_.push_back({std::string(family), bold, found});
  return found;
}

// Packs boxes left to right on shelves, each as high as its tallest box. A box that does not fit
// the rest of the row starts a new shelf below. Returns false when the box is wider than the atlas
// or the height limit is reached.
bool FontLibrary::Reserve(int width, int height, Vec2& at) {
  TextureData& atlas = *atlas_;
  if (width > atlas.width) return false;
  if (shelfX_ + width > atlas.width) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + height > atlas.height) {
    if (atlas.height * 2 > kMaxAtlasHeight) return false;
    atlas.height *= 2;  // rows are whole, so growing keeps every placed glyph where it is
    atlas.pixels.resize(static_cast<size_t>(atlas.width * atlas.height), 0);
  }
  at = {static_cast<float>(shelfX_), static_cast<float>(shelfY_)};
  // The extra pixel to the right and below keeps neighbouring glyphs apart when the texture is
  // sampled with filtering.
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height + 1);
  return true;
}

const GlyphMetrics& FontLibrary::Glyph(const Font& font, int glyph) {
  const auto key = std::pair(font.serial(), glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // The entry is stored before the glyph is drawn, so a space or a glyph that found no room is
  // cached with its advance alone and is not tried again.
  GlyphMetrics& m = glyphs_[key];
  m.advance = font.Advance(glyph);
  const stbtt_fontinfo& info = font.info().font;
  const float scale = font.info().emScale * kAtlasEm;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return m;  // nothing to draw: a space
  const int w = x1 - x0 + 2 * kPadding, h = y1 - y0 + 2 * kPadding;
  // The box is widened by the padding on all sides, giving the field room to fall off around the
  // ink.
  const Vec2 origin(static_cast<float>(x0 - kPadding), static_cast<float>(y0 - kPadding));
  Vec2 at{0};
  if (!Reserve(w, h, at)) {
    LogError("the glyph atlas is full; glyph {} of '{}' is left out", glyph, font.path());
    return m;
  }
  const std::vector<uint8_t> field = DistanceField(Flatten(info, glyph, scale), origin, w, h, kPadding);
  TextureData& atlas = *atlas_;
  for (int row = 0; row < h; ++row)
    std::memcpy(
        &atlas.pixels[static_cast<size_t>((static_cast<int>(at.y) + row) * atlas.width + static_cast<int>(at.x))],
        &field[static_cast<size_t>(row * w)], static_cast<size_t>(w));
  // The changed version marks that the pixels are no longer those of the previous one.
  ++atlas.version;
  m.boxMin = origin / kAtlasEm;
  m.boxMax = (origin + Vec2(static_cast<float>(w), static_cast<float>(h))) / kAtlasEm;
  // Kept in pixels, not as shares of the texture, so the values stay right when the atlas doubles
  // its height.
  m.atlasMin = at;
  m.atlasMax = at + Vec2(static_cast<float>(w), static_cast<float>(h));
  return m;
}

}  // namespace ps
