/*
 * Lays out small UI trees in a 360 by 640 document and compares the resulting rects with ones
 * worked out by hand. A table covers the flexbox rules one container at a time; the separate tests
 * after it cover geometry events, repeated sets, kept subtrees, text sizes, scrolling and
 * transforms. The tests build their elements under the document's root, style them, call Update
 * and only then read layout(), whose rects are relative to the parent element.
 */
#include "engine/ui/flex_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_document.h"

namespace ps {

// Lets failures print rects readably.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

// One row of the table: a container style, the styles of its children and the rects they should
// get. expected needs one rect for each child, as the test indexes it by child without a check.
struct LayoutCase {
  const char* name;
  const char* container;
  std::vector<const char*> children;
  std::vector<Rect> expected;            // children, relative to the container
  Rect expectedContainer{0, 0, -1, -1};  // checked when width >= 0
};

// GoogleTest finds this by argument type and shows the case name instead of the raw bytes of the
// struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FlexLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FlexLayoutTable, PlacesChildren) {
  const LayoutCase& c = GetParam();
  UiDocument doc("doc");
  UiElement& container = doc.root().Add<VisualElement>();
  // Style errors gather in one list that is checked before the layout, so a mistyped style fails
  // as such and not as a wrong rect.
  std::vector<std::string> errors;
  container.SetInlineStyle(c.container, &errors);
  std::vector<UiElement*> kids;
  for (const char* style : c.children) {
    kids.push_back(&container.Add<VisualElement>());
    kids.back()->SetInlineStyle(style, &errors);
  }
  ASSERT_TRUE(errors.empty()) << errors.front();
  doc.Update({360, 640});
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->layout(), c.expected[i]) << "child " << i;
  if (c.expectedContainer.width >= 0) EXPECT_EQ(container.layout(), c.expectedContainer);
}

constexpr const char* kRow = "width: 300px; height: 100px; flex-direction: row;";

