/*
 * Turns style text into setters that can be applied to a Style later. ParseInlineStyle splits a
 * list into declarations, and ParseDeclaration finds the property in the Parsers table and hands
 * its parser the value split into words. The parser checks the value at once and returns a closure
 * holding the converted result, so bad input is reported while parsing and applying a setter
 * cannot fail on it. The number, length and colour parsers underneath are shared by the table's
 * parsers, and they signal failure with nullopt. The inheritance methods at the end work on the
 * finished Style values.
 */
#include "engine/ui/style.h"

#include <charconv>
#include <map>

namespace ps {
namespace {

// Returns a view into the caller's text, so the result lives no longer than that text. The casts
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits at white space outside parentheses. The words are views into s, so whoever keeps one past
// the parse has to copy it.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t j = i;
    int depth = 0;  // keeps "rgba(1, 2, 3, 0.5)" in one word
    // "2px 4px rgba(0, 0, 0, 0.5)" gives three words, as the spaces inside the parentheses are met
    // at depth 1. An unclosed parenthesis takes the rest of the text into its word.
    while (j < s.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(s[j])))) {
      depth += s[j] == '(' ? 1 : s[j] == ')' ? -1 : 0;
      ++j;
    }
    // Trailing white space leaves j equal to i at the end of the text, which must not produce an
    // empty word.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// -1 marks a character that is no hex digit; ParseHexColor tests for it before it adds up the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the digits without the '#', in the forms rgb, rrggbb and rrggbbaa. A longer string may
// wrap v around, but its length is then refused at the end, as is an empty one.
std::optional<Color> ParseHexColor(std::string_view hex) {
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  uint32_t v = 0;
  for (char c : hex) v = v * 16 + static_cast<uint32_t>(HexDigit(c));
  // Each digit is doubled: F80 becomes 0xFF0000 | 0x8800 | 0x00 = 0xFF8800, the same colour as the
  // six-digit form.
  if (hex.size() == 3) return Color::Hex(((v & 0xF00) * 0x1100) | ((v & 0xF0) * 0x110) | ((v & 0xF) * 0x11));
  if (hex.size() == 6) return Color::Hex(v);
  // The last two digits are alpha: FF000080 is red with alpha 128 / 255, about 0.5.
  if (hex.size() == 8) return Color::Hex(v >> 8, static_cast<float>(v & 0xFF) / 255.0f);
  return std::nullopt;
}

// Serves rgb( and rgba( alike: three channels from 0 to 255, then an optional alpha from 0 to 1
// that stays 1 when left out.
std::optional<Color> ParseRgbFunction(std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos || text.back() != ')') return std::nullopt;
  // Drops the text up to the opening parenthesis as well as the closing one, hence the 2:
  // "rgb(1,2,3)" has 10 characters with open = 3, leaving the 5 of "1,2,3".
  std::string_view args = text.substr(open + 1, text.size() - open - 2);
  float v[4] = {0, 0, 0, 1};
  int n = 0;
  while (!args.empty() && n < 4) {
    const size_t comma = args.find(',');
    auto number = ParseNumber(Trim(args.substr(0, comma)));
    if (!number) return std::nullopt;
    v[n++] = *number;
    args = comma == std::string_view::npos ? std::string_view{} : args.substr(comma + 1);
  }
  if (n < 3) return std::nullopt;
  // Saturating comes before the clamp because converting a float beyond the int range is
  // undefined. A channel of 300 ends as 255 and one of -5 as 0.
  auto channel = [&](int i) { return static_cast<uint32_t>(std::clamp(SaturateToInt32(v[i]), 0, 255)); };
  Color c = Color::Hex(channel(0) << 16 | channel(1) << 8 | channel(2));
  c.a = Clamp01(v[3]);
  return c;
}

