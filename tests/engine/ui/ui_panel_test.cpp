/*
 * Drives a whole UiPanel through a world: picking, touches and mouse hover, scrolling, the life of
 * documents, scaling to the screen and repainting. Touch and pick positions are panel units with y
 * pointing down, and the 360x640 screen of the fixture makes a unit one pixel. Elements have no
 * place until the panel is laid out, so a Refresh or a world frame comes before the first touch or
 * pick. Destroying elements and closing documents take effect at the end of a frame, which is why
 * many checks come in pairs around one.
 */
#include "engine/ui/ui_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_painter.h"

namespace ps {
namespace {

// The environment variable wins over the path built in at compile time. The two literals are
// joined by the compiler, so PLATESTACK_SOURCE_DIR has to be a string literal itself.
std::string AssetDir() {
  const char* env = std::getenv("PLATESTACK_ASSETS");
  return env ? env : PLATESTACK_SOURCE_DIR "/assets";
}

class UiPanelTest : public ::testing::Test {
 protected:
  UiPanelTest() : world(Config()) { world.Get<Screen>().Resize(360, 640); }
  // Static, because it runs in the constructor's initialiser list, before the world it configures
  // exists.
  static WorldConfig Config() {
    WorldConfig c;
    c.assetDir = AssetDir();
    return c;
  }
  UiElement& Box(UiElement& parent, const char* name, const char* style) {
    UiElement& e = parent.Add<VisualElement>();
    e.SetName(name);
    e.SetInlineStyle(style);
    return e;
  }
  Button& MakeButton(UiElement& parent, const char* name, const char* style) {
    Button& b = parent.Add<Button>();
    b.SetName(name);
    b.SetInlineStyle(style);
    return b;
  }
  // Names of everything under a point, in the order Pick reports it, topmost first. An empty
  // result means that a touch there would meet no element.
  std::vector<std::string> PickNames(Vec2 p) {
    std::vector<UiElement*> hits;
    panel().Pick(p, hits);
    std::vector<std::string> names;
    for (UiElement* e : hits) names.push_back(e->name());
    return names;
  }
  UiPanel& panel() { return world.Get<UiPanel>(); }
  World world;
};

TEST_F(UiPanelTest, PicksTopmostFirstAndSkipsHiddenAndIgnored) {
  UiDocument& hud = panel().CreateDocument("hud", 0);
  UiElement& a = Box(hud.root(), "a", "position: absolute; left: 0; top: 0; width: 200px; height: 200px");
  Box(a, "a1", "position: absolute; left: 0; top: 0; width: 100px; height: 100px");
  Box(a, "a2", "position: absolute; left: 50px; top: 50px; width: 100px; height: 100px");
  UiElement& ignored = Box(a, "ignored", "position: absolute; left: 0; top: 0; width: 200px; height: 200px");
  // Takes only this element out of picking, not its children, so inIgnored can still be hit.
  ignored.pickingMode = PickingMode::Ignore;
  Box(ignored, "inIgnored", "width: 80px; height: 80px");
  Box(a, "hidden", "position: absolute; width: 200px; height: 200px; display: none");
  Box(a, "invisible", "position: absolute; width: 200px; height: 200px; visibility: hidden");
  UiDocument& screen = panel().CreateDocument("screen", 10);
  Box(screen.root(), "over", "position: absolute; left: 60px; top: 60px; width: 10px; height: 10px");
  panel().Refresh();

  // The document with the higher order comes first. Within hud, later siblings come before earlier
  // ones and children before their parent, so inIgnored precedes a2 although its own parent is
  // skipped.
  EXPECT_EQ(PickNames({60, 60}), (std::vector<std::string>{"over", "inIgnored", "a2", "a1", "a"}));
  EXPECT_EQ(PickNames({120, 120}), (std::vector<std::string>{"a2", "a"}));
  // The document roots never show up in the results, so bare panel counts as empty.
  EXPECT_TRUE(PickNames({300, 300}).empty());
  // Hiding a document takes effect on picking at once, with no Refresh in between.
  screen.visible = false;
  EXPECT_EQ(panel().PickTop({60, 60})->name(), "inIgnored");
}

TEST_F(UiPanelTest, PickingFollowsTransformsAndClipping) {
  UiDocument& doc = panel().CreateDocument("doc");
  UiElement& spun = Box(doc.root(), "spun", "position: absolute; left: 100px; top: 100px; width: 100px; height: 20px");
  spun.SetRotate(90);  // now stands 20 wide and 100 tall about (150, 110)
  UiElement& clip =
      Box(doc.root(), "clip", "position: absolute; left: 0; top: 300px; width: 50px; height: 50px; overflow: hidden");
  Box(clip, "wide", "position: absolute; left: 0; top: 0; width: 200px; height: 50px");
  panel().Refresh();
  // (150, 150) lies below the box as laid out, which ends at y 120, but inside the turned one,
  // which spans 60 to 160. (105, 110) is the reverse: inside the laid-out box, left of the turned
  // one.
  EXPECT_EQ(PickNames({150, 150}), (std::vector<std::string>{"spun"}));
  EXPECT_TRUE(PickNames({105, 110}).empty());
  EXPECT_EQ(PickNames({40, 320}), (std::vector<std::string>{"wide", "clip"}));
  EXPECT_TRUE(PickNames({100, 320}).empty());  // the child's part outside the clip takes no touches
}

TEST_F(UiPanelTest, ClickNeedsDownAndUpOnTheSameEnabledButton) {
  UiDocument& doc = panel().CreateDocument("doc");
  Button& buy = MakeButton(doc.root(), "buy", "position: absolute; left: 0; top: 0; width: 100px; height: 50px");
  Button& sell = MakeButton(doc.root(), "sell", "position: absolute; left: 0; top: 100px; width: 100px; height: 50px");
  Label& caption = buy.Add<Label>("Buy");  // a label inside takes the touch to its button
  caption.SetInlineStyle("width: 100%; height: 100%");
  int buys = 0, sells = 0;
  buy.clicked = [&] { ++buys; };
  sell.clicked = [&] { ++sells; };
  panel().Refresh();

  // The counts are running totals after each step, not clicks made by that step.
  struct Step {
    Vec2 down, up;
    int buys, sells;
  };
  const Step steps[] = {
      {{50, 25}, {60, 30}, 1, 0},   // down and up on buy
      {{50, 25}, {50, 125}, 1, 0},  // slid off onto sell: nothing
      {{50, 125}, {50, 25}, 1, 0},  // and back
      {{50, 300}, {50, 25}, 1, 0},  // a steering finger lifted over a button
      {{50, 125}, {50, 125}, 1, 1},
  };
  for (const Step& s : steps) {
    // Down and up must carry the same pointer id, since the panel pairs them by it.
    panel().PointerDown(s.down, 3);
    panel().PointerUp(s.up, 3);
    EXPECT_EQ(buys, s.buys);
    EXPECT_EQ(sells, s.sells);
  }

  // The return value tells whether the interface took the touch: true on a button, false over
  // empty panel, both for down and for up.
  EXPECT_TRUE(panel().PointerDown({50, 25}, 1));
  // The active flag and the pressed class go on together with the press and off with the release.
  EXPECT_TRUE(buy.pseudoState() & kPseudoActive);
  EXPECT_TRUE(buy.HasClass(Button::kPressedClass));
  EXPECT_TRUE(panel().PointerUp({50, 25}, 1));
  EXPECT_FALSE(buy.pseudoState() & kPseudoActive);
  EXPECT_FALSE(buy.HasClass(Button::kPressedClass));
  EXPECT_EQ(buys, 2);
  EXPECT_FALSE(panel().PointerDown({300, 300}, 1));
  EXPECT_FALSE(panel().PointerUp({300, 300}, 1));

  buy.SetEnabled(false);
  panel().PointerDown({50, 25}, 2);
  panel().PointerUp({50, 25}, 2);
  EXPECT_EQ(buys, 2);
}

TEST_F(UiPanelTest, AThrowingHandlerIsContainedAndAButtonCanDestroyItself) {
  UiDocument& doc = panel().CreateDocument("doc");
  Button& close = MakeButton(doc.root(), "close", "width: 100px; height: 50px");
  // Watches the button without keeping it alive: it turns false once the element is gone.
  Ref<UiElement> ref(close);
  // The worst order for the panel: the button is already marked for destruction when the exception
  // leaves its handler. PointerUp has to catch it, or the test would end there.
  close.clicked = [&] {
    close.Destroy();
    throw std::runtime_error("after destroying");
  };
  world.Frame(0.016);
  panel().PointerDown({10, 10}, 0);
  panel().PointerUp({10, 10}, 0);
  EXPECT_TRUE(ref);  // stands until the end of the frame
  world.Frame(0.016);
  EXPECT_FALSE(ref);
  EXPECT_EQ(doc.root().Q("close"), nullptr);
}

TEST_F(UiPanelTest, AMovingMouseHoversTheChainUnderIt) {
  UiDocument& doc = panel().CreateDocument("doc");
  UiElement& bar = Box(doc.root(), "bar", "flex-direction: row; height: 50px");
  Button& a = MakeButton(bar, "a", "width: 50px");
  Button& b = MakeButton(bar, "b", "width: 50px");
  panel().Refresh();
  // The pointer id -1 stands for the mouse. The buttons span 0 to 50 and 50 to 100, so this point
  // is over a and the next over b.
  panel().PointerMove({10, 10}, -1);
  EXPECT_TRUE(a.pseudoState() & kPseudoHover);
  EXPECT_TRUE(bar.pseudoState() & kPseudoHover);
  panel().PointerMove({60, 10}, -1);
  EXPECT_FALSE(a.pseudoState() & kPseudoHover);
  EXPECT_TRUE(b.pseudoState() & kPseudoHover);
  EXPECT_FALSE(a.HasClass(Button::kHoverClass));
  EXPECT_TRUE(b.HasClass(Button::kHoverClass));
  // The bar lies under both points, so moving from one button to the other must not end its hover.
  EXPECT_TRUE(bar.pseudoState() & kPseudoHover);
  panel().PointerMove({300, 300}, -1);
  EXPECT_FALSE(b.pseudoState() & kPseudoHover);
  EXPECT_FALSE(bar.pseudoState() & kPseudoHover);
}

TEST_F(UiPanelTest, DocumentsStackBySortOrderAndCloseAtTheEndOfTheFrame) {
  UiDocument& mid = panel().CreateDocument("mid", 5);
  UiDocument& low = panel().CreateDocument("low", 0);
  UiDocument& later = panel().CreateDocument("later", 5);  // equal orders: the later one on top
  // Each document holds a box named after it, at the same place, so the picked names show the
  // stacking order.
  for (UiDocument* d : {&mid, &low, &later}) Box(d->root(), d->name().c_str(), "width: 10px; height: 10px");
  Ref<UiElement> inMid(mid.root().Q("mid"));
  panel().Refresh();
  EXPECT_EQ(PickNames({5, 5}), (std::vector<std::string>{"later", "mid", "low"}));

  // The frame is split into its two halves so that the test can look between the request to close
  // and the closing itself.
  world.BeginFrame(0.016);
  panel().CloseDocument(mid);
  EXPECT_EQ(panel().FindDocument("mid"), &mid);
  world.EndFrame();
  EXPECT_EQ(panel().FindDocument("mid"), nullptr);
  EXPECT_FALSE(inMid);
  EXPECT_EQ(PickNames({5, 5}), (std::vector<std::string>{"later", "low"}));
}

TEST_F(UiPanelTest, ADocumentComponentLivesWithItsObject) {
  GameObject& hud = world.CreateObject("Hud");
  auto& ui = hud.AddComponent<UiDocumentComponent>("ui/card.xml", 3);
  ASSERT_NE(ui.document(), nullptr);
  EXPECT_NE(ui.root().Q<Button>("Buy"), nullptr);
  // The document is found by the file name alone, without the folder.
  EXPECT_EQ(panel().FindDocument("card.xml"), ui.document());
  world.Frame(0.016);
  EXPECT_FALSE(panel().drawList().commands.empty());

  ui.SetEnabled(false);  // hidden: neither drawn nor picked
  world.Frame(0.016);
  EXPECT_TRUE(panel().drawList().commands.empty());
  EXPECT_EQ(panel().PickTop({180, 320}), nullptr);

  ui.SetEnabled(true);
  world.Frame(0.016);
  // The teardown is checked in two steps: after the first frame touches no longer find the card,
  // and after the second its commands and the document itself are gone as well.
  world.Destroy(hud);
  world.Frame(0.016);
  EXPECT_EQ(panel().PickTop({180, 320}), nullptr);  // gone from touches the moment its object died
  world.Frame(0.016);
  EXPECT_TRUE(panel().drawList().commands.empty());
  EXPECT_EQ(panel().FindDocument("card.xml"), nullptr);
}

TEST_F(UiPanelTest, DraggingAScrollViewScrollsAndCancelsThePress) {
  UiDocument& doc = panel().CreateDocument("doc");
  auto& view = doc.root().Add<ScrollView>();
  view.SetInlineStyle("position: absolute; left: 0; top: 0; width: 200px; height: 100px");
  int clicks = 0;
  for (int i = 0; i < 5; ++i) {
    Button& row = view.Add<Button>();
    row.SetInlineStyle("height: 40px");
    row.clicked = [&] { ++clicks; };
  }
  panel().Refresh();
  EXPECT_EQ(view.contentContainer().layout().height, 200);
  // Five rows of 40 make 200 units of content in a viewport of 100.
  EXPECT_FLOAT_EQ(view.maxScroll(), 100);

  panel().PointerDown({50, 90}, 0);
  panel().PointerMove({50, 85}, 0);  // within the threshold: still a press
  panel().PointerMove({50, 30}, 0);
  // The offset is counted from where the finger went down, not from where the threshold was
  // crossed: 90 - 30 = 60.
  EXPECT_FLOAT_EQ(view.scrollOffset(), 60);
  panel().PointerMove({50, -200}, 0);
  EXPECT_FLOAT_EQ(view.scrollOffset(), 100);  // clamped to the content
  panel().PointerUp({50, -200}, 0);
  // Once the drag has begun, the press on the row is given up, so lifting the finger clicks
  // nothing.
  EXPECT_EQ(clicks, 0);

  panel().Refresh();
  // The first row now sits above the viewport: picking at the top finds the third row.
  EXPECT_EQ(panel().PickTop({50, 5}), view.contentContainer().ChildAt(2));
  // With the offset at 100, this point is 105 units down the content, and 105 / 40 falls in the
  // third row. The finger does not move, so this time it counts as a click.
  panel().PointerDown({50, 5}, 0);
  panel().PointerUp({50, 5}, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPanelTest, AFlickedScrollViewGlidesOnAndStops) {
  UiDocument& doc = panel().CreateDocument("doc");
  auto& view = doc.root().Add<ScrollView>();
  view.SetInlineStyle("position: absolute; left: 0; top: 0; width: 200px; height: 100px");
  for (int i = 0; i < 20; ++i) Box(view, "", "height: 50px");
  world.Frame(0.02);
  panel().PointerDown({50, 90}, 0);
  for (float y : {80.0f, 70.0f, 60.0f, 50.0f}) {  // 10 units every 20 ms: 500 units/s
    // Moves the clock on between the moves. Without time passing there would be no speed to glide
    // with.
    world.Frame(0.02);
    panel().PointerMove({50, y}, 0);
  }
  panel().PointerUp({50, 50}, 0);
  EXPECT_FLOAT_EQ(view.scrollOffset(), 40);
  float last = view.scrollOffset();
  for (int i = 0; i < 5; ++i) {
    world.Frame(0.02);
    EXPECT_GT(view.scrollOffset(), last);
    last = view.scrollOffset();
  }
  // The cap of 200 frames makes a glide that never ends fail the next check instead of hanging the
  // test.
  for (int i = 0; i < 200 && view.flinging(); ++i) world.Frame(0.02);
  EXPECT_FALSE(view.flinging());
  // It glides about v / k (125 units) in all, and a finger stops it.
  EXPECT_NEAR(view.scrollOffset(), 40 + 500 / ScrollView::kDeceleration, 15);

  // A negative speed runs back towards the start. One frame at this speed would go 20000 units,
  // far past the edge, so the offset must be held at 0.
  view.Fling(-1e6f);
  world.Frame(0.02);
  EXPECT_EQ(view.scrollOffset(), 0);  // the edge ends the glide
  EXPECT_FALSE(view.flinging());
  view.Fling(300);
  world.Frame(0.02);
  panel().PointerDown({50, 50}, 1);
  EXPECT_FALSE(view.flinging());
  panel().PointerUp({50, 50}, 1);
  // The panel looks for gliding views only while one glides: a view that goes while gliding is not counted on.
  EXPECT_FALSE(ScrollView::AnyFlinging());
  // AnyFlinging is asked of the class, not of one view. If a destroyed view went on counting, the
  // panel would search for gliding views for good.
  view.Fling(300);
  EXPECT_TRUE(ScrollView::AnyFlinging());
  view.Destroy();
  world.Frame(0.02);
  EXPECT_FALSE(ScrollView::AnyFlinging());
}

TEST_F(UiPanelTest, PanelMatchesWidthOrHeightByAspect) {
  struct Case {
    int w, h;
    Vec2 panel;
  };
  // The scale is the smaller of width / 360 and height / 640. For 1080x2520 that is 3, giving
  // 360x840; for 1920x1080 it is 1.6875, giving 1137.78x640.
  for (const Case& c : {Case{360, 640, {360, 640}}, Case{1080, 1920, {360, 640}}, Case{1080, 2520, {360, 840}},
                        Case{1920, 1080, {1137.7778f, 640}}}) {
    world.Get<Screen>().Resize(c.w, c.h);
    EXPECT_NEAR(panel().panelSize().x, c.panel.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(panel().panelSize().y, c.panel.y, 1e-3) << c.w << "x" << c.h;
    // Screen y runs up from the bottom and panel y down from the top, so screen y 0 becomes the
    // full panel height.
    const Vec2 p = panel().ScreenToPanel({static_cast<float>(c.w) * 0.25f, 0});  // bottom edge, a quarter in
    EXPECT_NEAR(p.x, c.panel.x * 0.25f, 1e-3);
    EXPECT_NEAR(p.y, c.panel.y, 1e-3);
    const Vec2 back = panel().PanelToScreen(p);
    EXPECT_NEAR(back.x, static_cast<float>(c.w) * 0.25f, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
  }
  world.Get<Screen>().Resize(1080, 2520);
  // The rectangle is in screen pixels from the bottom: it ends at 102 + 2280 = 2382, which leaves
  // 138 above. At a scale of 3 that is 34 units below and 46 above.
  world.Get<Screen>().safeArea = {0, 102, 1080, 2280};  // a notch above, a home bar below
  const Rect safe = panel().safeArea();
  EXPECT_NEAR(safe.y, 46, 1e-3);  // (2520 - 2382) / 3
  EXPECT_NEAR(safe.height, 760, 1e-3);
  EXPECT_NEAR(safe.yMax(), 840 - 34, 1e-3);
}

// A frame paints again only the documents that changed, in their place among the others' kept commands: the
// list stays what painting every visible document afresh gives, as documents grow, shrink, hide and show.
TEST_F(UiPanelTest, OnlyChangedDocumentsArePaintedAgainInTheirPlace) {
  UiDocument& below = panel().CreateDocument("below", 0);
  UiDocument& middle = panel().CreateDocument("middle", 5);
  UiDocument& above = panel().CreateDocument("above", 10);
  Box(below.root(), "floor", "width: 50px; height: 20px; background-color: #102030");
  UiElement& stand = Box(middle.root(), "stand", "width: 80px; height: 30px; background-color: #405060");
  Label& price = above.root().Add<Label>("$5");
  price.SetInlineStyle("font-size: 20px; white-space: nowrap; background-color: #708090");
  // Paints every visible document into a new list, in sort order and at the panel's own scale, as
  // the yardstick for the kept list. It uses the layout as it stands, so it has to run after the
  // frame.
  const auto afresh = [&] {
    UiDrawList list;
    UiPaintContext ctx;
    ctx.list = &list;
    ctx.fonts = &FontLibrary::Shared();
    ctx.textures = &panel().textures;
    ctx.pixelsPerUnit = panel().scale();
    ctx.toScreen = glm::mat3(1);
    ctx.toScreen[0][0] = ctx.toScreen[1][1] = ctx.pixelsPerUnit;
    for (const UiDocument* doc : {&below, &middle, &above})
      if (doc->visible) PaintTree(doc->root(), ctx);
    return list;
  };
  // Reduces a command to its place, size and red value, or to its place and glyph count. That is
  // enough to tell the boxes here apart, as each has a different red.
  const auto summary = [](const UiDrawList& list) {
    std::vector<std::string> lines;
    for (const UiCommand& c : list.commands) {
      const Vec2 at = Vec2(c.transform * glm::vec3(0, 0, 1));
      lines.push_back(c.kind == UiCommand::Kind::Box
                          ? fmt::format("box {} {} {} {} {}", at.x, at.y, c.box.size.x, c.box.size.y, c.box.fill.r)
                          : fmt::format("text {} {} {}", at.x, at.y, c.text.glyphs.size()));
    }
    return lines;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Set by the step that grows the middle and used by the one that shrinks it, so the order of the
  // steps matters.
  UiElement* extra = nullptr;
  // The steps build on each other, and the lists are compared after each. Changing the count in
  // the middle or at the bottom shifts the commands kept for the documents above, which is where a
  // wrong splice would show.
  const Step steps[] = {
      {"first paint", [] {}},
      {"the middle grows",
       [&] { extra = &Box(stand, "extra", "width: 10px; height: 10px; background-color: #a0b0c0"); }},
      {"the top's text grows", [&] { price.SetText("$1,250"); }},
      {"the bottom moves", [&] { below.root().Q("floor")->SetLeft(Length::Px(7)); }},
      {"the middle shrinks", [&] { extra->RemoveFromParent(); }},
      {"the middle hidden", [&] { middle.visible = false; }},
      {"the top changes while the middle is hidden", [&] { price.SetText("$9"); }},
      {"the middle shown", [&] { middle.visible = true; }},
  };
  for (const Step& step : steps) {
    step.change();
    world.Frame(0.016);
    EXPECT_EQ(summary(panel().drawList()), summary(afresh())) << step.what;
  }
  EXPECT_EQ(panel().drawList().commands.size(), 4u);  // a box each and the label's text
}

TEST_F(UiPanelTest, TheSampleCardDrawsItsBoxesAndText) {
  world.Get<Screen>().Resize(720, 1280);  // twice the reference
  UiDocument& doc = panel().OpenDocument("ui/card.xml", 5);
  world.Frame(0.016);
  const UiDrawList& list = panel().drawList();

  auto* card = doc.root().Q("Card");
  auto* buy = doc.root().Q<Button>("Buy");
  auto* watch = doc.root().Q<Button>("Watch");
  ASSERT_TRUE(card && buy && watch);
  EXPECT_GE(buy->layout().height, 44);
  EXPECT_GE(watch->layout().height, 44);
  EXPECT_EQ(card->layout().width, 300);
  const Rect cardBound = card->worldBound();
  EXPECT_NEAR(cardBound.x + cardBound.width / 2, 180, 1e-3);  // centred on the panel

  // Splits the commands by kind and keeps their order. The pointers lead into the panel's own
  // list, so they may be used only until the next frame, further down.
  std::vector<const UiCommand*> boxes, texts;
  for (const UiCommand& c : list.commands) (c.kind == UiCommand::Kind::Box ? boxes : texts).push_back(&c);
  ASSERT_EQ(boxes.size(), 3u);  // the card and two buttons, in painter's order
  ASSERT_EQ(texts.size(), 5u);  // title, text, "Buy $25", icon, "Free"

  const UiBox& cardBox = boxes[0]->box;
  // Layout is in panel units and commands in pixels: 300 units wide becomes 600. In the same way
  // the radii of 44 are 22 units and the shadow offset of 12 is 6.
  EXPECT_FLOAT_EQ(cardBox.size.x, 600);  // screen pixels
  EXPECT_NEAR(cardBox.size.y, cardBound.height * 2, 1e-3);
  EXPECT_EQ(cardBox.radii, Vec4(44));
  EXPECT_GT(cardBox.shadowColor.a, 0);
  EXPECT_EQ(cardBox.shadowOffset, Vec2(0, 12));
  const Vec2 cardOrigin = Vec2(boxes[0]->transform * glm::vec3(0, 0, 1));
  EXPECT_NEAR(cardOrigin.x, cardBound.x * 2, 1e-3);
  EXPECT_EQ(boxes[1]->box.fill, Color::Hex(0x5BC236));
  EXPECT_EQ(boxes[2]->box.fill, Color::Hex(0x3FA1E8));
  EXPECT_EQ(boxes[1]->box.border.w, 10);  // the chunky bottom edge

  const UiText& title = texts[0]->text;
  EXPECT_EQ(title.glyphs.size(), 11u);  // "Burger Stand" without the space
  EXPECT_GT(title.outlineWidth, 0);
  EXPECT_EQ(title.atlas, FontLibrary::Shared().atlas());
  for (const UiGlyph& g : title.glyphs) {
    EXPECT_GE(g.uvMin.x, 0);
    EXPECT_LE(g.uvMax.y, 1);
  }
  EXPECT_GT(texts[1]->text.glyphs.size(), 30u);
  EXPECT_EQ(texts[3]->text.glyphs.size(), 1u);  // the icon

  // Pressing the green button restyles it through :active.
  bool bought = false;
  buy->clicked = [&] { bought = true; };
  // worldBound is in panel units, as the pointer calls expect, so no conversion is needed. The
  // touch lands 5 units in from the corner.
  const Rect b = buy->worldBound();
  panel().PointerDown({b.x + 5, b.y + 5}, 0);
  // The press changes the style only when the panel next updates. The bottom edge then goes from 5
  // units, the 10 pixels seen above, to 2.
  world.Frame(0.016);
  EXPECT_EQ(buy->resolvedStyle().border.bottom, 2);
  panel().PointerUp({b.x + 5, b.y + 5}, 0);
  // The restyling in the middle of the press must not break it: the release still counts as a
  // click.
  EXPECT_TRUE(bought);
}

}  // namespace
}  // namespace ps