// Widths and heights include padding and border here. Shrinking is weighted by factor times basis:
// two 200px children in 300px are 100px too wide, and weights of 200 and 600 take 25 and 75,
// leaving 175 and 125. A child stopped by a limit hands the rest on: two 80px children in 100px
// would get 50 each, but min-height holds the first at 70, so the second gets 30. Absolute
// children are placed from inside the border: bottom 10px puts a 20px box at 100 - 2 - 10 - 20 =
// 68.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexLayoutTable,
    ::testing::Values(
        LayoutCase{"RowOfFixedSizes",
                   kRow,
                   {"width: 50px; height: 20px", "width: 50px; height: 20px"},
                   {{0, 0, 50, 20}, {50, 0, 50, 20}}},
        LayoutCase{"ColumnStretchesAcross",
                   "width: 300px; height: 100px",
                   {"height: 30px", "height: 30px"},
                   {{0, 0, 300, 30}, {0, 30, 300, 30}}},
        LayoutCase{"GrowSharesFreeSpace",
                   kRow,
                   {"flex-grow: 1; flex-basis: 0", "flex-grow: 3; flex-basis: 0"},
                   {{0, 0, 75, 100}, {75, 0, 225, 100}}},
        LayoutCase{"GrowFactorsBelowOneLeaveSpace", kRow, {"flex-grow: 0.5; flex-basis: 0"}, {{0, 0, 150, 100}}},
        LayoutCase{"ShrinkWeightedByBasis",
                   kRow,
                   {"width: 200px; flex-shrink: 1", "width: 200px; flex-shrink: 3"},
                   {{0, 0, 175, 100}, {175, 0, 125, 100}}},
        LayoutCase{"ShrinkZeroKeepsSize",
                   kRow,
                   {"width: 200px; flex-shrink: 0", "width: 200px"},
                   {{0, 0, 200, 100}, {200, 0, 100, 100}}},
        LayoutCase{"JustifyCenter",
                   "width: 300px; height: 100px; flex-direction: row; justify-content: center",
                   {"width: 50px", "width: 50px"},
                   {{100, 0, 50, 100}, {150, 0, 50, 100}}},
        LayoutCase{"JustifyFlexEnd",
                   "width: 300px; height: 100px; flex-direction: row; justify-content: flex-end",
                   {"width: 50px"},
                   {{250, 0, 50, 100}}},
        LayoutCase{"JustifySpaceBetween",
                   "width: 300px; height: 100px; flex-direction: row; justify-content: space-between",
                   {"width: 50px", "width: 50px", "width: 50px"},
                   {{0, 0, 50, 100}, {125, 0, 50, 100}, {250, 0, 50, 100}}},
        LayoutCase{"JustifySpaceAround",
                   "width: 300px; height: 100px; flex-direction: row; justify-content: space-around",
                   {"width: 50px", "width: 50px"},
                   {{50, 0, 50, 100}, {200, 0, 50, 100}}},
        LayoutCase{"AlignItemsCenter",
                   "width: 300px; height: 100px; flex-direction: row; align-items: center",
                   {"width: 50px; height: 20px"},
                   {{0, 40, 50, 20}}},
        LayoutCase{"AlignSelfOverridesItems",
                   "width: 300px; height: 100px; flex-direction: row; align-items: flex-start",
                   {"width: 50px; height: 20px; align-self: flex-end", "width: 50px"},
                   {{0, 80, 50, 20}, {50, 0, 50, 0}}},
        LayoutCase{"RowReverse",
                   "width: 300px; height: 100px; flex-direction: row-reverse",
                   {"width: 50px; margin-right: 10px", "width: 50px"},
                   {{240, 0, 50, 100}, {190, 0, 50, 100}}},
        LayoutCase{"ColumnReverse",
                   "width: 300px; height: 100px; flex-direction: column-reverse",
                   {"height: 30px", "height: 30px"},
                   {{0, 70, 300, 30}, {0, 40, 300, 30}}},
        LayoutCase{"AbsoluteFromEdges",
                   "width: 300px; height: 100px; padding: 5px; border-width: 2px",
                   {"position: absolute; left: 10px; bottom: 10px; width: 20px; height: 20px",
                    "position: absolute; left: 0; right: 0; top: 0; bottom: 50%", "height: 10px"},
                   {{12, 68, 20, 20}, {2, 2, 296, 48}, {7, 7, 286, 10}}},
        LayoutCase{"PercentOfParentContent",
                   "width: 300px; height: 100px; padding: 10px",
                   {"width: 50%; height: 25%"},
                   {{10, 10, 140, 20}}},
        LayoutCase{"MarginsAndPadding",
                   "width: 300px; height: 100px; padding: 10px 20px",
                   {"margin: 5px; height: 20px", "margin-top: 4px; height: 10px"},
                   {{25, 15, 250, 20}, {20, 44, 260, 10}}},
        LayoutCase{"RelativeOffsetLeavesSiblings",
                   kRow,
                   {"width: 50px; left: 5px; top: -3px", "width: 50px"},
                   {{5, -3, 50, 100}, {50, 0, 50, 100}}},
        LayoutCase{"WrapStartsNewLines",
                   "width: 300px; height: 100px; flex-direction: row; flex-wrap: wrap; align-items: flex-start",
                   {"width: 100px; height: 20px", "width: 100px; height: 20px", "width: 100px; height: 30px",
                    "width: 100px; height: 20px"},
                   {{0, 0, 100, 20}, {100, 0, 100, 20}, {200, 0, 100, 30}, {0, 30, 100, 20}}},
        LayoutCase{"WrapWithAlignContentCenter",
                   "width: 300px; height: 100px; flex-direction: row; flex-wrap: wrap; align-content: center",
                   {"width: 200px; height: 20px", "width: 200px; height: 20px"},
                   {{0, 30, 200, 20}, {0, 50, 200, 20}}},
        LayoutCase{"MaxWidthFreezesAndRedistributes",
                   kRow,
                   {"flex-grow: 1; max-width: 50px", "flex-grow: 1"},
                   {{0, 0, 50, 100}, {50, 0, 250, 100}}},
        LayoutCase{"MinHeightWinsOverShrink",
                   "width: 300px; height: 100px",
                   {"height: 80px; min-height: 70px", "height: 80px"},
                   {{0, 0, 300, 70}, {0, 70, 300, 30}}},
        LayoutCase{"DisplayNoneTakesNoSpace",
                   kRow,
                   {"width: 50px; display: none", "width: 50px"},
                   {{0, 0, 0, 0}, {0, 0, 50, 100}}},
        LayoutCase{"AutoHeightWrapsContent",
                   "width: 300px; padding: 4px; border-width: 1px",
                   {"height: 30px", "height: 20px; margin-bottom: 5px"},
                   {{5, 5, 290, 30}, {5, 35, 290, 20}},
                   Rect{0, 0, 300, 65}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(FlexLayout, GeometryEventsFireOnceWhenTheRectChanges) {
  UiDocument doc("doc");
  UiElement& box = doc.root().Add<VisualElement>();
  box.SetInlineStyle("width: 100px; height: 50px");
  std::vector<GeometryChange> seen;
  box.OnGeometryChanged([&](const GeometryChange& g) { seen.push_back(g); });
  doc.Update({360, 640});
  // Same size and styles, so the rect stays the same and no second event may come.
  doc.Update({360, 640});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].newRect, (Rect{0, 0, 100, 50}));
  // 50% of the root's 360px is 180, so the width changes from 100 and a second event is due.
  box.SetWidth(Length::Percent(50));
  doc.Update({360, 640});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].oldRect.width, 100);
  EXPECT_EQ(seen[1].newRect.width, 180);
}

