/*
 * Parses small style sheets, attaches them to a document's root and checks the style that Update
 * resolves for an element. The fixture tests go from selector matching and priority, through
 * states, variables and inheritance, to changes after which only part of a style needs resolving
 * again. They change an element, run Update through Resolve or directly, and then read
 * resolvedStyle(). The last two tests call the parser alone and check which mistakes throw and
 * which only warn.
 */
#include "engine/ui/style_sheet.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document.h"

namespace ps {
namespace {

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }

class StyleSheetTest : public ::testing::Test {
 protected:
  void Use(const char* text) { doc.root().AddStyleSheet(StyleSheet::Parse(text, "test.pss")); }
  // Updates the document first, so changes made to the element since the last call are taken in.
  // The result is a reference, so a later update may change what it shows.
  const Style& Resolve(UiElement& e) {
    doc.Update({360, 640});
    return e.resolvedStyle();
  }
  UiDocument doc{"doc"};
};

TEST_F(StyleSheetTest, SpecificityBeatsOrderAndOrderBreaksTies) {
  Use(R"(
    #Buy { background-color: #FF0000; }
    .big.green { background-color: #00FF00; }
    Button.green { color: #0000FF; }
    .green { color: #00FF00; background-color: #111111; }
    Button { font-size: 10px; }
    Button { font-size: 12px; }
  )");
  Button& b = doc.root().Add<Button>();
  b.SetName("Buy");
  b.AddClass("big");
  b.AddClass("green");
  const Style& s = Resolve(b);
  EXPECT_EQ(s.backgroundColor, Hex(0xFF0000));  // the id outweighs two classes
  EXPECT_EQ(s.color, Hex(0x0000FF));            // type and class outweigh a class declared later
  EXPECT_EQ(s.fontSize, 12);                    // equal selectors: the later one
  // Without the id match, .big.green is next: its two classes beat the single class of .green,
  // though that rule comes later.
  b.SetName("Other");
  EXPECT_EQ(Resolve(b).backgroundColor, Hex(0x00FF00));
}

TEST_F(StyleSheetTest, DescendantChildAndCommaSelectors) {
  Use(R"(
    .panel Label { font-size: 20px; }
    .panel > Label { color: #FF0000; }
    .a, .b { opacity: 0.5; }
  )");
  UiElement& panel = doc.root().Add<VisualElement>();
  panel.AddClass("panel");
  Label& direct = panel.Add<Label>();
  Label& nested = panel.Add<VisualElement>().Add<Label>();
  UiElement& b = doc.root().Add<VisualElement>();
  b.AddClass("b");
  doc.Update({360, 640});
  EXPECT_EQ(direct.resolvedStyle().fontSize, 20);
  EXPECT_EQ(nested.resolvedStyle().fontSize, 20);
  EXPECT_EQ(direct.resolvedStyle().color, Hex(0xFF0000));
  // The child selector does not match here, and the panel sets no colour to inherit, so the
  // default white stays.
  EXPECT_EQ(nested.resolvedStyle().color, Color(1, 1, 1, 1));
  EXPECT_EQ(b.resolvedStyle().opacity, 0.5f);
  EXPECT_EQ(panel.resolvedStyle().opacity, 1.0f);
}

TEST_F(StyleSheetTest, PseudoClassesFollowTheElementState) {
  Use(R"(
    Button { background-color: #000000; }
    Button:hover { background-color: #111111; }
    Button:active { background-color: #222222; }
    Button:hover:active { border-width: 3px; }
    Button:disabled { opacity: 0.25; }
  )");
  UiElement& group = doc.root().Add<VisualElement>();
  Button& b = group.Add<Button>();
  EXPECT_EQ(Resolve(b).backgroundColor, Hex(0x000000));
  b.SetPseudo(kPseudoHover, true);
  EXPECT_EQ(Resolve(b).backgroundColor, Hex(0x111111));
  b.SetPseudo(kPseudoActive, true);
  // Both states match now with equal weight, so the later :active rule wins; the rule that names
  // both states adds the border.
  EXPECT_EQ(Resolve(b).backgroundColor, Hex(0x222222));
  EXPECT_EQ(b.resolvedStyle().border.left, 3);
  b.SetPseudo(kPseudoHover, false);
  // The border needs hover and active at once, so it goes as soon as hover ends.
  EXPECT_EQ(Resolve(b).border.left, 0);
  group.SetEnabled(false);  // disabling a parent disables the subtree
  EXPECT_EQ(Resolve(b).opacity, 0.25f);
}

TEST_F(StyleSheetTest, InlineStyleWinsAndTextPropertiesInherit) {
  Use(R"(
    :root { --accent: #5BC236; }
    .card { color: var(--accent); font-size: 30px; padding: 4px 8px; border-radius: 1px 2px 3px 4px; }
    .card Label { width: 50%; }
  )");
  UiElement& card = doc.root().Add<VisualElement>();
  card.AddClass("card");
  Label& label = card.Add<Label>();
  label.SetInlineStyle("font-size: 12px; box-shadow: 0 4px 10px rgba(0, 0, 0, 0.5)");
  doc.Update({360, 640});
  const Style& c = card.resolvedStyle();
  EXPECT_EQ(c.padding.top, Length::Px(4));
  // Of two padding values the first is for top and bottom, the second for left and right.
  EXPECT_EQ(c.padding.left, Length::Px(8));
  EXPECT_EQ(c.borderRadius, Vec4(1, 2, 3, 4));
  const Style& s = label.resolvedStyle();
  EXPECT_EQ(s.color, Hex(0x5BC236));  // inherited through the variable
  // The label's inline 12px wins over the 30px it would inherit from the card.
  EXPECT_EQ(s.fontSize, 12);
  EXPECT_EQ(s.width, Length::Percent(50));
  EXPECT_EQ(s.boxShadow.offset, Vec2(0, 4));
  EXPECT_EQ(s.boxShadow.blur, 10);
  EXPECT_FLOAT_EQ(s.boxShadow.color.a, 0.5f);
  EXPECT_FALSE(card.resolvedStyle().boxShadow.color.a > 0);  // box-shadow does not inherit
}

// A parent's inline style, set again frame after frame by the game, resolves only what it changes: what its
// children inherit reaches them at once, and what they do not inherit leaves their own styles as they were.
TEST_F(StyleSheetTest, AParentsInlineChangeReachesItsChildrenOnlyThroughWhatTheyInherit) {
  Use(".row Label { color: #112233; } .row { font-size: 20px; }");
  UiElement& row = doc.root().Add<VisualElement>();
  row.AddClass("row");
  Label& label = row.Add<Label>();
  // A value of its own, unlike the 0.25 the parent gets later, shows whether the parent's opacity
  // leaks in.
  label.SetInlineStyle("opacity: 0.5");
  doc.Update({360, 640});
  ASSERT_EQ(label.resolvedStyle().fontSize, 20);

  row.SetOpacity(0.25f);
  row.SetDisplayed(false);
  doc.Update({360, 640});
  EXPECT_FLOAT_EQ(row.resolvedStyle().opacity, 0.25f);
  EXPECT_EQ(row.resolvedStyle().display, Display::None);
  EXPECT_FLOAT_EQ(label.resolvedStyle().opacity, 0.5f);
  EXPECT_EQ(label.resolvedStyle().color, Hex(0x112233));  // its own rule, matched before, still applies

  row.SetStyleProperty("font-size", "14px");  // inherited: the child takes it
  row.SetDisplayed(true);
  doc.Update({360, 640});
  EXPECT_EQ(label.resolvedStyle().fontSize, 14);
  // With the inline value gone, .row supplies 20px again. Nothing changed on the label itself, so
  // the change must reach it through its parent.
  row.ClearStyleProperty("font-size");  // back to the sheet's value, in the child too
  doc.Update({360, 640});
  EXPECT_EQ(label.resolvedStyle().fontSize, 20);

  row.RemoveClass("row");  // the child's selector no longer matches: it is resolved again whatever it inherits
  doc.Update({360, 640});
  EXPECT_NE(label.resolvedStyle().color, Hex(0x112233));
}

// An element whose own inline style alone changed keeps the rules that matched it; a class or state changed
// with it, or in between, matches them again.
TEST_F(StyleSheetTest, AnInlineChangeKeepsTheMatchedRulesUntilTheClassesOrStateChange) {
  Use(".tag { color: #112233; font-size: 20px; } .tag.hot { color: #FF0000; } Label:hover { opacity: 0.5; }");
  Label& label = doc.root().Add<Label>();
  label.AddClass("tag");
  struct Step {
    const char* what;
    std::function<void()> change;
    uint32_t color;
    float opacity;
  };
  // Grows with each move, so each step has a real inline change to resolve. The lambda captures it
  // by reference, so the check below compares with the latest value.
  float left = 0;
  const auto move = [&] { label.SetLeft(Length::Px(++left)); };
  // The steps build on each other: a class or state set in one stays on the label for the steps
  // that follow until it is removed.
  const Step steps[] = {
      {"first resolve", move, 0x112233, 1},
      {"moved", move, 0x112233, 1},
      {"hot and moved", [&] { label.AddClass("hot"), move(); }, 0xFF0000, 1},
      {"moved again", move, 0xFF0000, 1},
      {"hovered and moved", [&] { label.SetPseudo(kPseudoHover, true), move(); }, 0xFF0000, 0.5f},
      {"moved again, hovered", move, 0xFF0000, 0.5f},
      {"cooled and moved", [&] { label.RemoveClass("hot"), move(); }, 0x112233, 0.5f},
  };
  for (const Step& step : steps) {
    step.change();
    const Style& s = Resolve(label);
    EXPECT_EQ(s.color, Hex(step.color)) << step.what;
    EXPECT_FLOAT_EQ(s.opacity, step.opacity) << step.what;
    EXPECT_EQ(s.fontSize, 20) << step.what;
    EXPECT_EQ(s.left, Length::Px(left)) << step.what;
  }
}

TEST(StyleSheetParse, SyntaxErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{".a { color: red; }\n\n.b { color: red;", "test.pss:3: missing '}'"},
                        Case{".a { color: red; }\n.b %x { color: red; }", "test.pss:2: bad selector"},
                        Case{"/* a\ncomment */\n.a { color }", "test.pss:3: missing ':'"},
                        Case{".a { color: red;\n.b { color: blue; }", "test.pss:1: missing '}'"},
                        Case{".a { color: red; }\n}", "test.pss:2: unexpected '}'"}}) {
    try {
      StyleSheet::Parse(c.text, "test.pss");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const UiLoadError& e) {
      // Position 0 means the message starts with the expected text; more may follow it.
      EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << e.what();
    }
  }
}

TEST(StyleSheetParse, BadDeclarationsAreSkippedWithAWarning) {
  // Clears what was counted before, so that the check sees only this sheet's warnings.
  Log::ResetCounts();
  auto sheet = StyleSheet::Parse(".a { colour: red; width: wide; height: 10px; }", "test.pss");
  // One for the unknown property colour, one for the width that cannot be read. The rule itself
  // stays, with height as its one declaration.
  EXPECT_EQ(Log::WarningCount(), 2);
  ASSERT_EQ(sheet->rules().size(), 1u);
  EXPECT_EQ(sheet->rules()[0].declarations.size(), 1u);
}

}  // namespace
}  // namespace ps
