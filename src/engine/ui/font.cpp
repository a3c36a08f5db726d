#include "engine/ui/font.h"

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
constexpr unsigned char kOnEdge = 128;

}  // namespace

struct Font::Info {
  std::vector<unsigned char> data;
  stbtt_fontinfo font{};
  float emScale = 1;  // font units -> em units
};

Font::~Font() = default;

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
  f->descent_ = static_cast<float>(-descent) * info.emScale;
  f->lineGap_ = static_cast<float>(gap) * info.emScale;
  return f;
}

int Font::FindGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
  return static_cast<float>(advance) * info_->emScale;
}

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
  faces_[{family, bold}] = std::move(font);
  return true;
}

void FontLibrary::LoadDefaults() {
  defaultsLoaded_ = true;
  if (!faces_.contains({std::string(), false})) AddFace("", false, kTextFace);
  if (!faces_.contains({std::string(), true})) AddFace("", true, kBoldFace);
  if (!faces_.contains({std::string(kIconFamily), false})) AddFace(kIconFamily, false, kIconFace);
}

const Font* FontLibrary::Face(std::string_view family, bool bold) {
  if (!defaultsLoaded_) LoadDefaults();
  for (const std::pair<std::string, bool>& key :
       {std::pair(std::string(family), bold), std::pair(std::string(family), false), std::pair(std::string(), bold),
        std::pair(std::string(), false)}) {
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
  }
  return nullptr;
}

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
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height + 1);
  return true;
}

const GlyphMetrics& FontLibrary::Glyph(const Font& font, int glyph) {
  auto key = std::pair(font.path(), glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphMetrics& m = glyphs_[key];
  m.advance = font.Advance(glyph);
  const stbtt_fontinfo& info = font.info().font;
  const float scale = font.info().emScale * kAtlasEm;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&info, scale, glyph, kPadding, kOnEdge, float(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
  Vec2 at{0};
  if (sdf && Reserve(w, h, at)) {
    TextureData& atlas = *atlas_;
    for (int row = 0; row < h; ++row)
      std::memcpy(
          &atlas.pixels[static_cast<size_t>((static_cast<int>(at.y) + row) * atlas.width + static_cast<int>(at.x))],
          sdf + row * w, static_cast<size_t>(w));
    ++atlas.version;
    m.boxMin = Vec2(static_cast<float>(xoff), static_cast<float>(yoff)) / kAtlasEm;
    m.boxMax = m.boxMin + Vec2(static_cast<float>(w), static_cast<float>(h)) / kAtlasEm;
    m.atlasMin = at;
    m.atlasMax = at + Vec2(static_cast<float>(w), static_cast<float>(h));
  } else if (sdf) {
    LogError("the glyph atlas is full; glyph {} of '{}' is left out", glyph, font.path());
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  return m;
}

}  // namespace ps