// Game code sets shown, opacity and places every frame: a set to what an element already has leaves its
// document as laid out, any other value, or a property set by hand in between, lays it out again.
TEST(FlexLayout, ARepeatedSetLeavesTheDocumentAsLaidOut) {
  UiDocument doc("doc");
  UiElement& box = doc.root().Add<VisualElement>();
  box.SetInlineStyle("width: 100px; height: 50px");
  // The first layout is done here, so that the first step's result comes from its own set and not
  // from the new document.
  doc.Update({360, 640});
  struct Step {
    const char* what;
    std::function<void()> set;
    bool laidOut;
  };
  // The steps run in order on one box, and the expected results depend on values that earlier
  // steps left behind, so reordering them changes the outcomes.
  const Step steps[] = {
      {"hidden", [&] { box.SetDisplayed(false); }, true},
      {"hidden again", [&] { box.SetDisplayed(false); }, false},
      {"shown", [&] { box.SetDisplayed(true); }, true},
      {"half seen", [&] { box.SetOpacity(0.5f); }, true},
      {"half seen again", [&] { box.SetOpacity(0.5f); }, false},
      {"opacity set by hand", [&] { box.SetStyleProperty("opacity", [](Style& st) { st.opacity = 0.25f; }); }, true},
      {"half seen after that", [&] { box.SetOpacity(0.5f); }, true},
      {"placed",
       [&] {
         box.SetLeft(Length::Px(12));
         box.SetTop(Length::Px(30));
       },
       true},
      {"placed there again",
       [&] {
         box.SetLeft(Length::Px(12));
         box.SetTop(Length::Px(30));
       },
       false},
      {"the same number in percent", [&] { box.SetLeft(Length::Percent(12)); }, true},
      {"shifted and grown",
       [&] {
         box.SetTranslate(Length::Px(0), Length::Px(4));
         box.SetScale(Vec2{2});
       },
       true},
      {"shifted and grown again",
       [&] {
         box.SetTranslate(Length::Px(0), Length::Px(4));
         box.SetScale(Vec2{2});
       },
       false},
  };
  for (const Step& step : steps) {
    step.set();
    EXPECT_EQ(doc.Update({360, 640}), step.laidOut) << step.what;
  }
  // 12% of 360 is 43.2. The later translate and scale leave layout() alone, as they act on the
  // bounds and not on the placed rect.
  EXPECT_FLOAT_EQ(box.layout().x, 360 * 0.12f);  // what was set last is what is laid out
}

TEST(FlexLayout, LabelsWrapToTheirWidthAndSizeTheirParent) {
  UiDocument doc("doc");
  UiElement& row = doc.root().Add<VisualElement>();
  row.SetInlineStyle("flex-direction: row; width: 200px; align-items: flex-start");
  Label& longText = row.Add<Label>("Serve fresh burgers and watch the money roll in");
  longText.SetInlineStyle("width: 120px; font-size: 20px");
  Label& shortText = row.Add<Label>("Hi");
  shortText.SetInlineStyle("font-size: 20px; white-space: nowrap");
  doc.Update({360, 640});
  // LayoutAt gives the text's size for a wrap width, here the label's own 120px, so the expected
  // heights need no fixed font metrics.
  const TextLayout& laid = longText.LayoutAt(120);
  EXPECT_GE(laid.lines, 3);
  EXPECT_FLOAT_EQ(longText.layout().height, laid.size.y);
  EXPECT_FLOAT_EQ(row.layout().height, laid.size.y);  // the row grows to its tallest child
  EXPECT_FLOAT_EQ(shortText.layout().x, 120);
  // -1 stands for no wrap width, so this is the natural width of the short text.
  EXPECT_FLOAT_EQ(shortText.layout().width, shortText.LayoutAt(-1).size.x);
  EXPECT_FLOAT_EQ(shortText.layout().height, laid.lineHeight);
}