// Names match exactly, in lower case. Here green is 0x00FF00, whereas the CSS colour of that name
// is 0x008000.
const std::map<std::string_view, Color>& NamedColors() {
  static const std::map<std::string_view, Color> colors = {
      {"transparent", Color(0, 0, 0, 0)}, {"white", Color(1, 1, 1, 1)},    {"black", Color(0, 0, 0, 1)},
      {"red", Color::Hex(0xFF0000)},      {"green", Color::Hex(0x00FF00)}, {"blue", Color::Hex(0x0000FF)},
      {"yellow", Color::Hex(0xFFFF00)},   {"gray", Color::Hex(0x808080)}};
  return colors;
}

// A property's parser: takes the value's words, writes a setter, or fails.
using Parser = std::function<std::optional<std::function<void(Style&)>>(const std::vector<std::string_view>&)>;

// Builds a parser for a property with a fixed set of words. T may be an enum or bool, so
// font-weight and overflow use it too. The returned parser owns its copy of the table, since it
// outlives the braces the table was written in.
template <class T>
Parser Keyword(T Style::*field, std::map<std::string_view, T> names) {
  return [field, names](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto it = names.find(w[0]);
    if (it == names.end()) return std::nullopt;
    T v = it->second;
    return [field, v](Style& s) { s.*field = v; };
  };
}

// Takes one length of any kind ParseLength knows, "auto" and percentages included.
Parser LengthOf(Length Style::*field) {
  return [field](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto v = ParseLength(w[0]);
    if (!v) return std::nullopt;
    return [field, l = *v](Style& s) { s.*field = l; };
  };
}

// lengthUnits chooses which suffix may follow the number: px when true, deg when false. The suffix
// is optional and nothing is converted, so "12px" and "12" both store 12, and "45deg" stores 45.
Parser NumberOf(float Style::*field, bool lengthUnits) {
  return [field, lengthUnits](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    std::string_view t = w[0];
    if (lengthUnits && t.ends_with("px")) t.remove_suffix(2);
    if (!lengthUnits && t.ends_with("deg")) t.remove_suffix(3);
    auto v = ParseNumber(t);
    if (!v) return std::nullopt;
    return [field, f = *v](Style& s) { s.*field = f; };
  };
}

// The single-word check also admits "rgba(1, 2, 3, 0.5)", because Words keeps the parentheses
// together.
Parser ColorOf(Color Style::*field) {
  return [field](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto c = ParseColor(w[0]);
    if (!c) return std::nullopt;
    return [field, v = *c](Style& s) { s.*field = v; };
  };
}

// Expands one to four values as CSS does: all; vertical horizontal; top horizontal bottom; top right bottom left.
template <class T>
std::optional<Sides<T>> Shorthand(const std::vector<std::string_view>& w,
                                  const std::function<std::optional<T>(std::string_view)>& parse) {
  if (w.empty() || w.size() > 4) return std::nullopt;
  std::vector<T> v;
  for (auto word : w) {
    auto p = parse(word);
    // One bad word refuses the whole value, so a shorthand is never applied in part.
    if (!p) return std::nullopt;
    v.push_back(*p);
  }
  Sides<T> s;
  s.top = v[0];
  s.right = v.size() > 1 ? v[1] : v[0];
  s.bottom = v.size() > 2 ? v[2] : v[0];
  // Left falls back to right, so right has to be set first. "1 2 3" gives top 1, right 2, bottom
  // 3, left 2; a lone "1" gives 1 all round.
  s.left = v.size() > 3 ? v[3] : s.right;
  return s;
}

// Stricter than ParseLength: it refuses "auto" and percentages, for fields that hold a plain float
// such as borders, radii and shadows.
std::optional<float> ParsePx(std::string_view t) {
  if (t.ends_with("px")) t.remove_suffix(2);
  return ParseNumber(t);
}

// Replaces all four sides at once. Each word goes through ParseLength, so "0 auto" sets top and
// bottom to 0 and left and right to auto.
Parser LengthSides(Sides<Length> Style::*field) {
  return [field](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    auto s = Shorthand<Length>(w, ParseLength);
    if (!s) return std::nullopt;
    return [field, v = *s](Style& st) { st.*field = v; };
  };
}

