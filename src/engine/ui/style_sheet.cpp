/*
 * Turns style sheet text into rules and decides which of them match an element. SheetParser blanks
 * the comments, then walks the text block by block: what stands before '{' becomes selectors, what
 * stands before '}' becomes declarations, with variables replaced on the way. Syntax errors throw
 * through Fail with source and line, while a declaration that ParseDeclaration refuses is logged
 * and dropped. Matching starts at the rightmost compound and climbs the element's parents for the
 * others.
 */
#include "engine/ui/style_sheet.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/ui_element.h"

namespace ps {
namespace {

// The result is a view into the same buffer, which LineOf relies on to find a line. The casts are
// needed because isspace is undefined for negative chars, such as UTF-8 bytes where char is
// signed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

[[noreturn]] void Fail(const std::string& source, int line, const std::string& why) {
  throw UiLoadError(source + ":" + std::to_string(line) + ": " + why);
}

// Blanks out comments, keeping line breaks so that line numbers stay true.
std::string StripComments(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != '/' || out[i + 1] != '*') continue;
    size_t end = out.find("*/", i + 2);
    end = end == std::string::npos ? out.size() : end + 2;
    for (size_t j = i; j < end; ++j)
      if (out[j] != '\n') out[j] = ' ';
    i = end - 1;
  }
  return out;
}

int LineAt(std::string_view text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Reads an optional type or '*', then marked words: "Button.big:hover" gives type Button, class
// big and the hover bit. A '*' leaves the type empty, which Matches takes as any type.
std::optional<SimpleSelector> ParseCompound(std::string_view text) {
  static const std::map<std::string_view, uint8_t> pseudo = {
      {"hover", kPseudoHover}, {"active", kPseudoActive}, {"disabled", kPseudoDisabled}};
  SimpleSelector s;
  size_t i = 0;
  auto ident = [&] {
    size_t start = i;
    while (i < text.size() && IsIdentChar(text[i])) ++i;
    return std::string(text.substr(start, i - start));
  };
  if (i < text.size() && text[i] == '*') {
    ++i;
  } else if (i < text.size() && IsIdentChar(text[i])) {
    s.type = ident();
  }
  while (i < text.size()) {
    const char c = text[i++];
    std::string word = ident();
    // A marker must have a word after it, so "Button." is refused.
    if (word.empty()) return std::nullopt;
    if (c == '#') {
      s.name = word;
    } else if (c == '.') {
      s.classes.push_back(word);
    } else if (c == ':' && pseudo.contains(word)) {
      s.pseudo |= pseudo.at(word);
    } else if (c == ':' && word == "root") {
      s.type = ":root";
    } else {
      return std::nullopt;
    }
  }
  return s;
}

// "Button.big:hover" scores 1 + 100 + 100 = 201. :root is stored as a type but counts 100, like a
// pseudo-class.
int SpecificityOf(const SimpleSelector& s) {
  int pseudoCount = 0;
  // Each step clears the lowest set bit, so the loop runs once per pseudo-class.
  for (uint8_t bits = s.pseudo; bits; bits &= static_cast<uint8_t>(bits - 1)) ++pseudoCount;
  const bool root = s.type == ":root";
  return (s.name.empty() ? 0 : 10000) + 100 * (static_cast<int>(s.classes.size()) + pseudoCount + (root ? 1 : 0)) +
         (s.type.empty() || root ? 0 : 1);
}

// "#Title > Label:hover" gives two parts, childCombinator {true} and specificity 10000 + 101 =
// 10101. childCombinator stays one shorter than parts, because a join is stored from the second
// compound on.
std::optional<Selector> ParseSelector(std::string_view text) {
  Selector sel;
  bool child = false;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '>') {
      if (sel.parts.empty()) return std::nullopt;
      child = true;
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') ++i;
    if (i == start) break;
    auto compound = ParseCompound(text.substr(start, i - start));
    if (!compound) return std::nullopt;
    if (!sel.parts.empty()) sel.childCombinator.push_back(child);
    child = false;
    sel.specificity += SpecificityOf(*compound);
    sel.parts.push_back(std::move(*compound));
  }
  // Refuses blank text and a '>' with nothing after it.
  if (sel.parts.empty() || child) return std::nullopt;
  return sel;
}

// Replaces var(--name) with the variable's text; unknown variables stay and fail the value's parse.
std::string Substitute(std::string_view value, const std::map<std::string, std::string, std::less<>>& vars) {
  std::string out;
  size_t i = 0;
  while (i < value.size()) {
    size_t at = value.find("var(", i);
    size_t close = at == std::string_view::npos ? at : value.find(')', at);
    if (close == std::string_view::npos) break;
    out.append(value.substr(i, at - i));
    // Variable names are stored with their leading dashes, and the trim lets "var( --green )" find
    // "--green". The inserted text is not scanned again.
    auto it = vars.find(Trim(value.substr(at + 4, close - at - 4)));
    out.append(it == vars.end() ? std::string(value.substr(at, close + 1 - at)) : it->second);
    i = close + 1;
  }
  out.append(value.substr(std::min(i, value.size())));
  return out;
}

bool MatchFrom(const Selector& sel, int part, const UiElement& element) {
  if (!sel.parts[static_cast<size_t>(part)].Matches(element)) return false;
  if (part == 0) return true;
  const bool child = sel.childCombinator[static_cast<size_t>(part - 1)];
  for (const UiElement* a = element.parent(); a; a = a->parent()) {
    if (MatchFrom(sel, part - 1, *a)) return true;
    if (child) return false;
  }
  return false;
}