// A list without a height of its own: as tall as its rows while they fit under its max-height, then capped
// there and scrollable; a set height wins over the rows.
TEST(FlexLayout, AScrollViewFitsItsContentUpToItsMaxHeight) {
  // Rows are 40px high: 3 make 120 and fit below 200, while 8 make 320, are capped at 200 and
  // leave 120 to scroll. With a set height of 90, 3 rows leave 30.
  struct Case {
    const char* style;
    int rows;
    float height, maxScroll;
  };
  for (const Case& c : {Case{"max-height: 200px", 3, 120, 0}, Case{"max-height: 200px", 8, 200, 120},
                        Case{"height: 90px", 3, 90, 30}, Case{"", 2, 80, 0}}) {
    SCOPED_TRACE(std::string(c.style) + ", rows: " + std::to_string(c.rows));
    UiDocument doc("doc");
    UiElement& card = doc.root().Add<VisualElement>();
    card.SetInlineStyle("width: 300px; padding: 10px");
    auto& list = card.Add<ScrollView>();
    list.SetInlineStyle(c.style);
    for (int i = 0; i < c.rows; ++i) list.Add<VisualElement>().SetInlineStyle("height: 40px");
    UiElement& below = card.Add<VisualElement>();
    below.SetInlineStyle("height: 20px");
    doc.Update({360, 640});
    EXPECT_FLOAT_EQ(list.layout().height, c.height);
    EXPECT_FLOAT_EQ(list.maxScroll(), c.maxScroll);
    // The 10 is the card's top padding. A list that took up its full content height would push
    // this element too far down.
    EXPECT_FLOAT_EQ(below.layout().y, 10 + c.height) << "what follows the list comes right after it";
  }
}

TEST(FlexLayout, PercentPaddingRefersToTheParentsContentWidth) {
  UiDocument doc("doc");
  UiElement& outer = doc.root().Add<VisualElement>();
  outer.SetInlineStyle("width: 300px; padding: 10px");
  UiElement& inner = outer.Add<VisualElement>();
  // Percent padding uses the parent's content width for all four sides, so 300 - 2 * 10 = 280
  // gives 28 at the top and bottom too. The height is then 28 + 10 + 28 = 66, and the leaf's width
  // 280 - 56 = 224.
  inner.SetInlineStyle("padding: 10%");
  UiElement& leaf = inner.Add<VisualElement>();
  leaf.SetInlineStyle("height: 10px");
  doc.Update({360, 640});
  EXPECT_EQ(inner.layout(), (Rect{10, 10, 280, 66}));  // 10% of 280 on each side
  EXPECT_EQ(leaf.layout(), (Rect{28, 28, 224, 10}));
  // contentRect is in the element's own coordinates, so it matches the leaf, which fills it.
  EXPECT_EQ(inner.contentRect(), (Rect{28, 28, 224, 10}));
}

// The layout keeps what it measured and arranged in a subtree until something in it changes: a moved card
// keeps its inside, while a change deep in one card, or a parent's width that its percent padding follows,
// is laid out again and moves what comes after it.
TEST(FlexLayout, KeptSubtreesFollowTheChangesBelowAndAbove) {
  UiDocument doc("doc");
  UiElement& column = doc.root().Add<VisualElement>();
  // flex-start lets the first card take its width from its text, so its size depends on what lies
  // below it.
  column.SetInlineStyle("width: 300px; align-items: flex-start");
  UiElement& first = column.Add<VisualElement>();
  first.SetInlineStyle("padding: 5px");
  Label& text = first.Add<VisualElement>().Add<Label>("Hi");
  text.SetInlineStyle("font-size: 20px; white-space: nowrap");
  UiElement& second = column.Add<VisualElement>();
  // A fixed size with a percent padding: when the column's width changes, only the inside of this
  // card does.
  second.SetInlineStyle("width: 100px; height: 80px; padding: 10%");
  UiElement& leaf = second.Add<VisualElement>();
  leaf.SetInlineStyle("height: 10px");
  doc.Update({360, 640});
  const float lineHeight = text.LayoutAt(-1).size.y;
  // The first card is one line of text plus 5px of padding above and below.
  ASSERT_FLOAT_EQ(second.layout().y, lineHeight + 10);
  // 10% of 300 is 30 on each side, which leaves 100 - 60 = 40 for the leaf.
  ASSERT_EQ(leaf.layout(), (Rect{30, 30, 40, 10}));

  first.SetLeft(Length::Px(40));  // moved, the same inside
  doc.Update({360, 640});
  EXPECT_FLOAT_EQ(first.layout().x, 40);
  // The label's rect is relative to its own parent, so moving the card must not change it.
  EXPECT_EQ(text.layout(), (Rect{0, 0, text.LayoutAt(-1).size.x, lineHeight}));

  text.SetText("Hi\nthere");  // two lines, two levels down
  doc.Update({360, 640});
  EXPECT_FLOAT_EQ(text.layout().height, text.LayoutAt(-1).size.y);
  EXPECT_GT(text.layout().height, lineHeight);
  // The label's new height has to pass through the plain element between them up to the card, and
  // from there move the second card.
  EXPECT_FLOAT_EQ(first.layout().height, text.layout().height + 10);
  EXPECT_FLOAT_EQ(second.layout().y, first.layout().height);

  column.SetWidth(Length::Px(200));  // the second card keeps its size; its padding is 10% of 200 now
  doc.Update({360, 640});
  // The card's own size gives no sign of a change, so its kept inside must also depend on the
  // parent's width. At 200px the padding is 20 and the leaf gets 100 - 40 = 60.
  EXPECT_EQ(second.layout().size(), Vec2(100, 80));
  EXPECT_EQ(leaf.layout(), (Rect{20, 20, 60, 10}));
}

