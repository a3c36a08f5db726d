#pragma once
// Lays out a line or paragraph of text: <b>bold</b> runs, word wrap within a width, alignment. The result
// is in panel units from the top-left of the text box, with the glyphs' places on the atlas.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/style.h"

namespace ps {

struct TextStyle {
  float fontSize = 16;  // panel units per em, > 0
  bool bold = false;
  std::string family;  // empty: the text font
  TextAlign align = TextAlign::Left;
  bool wrap = true;
  bool ellipsis = false;  // lines longer than the width end in "…" within it
  bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
  Vec2 min{0}, max{0};            // panel units from the text box's top-left
  Vec2 atlasMin{0}, atlasMax{0};  // atlas pixels
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  Vec2 size{0};  // panel units: the widest line and the height of all lines
  int lines = 0;
  float lineHeight = 0;  // panel units
};

// One character with its run's weight, after the markup is read.
struct StyledChar {
  uint32_t codepoint;
  bool bold;
};

// Decodes UTF-8 and the <b>..</b> markup; other tags stay as text.
std::vector<StyledChar> ParseMarkup(std::string_view text, bool boldBase);

// Lays the text out; width < 0 means no limit. Lines align within width (or the widest line).
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width);

}  // namespace ps
