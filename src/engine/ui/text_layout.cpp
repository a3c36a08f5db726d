/*
 * Turns marked-up UTF-8 text into placed glyph boxes. LayoutText runs the steps in order:
 * ParseMarkup decodes the characters, Shape picks a face and glyph for each, BreakLines groups
 * them into lines, Ellipsize may shorten those, and a last loop aligns and places the glyphs.
 * Lines are index ranges into the item list, so a step that rebuilds the items must rebuild the
 * lines with them. Kerning is added to the advances before any line is measured.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace ps {
namespace {

constexpr uint32_t kReplacement = '?';
constexpr uint32_t kEllipsis = 0x2026;

// Reads one UTF-8 sequence; a broken one yields the replacement character and moves on by a byte.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits tell how many bytes follow; a stray continuation byte gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2 80 A6
  // starts as 0x2, then becomes 0x80, then 0x2026.
  uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// The tag must be given in lower case, since the text alone is lowered; i must not exceed the
// text's size.
bool StartsWithTag(std::string_view s, size_t i, std::string_view tag) {
  if (s.size() - i < tag.size()) return false;
  for (size_t k = 0; k < tag.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[i + k])) != tag[k]) return false;
  return true;
}

struct Item {
  const Font* face = nullptr;
  int glyph = 0;
  float advance = 0;  // panel units
  bool space = false;
  bool newline = false;
};

Item Shape(FontLibrary& fonts, const StyledChar& c, const TextStyle& style) {
  Item item;
  item.newline = c.codepoint == '\n';
  item.space = c.codepoint == ' ' || c.codepoint == '\t';
  // A newline keeps a null face, which the kerning and placing steps test for.
  if (item.newline) return item;
  const Font* face = fonts.Face(style.family, c.bold);
  const Font* icons = fonts.iconFont();
  int glyph = face->FindGlyph(c.codepoint);
  // Glyph 0 means that the face lacks the character.
  if (glyph == 0 && icons && icons != face && icons->FindGlyph(c.codepoint) != 0) {
    face = icons;  // icons may sit in any text
    glyph = face->FindGlyph(c.codepoint);
  }
  if (glyph == 0) glyph = face->FindGlyph(kReplacement);
  item.face = face;
  item.glyph = glyph;
  item.advance = face->Advance(glyph) * style.fontSize;
  return item;
}

struct Line {
  size_t begin = 0, end = 0;
  float width = 0;
};

// Greedy wrap by whole words; items are never reordered. At least one line comes back, even for no
// items, and a final newline adds an empty line.
std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, float width) {
  std::vector<Line> lines;
  Line line;
  float pendingSpace = 0;
  bool hasWord = false;
  size_t i = 0;
  while (i < items.size()) {
    if (items[i].newline) {
      line.end = i;
      lines.push_back(line);
      // The newline item itself belongs to neither line.
      line = Line{i + 1, i + 1, 0};
      pendingSpace = 0;
      hasWord = false;
      ++i;
    } else if (items[i].space) {
      // Spaces count once a word follows them on the same line, so trailing ones add no width.
      pendingSpace += items[i++].advance;
    } else {
      size_t j = i;
      float w = 0;
      while (j < items.size() && !items[j].space && !items[j].newline) w += items[j++].advance;
      // With width 100, a line of 60, a space of 5 and a word of 40 make 105, so the word starts a
      // new line of width 40. Without hasWord, a word wider than the limit would leave an empty
      // line before it.
      if (wrap && width >= 0 && hasWord && line.width + pendingSpace + w > width) {
        line.end = i;
        lines.push_back(line);
        line = Line{i, i, w};
      } else {
        line.width += pendingSpace + w;
      }
      pendingSpace = 0;
      hasWord = true;
      i = j;
    }
  }
  line.end = items.size();
  lines.push_back(line);
  return lines;
}

float WidthOf(const std::vector<Item>& items, size_t begin, size_t end) {
  while (end > begin && items[end - 1].space) --end;  // trailing spaces take no room
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += items[i].advance;
  return w;
}

// Cuts lines longer than the width and ends them in an ellipsis, in the weight of the last kept character.
void Ellipsize(FontLibrary& fonts, const TextStyle& style, float width, std::vector<Item>& items,
               std::vector<Line>& lines) {
  std::vector<Item> out;
  for (Line& line : lines) {
    const size_t begin = out.size();
    size_t end = line.end;
    if (line.width > width) {
      // Room is kept for the dots: at width 50 and dots of 8, the kept text may take 42. If even
      // the dots do not fit, they stand alone.
      const Item dots = Shape(fonts, {kEllipsis, style.bold}, style);
      while (end > line.begin && WidthOf(items, line.begin, end) + dots.advance > width) --end;
      while (end > line.begin && items[end - 1].space) --end;
      out.insert(out.end(), items.begin() + static_cast<long>(line.begin), items.begin() + static_cast<long>(end));
      out.push_back(dots);
    } else {
      out.insert(out.end(), items.begin() + static_cast<long>(line.begin), items.begin() + static_cast<long>(end));
    }
    line = {begin, out.size(), WidthOf(out, begin, out.size())};
  }
  // Replaced after the loop, since the lines still to come index the old list.
  items = std::move(out);
}

}  // namespace

std::vector<StyledChar> ParseMarkup(std::string_view text, bool boldBase) {
  std::vector<StyledChar> out;
  int boldDepth = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (StartsWithTag(text, i, "<b>")) {
        ++boldDepth;
        i += 3;
        continue;
      }
      if (StartsWithTag(text, i, "</b>")) {
        // A stray closing tag must not push the depth below zero, or the next <b> would have no
        // effect.
        boldDepth = std::max(0, boldDepth - 1);
        i += 4;
        continue;
      }
      if (StartsWithTag(text, i, "<br>")) {
        out.push_back({'\n', boldBase});
        i += 4;
        continue;
      }
    }
    // A '<' that opens no known tag is read here as plain text.
    const uint32_t cp = NextCodepoint(text, i);
    out.push_back({cp, boldBase || boldDepth > 0});
  }
  return out;
}

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width) {
  TextLayout out;
  // The regular face sets the line height and baseline for the whole text, so bold runs and icons
  // do not shift lines.
  const Font* base = fonts.Face(style.family, false);
  if (!base) return out;
  const float size = style.fontSize;
  out.lineHeight = (base->ascent() + base->descent() + base->lineGap()) * size;

  std::vector<Item> items;
  for (const StyledChar& c : ParseMarkup(text, style.bold)) {
    items.push_back(Shape(fonts, c, style));
    if (items.size() >= 2) {
      // Kerning needs both neighbours, so it goes into the previous advance once the next glyph is
      // known, and not across two faces.
      Item& prev = items[items.size() - 2];
      if (prev.face && prev.face == items.back().face)
        prev.advance += prev.face->Kerning(prev.glyph, items.back().glyph) * size;
    }
  }
  std::vector<Line> lines = BreakLines(items, style.wrap, width);
  if (style.ellipsis && width >= 0) Ellipsize(fonts, style, width, items, lines);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float alignWidth = width >= 0 ? width : widest;
  // The share of the free room put on the left: a line of 60 in 100 starts at 0, 20 or 40.
  const float k = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? 0.5f : 1.0f;

  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    const float baseline = static_cast<float>(n) * out.lineHeight + base->ascent() * size;
    float x = (alignWidth - l.width) * k;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Item& item = items[i];
      if (!item.face) continue;
      const GlyphMetrics& g = fonts.Glyph(*item.face, item.glyph);
      if (!item.space && g.boxMax != g.boxMin)
        out.glyphs.push_back(
            {Vec2(x, baseline) + g.boxMin * size, Vec2(x, baseline) + g.boxMax * size, g.atlasMin, g.atlasMax});
      x += item.advance;
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.size = {widest, out.lineHeight * static_cast<float>(lines.size())};
  return out;
}

}  // namespace ps
