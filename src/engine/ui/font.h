#pragma once
// Fonts and the glyph atlas. Glyphs are rasterised on first use as signed distance fields into one
// single-channel atlas that grows on demand (its version grows with every change), so that text is sharp at
// any size and the renderer can draw outlines from the same pixels. Needs no window: measurement and
// picking run in the headless game too.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw.h"

namespace ps {

struct GlyphMetrics {
  float advance = 0;  // em units (1 = the font size)
  Vec2 boxMin{0};     // em units from the pen on the baseline, y downwards; includes the distance padding
  Vec2 boxMax{0};     // boxMin == boxMax: nothing to draw (a space)
  Vec2 atlasMin{0};   // atlas pixels
  Vec2 atlasMax{0};
};

class Font {
 public:
  // Nullptr when the file cannot be read or parsed.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  uint32_t serial() const { return serial_; }  // unique within its library
  float ascent() const { return ascent_; }     // em units above the baseline, > 0
  float descent() const { return descent_; }   // em units below the baseline, > 0
  float lineGap() const { return lineGap_; }   // em units, >= 0
  int FindGlyph(uint32_t codepoint) const;     // 0: the font lacks it
  float Advance(int glyph) const;              // em units
  float Kerning(int left, int right) const;    // em units, added to the advance of left

  struct Info;
  const Info& info() const { return *info_; }

 private:
  friend class FontLibrary;
  Font() = default;
  std::string path_;
  uint32_t serial_ = 0;
  std::unique_ptr<Info> info_;
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0;
};

// Where the game's fonts come from and the one atlas they share.
class FontLibrary {
 public:
  static constexpr float kAtlasEm = 40;                     // atlas pixels per em
  static constexpr int kPadding = 5;                        // atlas pixels of distance around each glyph
  static constexpr float kDistanceRange = 2.0f * kPadding;  // atlas pixels from distance 0 to 1
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kMaxAtlasHeight = 4096;
  static constexpr const char* kIconFamily = "icons";

  // Shared by the process: the atlas is a resource like a texture, the same for every world.
  static FontLibrary& Shared();
  FontLibrary();
  ~FontLibrary();

  // Registers a face for a family; bold selects the family's bold face. Replaces an earlier face.
  bool AddFace(const std::string& family, bool bold, const std::string& path);
  // The face for a family (empty: the text font), falling back to the text font.
  const Font* Face(std::string_view family, bool bold);
  const Font* iconFont() { return Face(kIconFamily, false); }

  // The glyph of a face, rasterised into the atlas on first use.
  const GlyphMetrics& Glyph(const Font& font, int glyph);
  const Texture& atlas() const { return atlas_; }

 private:
  bool Reserve(int width, int height, Vec2& at);
  void LoadDefaults();

  std::map<std::pair<std::string, bool>, std::unique_ptr<Font>, std::less<>> faces_;
  std::map<std::pair<uint32_t, int>, GlyphMetrics> glyphs_;  // by font serial and glyph
  // Resolved look-ups: text asks for the same few faces all the time.
  struct Choice {
    std::string family;
    bool bold;
    const Font* font;
  };
  std::vector<Choice> choices_;
  uint32_t nextSerial_ = 1;
  Texture atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool defaultsLoaded_ = false;
};

}  // namespace ps