// Two member pointers pick first the box field, then the side within it. The other three sides
// keep their values, so "margin: 4px" followed by "margin-left: 8px" leaves 4 on the rest,
// provided the setters run in that order.
Parser LengthSide(Sides<Length> Style::*field, Length Sides<Length>::*side) {
  return [field, side](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto v = ParseLength(w[0]);
    if (!v) return std::nullopt;
    return [field, side, l = *v](Style& st) { (st.*field).*side = l; };
  };
}

Parser BorderWidth() {
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    auto s = Shorthand<float>(w, ParsePx);
    if (!s) return std::nullopt;
    return [v = *s](Style& st) { st.border = v; };
  };
}

// Writes one side of the border and leaves the others, like LengthSide but for float widths.
Parser BorderSide(float Sides<float>::*side) {
  return [side](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto v = ParsePx(w[0]);
    if (!v) return std::nullopt;
    return [side, f = *v](Style& st) { st.border.*side = f; };
  };
}

// border-radius lists corners clockwise from the top left, as border-radius does in CSS.
Parser BorderRadius() {
  // "8px 4px" therefore rounds the top left and bottom right by 8 and the other two corners by 4.
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    auto s = Shorthand<float>(w, ParsePx);
    if (!s) return std::nullopt;
    // Shorthand maps the words to top, right, bottom, left; for corners those are tl, tr, br, bl.
    Vec4 r{s->top, s->right, s->bottom, s->left};
    return [r](Style& st) { st.borderRadius = r; };
  };
}

// The index follows the order BorderRadius stores: 0 top left, 1 top right, 2 bottom right, 3
// bottom left. The two must stay in step.
Parser Corner(int index) {
  return [index](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    auto v = ParsePx(w[0]);
    if (!v) return std::nullopt;
    return [index, f = *v](Style& st) { st.borderRadius[index] = f; };
  };
}

Parser Translate() {
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.empty() || w.size() > 2) return std::nullopt;
    auto x = ParseLength(w[0]);
    // A lone value moves along x only, with y at 0. Scale differs: its lone value goes to both
    // axes.
    auto y = w.size() > 1 ? ParseLength(w[1]) : std::optional<Length>(Length::Px(0));
    // An offset has no automatic value, so "auto", which ParseLength accepts, is refused here.
    if (!x || !y || x->isAuto() || y->isAuto()) return std::nullopt;
    return [x = *x, y = *y](Style& st) {
      st.translateX = x;
      st.translateY = y;
    };
  };
}

Parser Scale() {
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.empty() || w.size() > 2) return std::nullopt;
    auto x = ParseNumber(w[0]);
    // "2" scales both axes by 2, while "2 1" stretches x only.
    auto y = w.size() > 1 ? ParseNumber(w[1]) : x;
    if (!x || !y) return std::nullopt;
    return [v = Vec2(*x, *y)](Style& st) { st.scale = v; };
  };
}

// box-shadow: x y [blur] colour, or none.
Parser Shadow() {
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    // Stores an empty shadow rather than doing nothing, so that a later "none" cancels a shadow
    // set before it.
    if (w.size() == 1 && w[0] == "none") return [](Style& st) { st.boxShadow = {}; };
    if (w.size() < 3 || w.size() > 4) return std::nullopt;
    auto x = ParsePx(w[0]);
    auto y = ParsePx(w[1]);
    // The word count decides whether there is a blur: "2px 2px black" has blur 0, "2px 2px 4px
    // black" has blur 4. The colour is the last word in both forms.
    auto blur = w.size() == 4 ? ParsePx(w[2]) : std::optional<float>(0.0f);
    auto color = ParseColor(w.back());
    if (!x || !y || !blur || !color || *blur < 0) return std::nullopt;
    BoxShadow shadow{{*x, *y}, *blur, *color};
    return [shadow](Style& st) { st.boxShadow = shadow; };
  };
}

