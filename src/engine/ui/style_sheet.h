#pragma once
// A style sheet (.pss): rules of selectors and declarations in a small CSS-like text.
//
//   :root { --green: #5BC236; }            variables: var(--green) after the definition, anywhere in the sheet
//   Button.big, #Title > Label:hover { background-color: var(--green); border-radius: 12px; }
//
// Selectors: a type name (the exact registered name), *, :root, #name, .class, :hover, :active, :disabled,
// joined by descendant (space) or child (>) combinators, in comma lists. The cascade is CSS's: higher
// specificity wins, then the later rule; inline styles win over every rule.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/style.h"

namespace ps {

class UiElement;

struct SimpleSelector {
  std::string type;  // empty or "*": any
  std::string name;  // #name; empty: any
  std::vector<std::string> classes;
  uint8_t pseudo = 0;  // PseudoState bits that must all be set
  bool Matches(const UiElement& element) const;
};

struct Selector {
  // Compounds from the left; combinators[i] joins parts[i] and parts[i + 1] (true: child, false: descendant).
  std::vector<SimpleSelector> parts;
  std::vector<bool> childCombinator;
  int specificity = 0;  // ids * 10000 + (classes + pseudo-classes) * 100 + types
  bool Matches(const UiElement& element) const;
};

struct StyleRule {
  std::vector<Selector> selectors;
  std::vector<StyleDeclaration> declarations;
  int line = 0;  // in the source, for messages
};

class StyleSheet {
 public:
  // Throws UiLoadError "source:line: reason" on a syntax error; a bad declaration is logged and skipped.
  static std::shared_ptr<StyleSheet> Parse(std::string_view text, std::string source);
  static std::shared_ptr<StyleSheet> LoadFile(const std::string& path);

  const std::vector<StyleRule>& rules() const { return rules_; }
  const std::string& source() const { return source_; }

 private:
  std::vector<StyleRule> rules_;
  std::string source_;
};

// The highest specificity among a rule's selectors that match, or -1.
int MatchSpecificity(const StyleRule& rule, const UiElement& element);

}  // namespace ps