TEST(FlexLayout, SqueezedRowsKeepTheirTextWhole) {
  UiDocument doc("doc");
  UiElement& row = doc.root().Add<VisualElement>();
  // Too narrow for the children, so shrinking has to stop at the text of the labels and take the
  // rest from the spacer.
  row.SetInlineStyle("flex-direction: row; width: 100px; height: 30px");
  Label& price = row.Add<Label>("$1,250,000");
  price.SetInlineStyle("font-size: 20px; white-space: nowrap");
  Label& words = row.Add<Label>("Buy burgers");
  words.SetInlineStyle("font-size: 20px");
  UiElement& spacer = row.Add<VisualElement>();
  spacer.SetInlineStyle("width: 80px");
  doc.Update({360, 640});
  EXPECT_FLOAT_EQ(price.layout().width, price.LayoutAt(-1).size.x);  // not a pixel less than its text
  // A wrap width of 0 breaks the text wherever it may, so the widest line left is a single word.
  EXPECT_FLOAT_EQ(words.layout().width, words.LayoutAt(0).size.x);   // its longest word
  EXPECT_GE(words.layout().x, price.layout().xMax());
  EXPECT_LT(spacer.layout().width, 80);  // the box without text gave way

  // A label that may cut its text gives way instead, and its text fits what is left.
  words.SetInlineStyle("white-space: nowrap; text-overflow: ellipsis");
  price.SetDisplayed(false);
  // With the price hidden and the spacer held at 80px, 20px of the row are left for the words.
  spacer.SetStyleProperty("flex-shrink", "0");
  doc.Update({360, 640});
  EXPECT_FLOAT_EQ(spacer.layout().width, 80);
  EXPECT_FLOAT_EQ(words.layout().width, 20);
  EXPECT_LE(words.LayoutAt(words.contentRect().width).size.x, 20);
}

TEST(FlexLayout, TransformsMoveTheBoundsButNotTheLayout) {
  UiDocument doc("doc");
  UiElement& box = doc.root().Add<VisualElement>();
  box.SetInlineStyle("position: absolute; left: 100px; top: 100px; width: 40px; height: 20px");
  // The percentage refers to the box's own width, so 50% of 40 is 20.
  box.SetTranslate(Length::Percent(50), Length::Px(10));
  box.SetScale({2, 2});
  doc.Update({360, 640});
  EXPECT_EQ(box.layout(), (Rect{100, 100, 40, 20}));
  // Scaled 2x about its centre (120, 110), then moved by (20, 10).
  const Rect b = box.worldBound();
  // Scaling 40 by 20 to 80 by 40 about the centre puts the corner at (80, 90), and the move brings
  // it to (100, 100).
  EXPECT_FLOAT_EQ(b.x, 100);
  EXPECT_FLOAT_EQ(b.y, 100);
  EXPECT_FLOAT_EQ(b.width, 80);
  EXPECT_FLOAT_EQ(b.height, 40);
  box.SetScale({1, 1});
  box.SetTranslate(Length::Px(0), Length::Px(0));
  box.SetRotate(90);
  doc.Update({360, 640});
  const Rect r = box.worldBound();
  // A quarter turn about (120, 110) swaps the sides: 20 wide from x = 110, and 40 high. Sine and
  // cosine round, hence the tolerance.
  EXPECT_NEAR(r.x, 110, 1e-3);
  EXPECT_NEAR(r.width, 20, 1e-3);
  EXPECT_NEAR(r.height, 40, 1e-3);
}

}  // namespace
}  // namespace ps