// text-align: left | center | right, optionally with top | middle | bottom.
Parser TextAlignment() {
  return [](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    static const std::map<std::string_view, TextAlign> h = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    static const std::map<std::string_view, VerticalAlign> v = {
        {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
    // The horizontal word must come first: "center top" passes, "top center" and a lone "top" do
    // not.
    if (w.empty() || w.size() > 2 || !h.contains(w[0])) return std::nullopt;
    if (w.size() == 2 && !v.contains(w[1])) return std::nullopt;
    TextAlign ha = h.at(w[0]);
    auto va = w.size() == 2 ? std::optional(v.at(w[1])) : std::nullopt;
    return [ha, va](Style& st) {
      st.textAlign = ha;
      // Without a second word the vertical alignment is left as it was, whether inherited or set
      // by an earlier declaration.
      if (va) st.verticalAlign = *va;
    };
  };
}

// Reads a name such as a font family or an image. The closure holds a std::string, because the
// word is only a view into the text being parsed.
Parser Text(std::string Style::*field) {
  return [field](const std::vector<std::string_view>& w) -> std::optional<std::function<void(Style&)>> {
    if (w.size() != 1) return std::nullopt;
    std::string_view t = w[0];
    // Removes the 4 characters of "url(" and the closing one, so "url(coin)" becomes "coin". This
    // comes before the quotes, so that quotes inside the parentheses are removed as well.
    if (t.starts_with("url(") && t.ends_with(")")) t = t.substr(4, t.size() - 5);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'')) t = t.substr(1, t.size() - 2);
    // "none" becomes the empty string, which lets a later declaration clear an earlier name.
    std::string v = t == "none" ? std::string() : std::string(t);
    return [field, v](Style& st) { st.*field = v; };
  };
}

// One table serves align-items, align-self and align-content, so each of them accepts all the
// names in it.
const std::map<std::string_view, Align>& AlignNames() {
  static const std::map<std::string_view, Align> names = {{"auto", Align::Auto},
                                                          {"flex-start", Align::FlexStart},
                                                          {"center", Align::Center},
                                                          {"flex-end", Align::FlexEnd},
                                                          {"stretch", Align::Stretch},
                                                          {"space-between", Align::SpaceBetween},
                                                          {"space-around", Align::SpaceAround}};
  return names;
}