// Reads rules one by one; variables apply from their definition on.
class SheetParser {
 public:
  SheetParser(std::string_view input, std::string source) : text_(StripComments(input)), source_(std::move(source)) {}

  std::vector<StyleRule> Rules() {
    std::vector<StyleRule> rules;
    size_t i = 0;
    while ((i = text_.find_first_not_of(" \t\r\n", i)) != std::string::npos) {
      if (text_[i] == '}') Fail(i, "unexpected '}'");
      const size_t open = text_.find('{', i);
      if (open == std::string::npos) Fail(i, "expected '{'");
      const size_t close = text_.find('}', open);
      // Blocks do not nest: a second '{' before the '}' means that this block was never closed.
      // With no further '{' the search gives npos, which is not below close.
      if (close == std::string::npos || text_.find('{', open + 1) < close) Fail(open, "missing '}'");
      const std::string_view head = std::string_view(text_).substr(i, open - i);
      if (head.find('}') != std::string_view::npos) Fail(i, "unexpected '}'");
      StyleRule rule;
      rule.line = LineOf(Trim(head).empty() ? std::string_view(text_).substr(i) : Trim(head));
      ParseSelectors(head, rule);
      ParseBody(std::string_view(text_).substr(open + 1, close - open - 1), rule);
      rules.push_back(std::move(rule));
      i = close + 1;
    }
    return rules;
  }

 private:
  void ParseSelectors(std::string_view head, StyleRule& rule) const {
    size_t from = 0;
    // The <= lets an empty last piece through, so that "a," and an empty head reach ParseSelector
    // and fail there instead of passing unnoticed.
    while (from <= head.size()) {
      const size_t to = std::min(head.find(',', from), head.size());
      const std::string_view one = Trim(head.substr(from, to - from));
      auto sel = ParseSelector(one);
      if (!sel) Fail(rule.line, "bad selector '" + std::string(one) + "'");
      rule.selectors.push_back(std::move(*sel));
      from = to + 1;
    }
  }

  void ParseBody(std::string_view body, StyleRule& rule) {
    while (!body.empty()) {
      // Clamping to the size lets the last declaration go without a ';'.
      const size_t end = std::min(body.find(';'), body.size());
      const std::string_view item = Trim(body.substr(0, end));
      body = end < body.size() ? body.substr(end + 1) : std::string_view{};
      if (!item.empty()) ParseItem(item, rule);
    }
  }

  void ParseItem(std::string_view item, StyleRule& rule) {
    const int line = LineOf(item);
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) Fail(line, "missing ':' in '" + std::string(item) + "'");
    const std::string_view property = Trim(item.substr(0, colon));
    // Replaced before the value is stored, so a variable keeps what it was built from: after "--a:
    // 1px; --b: var(--a); --a: 2px", --b is still 1px.
    const std::string value = Substitute(Trim(item.substr(colon + 1)), vars_);
    if (property.starts_with("--")) {
      // One map serves the whole sheet whatever the rule's selector, and a later definition
      // replaces the value for the items after it.
      vars_[std::string(property)] = value;
      return;
    }
    std::string error;
    if (auto decl = ParseDeclaration(property, value, &error)) {
      rule.declarations.push_back(std::move(*decl));
    } else {
      LogWarning("{}:{}: {}", source_, line, error);  // one bad value should not cost the whole screen
    }
  }

  // The line of a view into text_.
  int LineOf(std::string_view within) const { return LineAt(text_, static_cast<size_t>(within.data() - text_.data())); }
  // The argument's type picks the overload: size_t is an offset into text_, int a finished line
  // number.
  [[noreturn]] void Fail(size_t offset, const std::string& why) const { Fail(LineAt(text_, offset), why); }
  [[noreturn]] void Fail(int line, const std::string& why) const { ps::Fail(source_, line, why); }

  std::string text_;
  std::string source_;
  std::map<std::string, std::string, std::less<>> vars_;
};

}  // namespace

bool SimpleSelector::Matches(const UiElement& element) const {
  if (type == ":root") {
    if (element.parent()) return false;
  } else if (!type.empty() && type != element.typeName()) {
    return false;
  }
  if (!name.empty() && name != element.name()) return false;
  // All the wanted bits must be set; extra states on the element do not matter.
  if ((element.pseudoState() & pseudo) != pseudo) return false;
  for (const auto& c : classes)
    if (!element.HasClass(c)) return false;
  return true;
}

bool Selector::Matches(const UiElement& element) const {
  return MatchFrom(*this, static_cast<int>(parts.size()) - 1, element);
}

int MatchSpecificity(const StyleRule& rule, const UiElement& element) {
  // Below zero, because a matching "*" has specificity 0 and must differ from no match.
  int best = -1;
  for (const auto& s : rule.selectors)
    if (s.specificity > best && s.Matches(element)) best = s.specificity;
  return best;
}

std::shared_ptr<StyleSheet> StyleSheet::Parse(std::string_view input, std::string source) {
  auto sheet = std::make_shared<StyleSheet>();
  // The parser gets a copy of source, so this must come before the move below.
  sheet->rules_ = SheetParser(input, source).Rules();
  sheet->source_ = std::move(source);
  return sheet;
}

std::shared_ptr<StyleSheet> StyleSheet::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UiLoadError(path + ": cannot open the style sheet");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), path);
}

}  // namespace ps