// Maps each property name to its parser, built once on first call. The keys are views of string
// literals and so stay valid. A new property needs an entry here to be parsed; if it should also
// pass from parent to child, it has to be added to InheritFrom and InheritsLike too.
const std::map<std::string_view, Parser, std::less<>>& Parsers() {
  static const std::map<std::string_view, Parser, std::less<>> parsers = {
      {"display", Keyword(&Style::display, {{"flex", Display::Flex}, {"none", Display::None}})},
      {"position", Keyword(&Style::position, {{"relative", Position::Relative}, {"absolute", Position::Absolute}})},
      {"left", LengthOf(&Style::left)},
      {"top", LengthOf(&Style::top)},
      {"right", LengthOf(&Style::right)},
      {"bottom", LengthOf(&Style::bottom)},
      {"width", LengthOf(&Style::width)},
      {"height", LengthOf(&Style::height)},
      {"min-width", LengthOf(&Style::minWidth)},
      {"min-height", LengthOf(&Style::minHeight)},
      {"max-width", LengthOf(&Style::maxWidth)},
      {"max-height", LengthOf(&Style::maxHeight)},
      {"margin", LengthSides(&Style::margin)},
      {"margin-left", LengthSide(&Style::margin, &Sides<Length>::left)},
      {"margin-top", LengthSide(&Style::margin, &Sides<Length>::top)},
      {"margin-right", LengthSide(&Style::margin, &Sides<Length>::right)},
      {"margin-bottom", LengthSide(&Style::margin, &Sides<Length>::bottom)},
      {"padding", LengthSides(&Style::padding)},
      {"padding-left", LengthSide(&Style::padding, &Sides<Length>::left)},
      {"padding-top", LengthSide(&Style::padding, &Sides<Length>::top)},
      {"padding-right", LengthSide(&Style::padding, &Sides<Length>::right)},
      {"padding-bottom", LengthSide(&Style::padding, &Sides<Length>::bottom)},
      {"border-width", BorderWidth()},
      {"border-left-width", BorderSide(&Sides<float>::left)},
      {"border-top-width", BorderSide(&Sides<float>::top)},
      {"border-right-width", BorderSide(&Sides<float>::right)},
      {"border-bottom-width", BorderSide(&Sides<float>::bottom)},
      {"border-color", ColorOf(&Style::borderColor)},
      {"border-radius", BorderRadius()},
      {"border-top-left-radius", Corner(0)},
      {"border-top-right-radius", Corner(1)},
      {"border-bottom-right-radius", Corner(2)},
      {"border-bottom-left-radius", Corner(3)},
      {"background-color", ColorOf(&Style::backgroundColor)},
      {"background-image", Text(&Style::backgroundImage)},
      {"background-tint", ColorOf(&Style::backgroundTint)},
      {"color", ColorOf(&Style::color)},
      {"font-size", NumberOf(&Style::fontSize, true)},
      {"font-weight", Keyword(&Style::fontBold, {{"normal", false}, {"bold", true}})},
      {"font-family", Text(&Style::fontFamily)},
      {"outline-width", NumberOf(&Style::outlineWidth, true)},
      {"outline-color", ColorOf(&Style::outlineColor)},
      {"text-align", TextAlignment()},
      {"text-overflow", Keyword(&Style::textEllipsis, {{"clip", false}, {"ellipsis", true}})},
      {"white-space", Keyword(&Style::whiteSpace, {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}})},
      {"flex-direction", Keyword(&Style::flexDirection, {{"row", FlexDirection::Row},
                                                         {"row-reverse", FlexDirection::RowReverse},
                                                         {"column", FlexDirection::Column},
                                                         {"column-reverse", FlexDirection::ColumnReverse}})},
      {"flex-grow", NumberOf(&Style::flexGrow, false)},
      {"flex-shrink", NumberOf(&Style::flexShrink, false)},
      {"flex-basis", LengthOf(&Style::flexBasis)},
      {"flex-wrap", Keyword(&Style::flexWrap, {{"nowrap", FlexWrap::NoWrap}, {"wrap", FlexWrap::Wrap}})},
      {"justify-content", Keyword(&Style::justifyContent, {{"flex-start", Justify::FlexStart},
                                                           {"center", Justify::Center},
                                                           {"flex-end", Justify::FlexEnd},
                                                           {"space-between", Justify::SpaceBetween},
                                                           {"space-around", Justify::SpaceAround},
                                                           {"space-evenly", Justify::SpaceEvenly}})},
      {"align-items", Keyword(&Style::alignItems, AlignNames())},
      {"align-self", Keyword(&Style::alignSelf, AlignNames())},
      {"align-content", Keyword(&Style::alignContent, AlignNames())},
      {"overflow", Keyword(&Style::overflowHidden, {{"visible", false}, {"hidden", true}})},
      {"visibility", Keyword(&Style::visible, {{"visible", true}, {"hidden", false}})},
      {"opacity", NumberOf(&Style::opacity, false)},
      {"rotate", NumberOf(&Style::rotate, false)},
      {"scale", Scale()},
      {"translate", Translate()},
      {"box-shadow", Shadow()},
  };
  return parsers;
}

}  // namespace

// Copies the text properties and leaves the rest alone, textEllipsis among them. It overwrites
// what is there, so it has to run before an element's own declarations are applied.
void Style::InheritFrom(const Style& parent) {
  color = parent.color;
  fontSize = parent.fontSize;
  fontBold = parent.fontBold;
  fontFamily = parent.fontFamily;
  outlineWidth = parent.outlineWidth;
  outlineColor = parent.outlineColor;
  textAlign = parent.textAlign;
  verticalAlign = parent.verticalAlign;
  whiteSpace = parent.whiteSpace;
}

// Compares exactly the fields InheritFrom copies: if it returns true, inheriting from either style
// gives the same result. A field added to one method must be added to the other, or a change in it
// would go unnoticed here.
bool Style::InheritsLike(const Style& o) const {
  return color == o.color && fontSize == o.fontSize && fontBold == o.fontBold && fontFamily == o.fontFamily &&
         outlineWidth == o.outlineWidth && outlineColor == o.outlineColor && textAlign == o.textAlign &&
         verticalAlign == o.verticalAlign && whiteSpace == o.whiteSpace;
}

std::optional<float> ParseNumber(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text, so "12abc" fails, and so does an empty string.
  // from_chars also reads "inf" and "nan", which the last test keeps out of the styles.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Length> ParseLength(std::string_view text) {
  text = Trim(text);
  if (text == "auto") return Length::Auto();
  if (text.ends_with("%")) {
    // The percentage is passed on as written: "50%" gives Percent(50), not 0.5.
    auto v = ParseNumber(text.substr(0, text.size() - 1));
    return v ? std::optional(Length::Percent(*v)) : std::nullopt;
  }
  // The unit is optional, so "12" and "12px" are the same length.
  if (text.ends_with("px")) text.remove_suffix(2);
  auto v = ParseNumber(text);
  return v ? std::optional(Length::Px(*v)) : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
  text = Trim(text);
  if (text.starts_with("#")) return ParseHexColor(text.substr(1));
  // The prefix matches "rgba(" as well; ParseRgbFunction looks only at what follows the
  // parenthesis.
  if (text.starts_with("rgb")) return ParseRgbFunction(text);
  auto it = NamedColors().find(text);
  if (it != NamedColors().end()) return it->second;
  return std::nullopt;
}

// Returns nullopt for an unknown property or a value its parser refuses. error may be null, and is
// written only on failure.
std::optional<StyleDeclaration> ParseDeclaration(std::string_view property, std::string_view value,
                                                 std::string* error) {
  property = Trim(property);
  auto it = Parsers().find(property);
  if (it == Parsers().end()) {
    if (error) *error = "unknown property '" + std::string(property) + "'";
    return std::nullopt;
  }
  // The words are views that last only for this call; the setter that comes back holds converted
  // values or copies, so the declaration can outlive the text.
  auto apply = it->second(Words(Trim(value)));
  if (!apply) {
    if (error) *error = "bad value '" + std::string(Trim(value)) + "' for '" + std::string(property) + "'";
    return std::nullopt;
  }
  return StyleDeclaration{std::string(property), std::move(*apply), std::nullopt};
}

// A bad declaration is reported and skipped while the others are kept, in the order written.
// "color: red; ; width 5" yields one declaration and one error, as the blank item is passed over
// in silence. errors may be null.
std::vector<StyleDeclaration> ParseInlineStyle(std::string_view text, std::vector<std::string>* errors) {
  std::vector<StyleDeclaration> out;
  while (!Trim(text).empty()) {
    const size_t semi = text.find(';');
    // Without a semicolon semi is npos and substr takes the rest, so the last declaration needs
    // none.
    std::string_view item = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    if (Trim(item).empty()) continue;
    // Only the first colon separates name and value, so the value may contain more of them.
    const size_t colon = item.find(':');
    // Filled in ahead for an item without a colon; when there is one and ParseDeclaration fails,
    // it replaces the message with its own.
    std::string error = "missing ':' in '" + std::string(Trim(item)) + "'";
    if (colon != std::string_view::npos) {
      if (auto d = ParseDeclaration(item.substr(0, colon), item.substr(colon + 1), &error)) {
        out.push_back(std::move(*d));
        continue;
      }
    }
    if (errors) errors->push_back(error);
  }
  return out;
}

}  // namespace ps
