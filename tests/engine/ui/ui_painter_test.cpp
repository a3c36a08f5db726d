/*
 * Builds small element trees in a panel, refreshes it and reads the draw commands that come out.
 * Styles and layout work in panel units and the commands in screen pixels, two to a unit on the
 * 720x1280 screen set up here, so most expected numbers are doubled. Commands show the state at
 * the last Refresh, so each test changes the tree, refreshes and only then looks. Textures come
 * from a lookup function that the fixture replaces with its own, which also records the names
 * asked for.
 */
#include "engine/ui/ui_painter.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/style_sheet.h"
#include "engine/ui/ui_panel.h"

namespace ps {
namespace {

class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() {
    world.Get<Screen>().Resize(720, 1280);  // two pixels per panel unit
    // Knows one name and gives null for the rest, which stands for a texture that cannot be found.
    // Each request is recorded, repeats included.
    panel.textures = [this](const std::string& name) {
      requested.push_back(name);
      return name == "stripes" ? stripes : nullptr;
    };
  }
  UiElement& Box(UiElement& parent, const char* style) {
    UiElement& e = parent.Add<VisualElement>();
    e.SetInlineStyle(style);
    return e;
  }
  World world;
  // A reference into the world, so world has to be declared, and thus built, before it.
  UiPanel& panel = world.Get<UiPanel>();
  // 4 x 2 pixels of 4 channels make the 32 bytes; the 2:1 shape matters for the image fitting
  // below.
  Texture stripes = MakeTexture({"stripes", 4, 2, 4, std::vector<uint8_t>(32, 255)});
  std::vector<std::string> requested;
};

TEST_F(UiPainterTest, OpacityMultipliesDownAndHiddenBranchesDrawNothing) {
  UiDocument& doc = panel.CreateDocument("doc");
  UiElement& outer = Box(doc.root(), "width: 100px; height: 100px; background-color: #FF0000; opacity: 0.5");
  Box(outer, "height: 10px; background-color: #00FF00; opacity: 0.5");
  Box(outer, "height: 10px; background-color: #0000FF; display: none");
  // The child of this box sets no visibility of its own, so it must inherit hidden and stay out of
  // the list as well.
  UiElement& invisible = Box(outer, "height: 10px; background-color: #0000FF; visibility: hidden");
  Box(invisible, "height: 10px; background-color: #0000FF");
  Box(outer, "height: 10px; background-color: #0000FF; opacity: 0");
  Box(outer, "height: 10px");  // nothing to draw: no command
  panel.Refresh();
  const auto& cmds = panel.drawList().commands;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_FLOAT_EQ(cmds[0].opacity, 0.5f);
  // Opacity multiplies along the path from the root: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(cmds[1].opacity, 0.25f);
  EXPECT_EQ(cmds[1].box.fill, Color::Hex(0x00FF00));
}

TEST_F(UiPainterTest, ClippingAndScrollingCarryToTheChildren) {
  UiDocument& doc = panel.CreateDocument("doc");
  auto& view = doc.root().Add<ScrollView>();
  view.SetInlineStyle("position: absolute; left: 10px; top: 20px; width: 100px; height: 50px");
  for (int i = 0; i < 3; ++i) Box(view, "height: 40px; background-color: #FFFFFF");
  panel.Refresh();
  // The Refresh before this has laid out 120 units of rows in a viewport of 50, so 30 lies within
  // the scroll range of 70.
  view.SetScrollOffset(30);
  panel.Refresh();
  const auto& cmds = panel.drawList().commands;
  // The third row now starts 50 units down, just past the viewport, and still gets a command: the
  // clip rectangle cuts it, not the painter.
  ASSERT_EQ(cmds.size(), 3u);
  for (const UiCommand& c : cmds) EXPECT_EQ(c.clip, Vec4(20, 40, 200, 100));  // the viewport, in pixels
  // Transforming the point (0, 0) gives the element's top left corner in screen pixels.
  const Vec2 firstRow = Vec2(cmds[0].transform * glm::vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(firstRow.y, (20 - 30) * 2);
}

TEST_F(UiPainterTest, BackgroundImagesAndImagesComeFromTheLookup) {
  UiDocument& doc = panel.CreateDocument("doc");
  Box(doc.root(), "width: 40px; height: 40px; background-image: stripes; background-tint: #808080");
  Box(doc.root(), "width: 40px; height: 40px; background-image: url('missing')");
  Image& image = doc.root().Add<Image>();
  image.SetSource("stripes");
  image.SetTint(Color(1, 0, 0, 1));
  image.SetInlineStyle("width: 80px; height: 20px");
  panel.Refresh();
  const auto& cmds = panel.drawList().commands;
  ASSERT_EQ(cmds.size(), 2u);  // the missing texture draws nothing
  EXPECT_EQ(cmds[0].box.image, stripes);
  EXPECT_EQ(cmds[0].box.imageTint, Color::Hex(0x808080));
  EXPECT_EQ(cmds[1].box.image, stripes);
  EXPECT_EQ(cmds[1].box.size, Vec2(80, 40));  // a 2:1 texture fits the 4:1 box by height, in pixels
  EXPECT_EQ(cmds[1].box.imageTint, Color(1, 0, 0, 1));
  // One lookup for each element that names a texture, in tree order: the second use of stripes
  // asks again, and the missing one is asked for too.
  EXPECT_EQ(requested, (std::vector<std::string>{"stripes", "missing", "stripes"}));

  // Code can hand over a texture of its own (an icon rendered from a model) or switch by name.
  Texture icon = MakeTexture({"icon", 1, 1, 4, {255, 0, 0, 255}});
  // The two boxes swap roles: the second gains an image and the first loses its own. The count
  // stays at two, and the icon's command moves to the front.
  doc.root().ChildAt(1)->SetBackgroundImage(icon);
  doc.root().ChildAt(0)->SetBackgroundImage("missing");
  panel.Refresh();
  ASSERT_EQ(panel.drawList().commands.size(), 2u);
  EXPECT_EQ(panel.drawList().commands[0].box.image, icon);
}

TEST_F(UiPainterTest, TextRunsScaleWithTheScreenAndTheElement) {
  UiDocument& doc = panel.CreateDocument("doc");
  Label& label = doc.root().Add<Label>("Tip");
  label.SetInlineStyle("font-size: 20px; color: #FFD23F; outline-width: 2px; outline-color: #5A3A22");
  panel.Refresh();
  ASSERT_EQ(panel.drawList().commands.size(), 1u);
  // Copied, because the next Refresh repaints the list and a reference into it might not survive.
  const UiText plain = panel.drawList().commands[0].text;
  EXPECT_EQ(plain.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(plain.outlineWidth, 4);  // screen pixels
  EXPECT_FLOAT_EQ(plain.atlasScale, 20.0f * 2 / FontLibrary::kAtlasEm);
  EXPECT_EQ(plain.color, Color::Hex(0xFFD23F));
  label.SetScale({3, 3});
  panel.Refresh();
  const UiText& scaled = panel.drawList().commands[0].text;
  // Scaling an element enlarges the drawn text after layout, outline included: 2 units * 2 pixels
  // * 3 = 12.
  EXPECT_FLOAT_EQ(scaled.atlasScale, plain.atlasScale * 3);
  EXPECT_FLOAT_EQ(scaled.outlineWidth, 12);
}

// A document is laid out and painted again only when something in it changed; each way of changing it must
// be seen, or the screen would go on showing the old state.
TEST_F(UiPainterTest, ADocumentIsRedoneOnlyAfterAChangeAndEveryKindOfChangeShows) {
  struct Case {
    const char* what;
    std::function<void(UiDocument&)> change;
    // Must be false before the change and true after it, so a case cannot pass on a state that was
    // there from the start.
    std::function<bool(const UiDocument&, const UiDrawList&)> shows;
  };
  const auto child = [](const UiDocument& doc, int i) { return doc.root().ChildAt(i); };
  const auto width = [&](const UiDocument& doc, int i) { return child(doc, i)->layout().width; };
  // The image has no width set, so it takes the texture's: 10 units with the small one, 30 with
  // this.
  Texture wide = MakeTexture({"wide", 30, 2, 4, std::vector<uint8_t>(240, 255)});
  const Case cases[] = {
      {"text", [](UiDocument& d) { static_cast<Label*>(d.root().ChildAt(0))->SetText("Tips!"); },
       [](const UiDocument&, const UiDrawList& l) {
         // The size is tested first, as it guards the index. The commands are the label's text,
         // the image and the box, in that order.
         return l.commands.size() == 3 && l.commands[0].text.glyphs.size() == 5;
       }},
      {"image texture", [&](UiDocument& d) { static_cast<Image*>(d.root().ChildAt(1))->SetTexture(wide); },
       [&](const UiDocument& d, const UiDrawList&) { return width(d, 1) == 30; }},
      {"image tint", [](UiDocument& d) { static_cast<Image*>(d.root().ChildAt(1))->SetTint(Color(0, 0, 1, 1)); },
       [](const UiDocument&, const UiDrawList& l) { return l.commands[1].box.imageTint == Color(0, 0, 1, 1); }},
      {"inline style", [](UiDocument& d) { d.root().ChildAt(2)->SetWidth(Length::Px(70)); },
       [&](const UiDocument& d, const UiDrawList&) { return width(d, 2) == 70; }},
      {"class", [](UiDocument& d) { d.root().ChildAt(2)->AddClass("wide"); },
       [&](const UiDocument& d, const UiDrawList&) { return width(d, 2) == 90; }},
      {"disabled", [](UiDocument& d) { d.root().ChildAt(2)->SetEnabled(false); },
       [](const UiDocument&, const UiDrawList& l) { return l.commands[2].box.fill == Color::Hex(0x808080); }},
      {"child added",
       [](UiDocument& d) {
         d.root().ChildAt(2)->Add<VisualElement>().SetInlineStyle("height: 5px; background-color: #FFFFFF");
       },
       [](const UiDocument&, const UiDrawList& l) { return l.commands.size() == 4; }},
      {"child removed", [](UiDocument& d) { d.root().ChildAt(2)->RemoveFromParent(); },
       [](const UiDocument&, const UiDrawList& l) { return l.commands.size() == 2; }},
      {"inherited through an untouched child", [](UiDocument& d) { d.root().SetColor(Color(0, 1, 0, 1)); },
       [](const UiDocument&, const UiDrawList& l) { return l.commands[0].text.color == Color(0, 1, 0, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiDocument& doc = panel.CreateDocument(c.what);
    doc.root().AddStyleSheet(
        StyleSheet::Parse(".box { width: 20px; height: 20px; background-color: #FF0000; } .box.wide { width: 90px; } "
                          ".box:disabled { background-color: #808080; }",
                          "test"));
    // Keeps the children at their own widths in a row, so that a width check reads the child's
    // size and not a stretched one.
    doc.root().SetInlineStyle("flex-direction: row; align-items: flex-start");
    doc.root().Add<Label>("Tip");
    Image& image = doc.root().Add<Image>();
    image.SetTexture(MakeTexture({"small", 10, 2, 4, std::vector<uint8_t>(80, 255)}));
    doc.root().Add<VisualElement>().AddClass("box");
    panel.Refresh();
    // Update returns whether it had anything to redo, so false right after a Refresh means that no
    // change is pending.
    EXPECT_FALSE(doc.Update(panel.panelSize())) << "nothing changed";
    ASSERT_FALSE(c.shows(doc, panel.drawList()));
    c.change(doc);
    panel.Refresh();
    EXPECT_TRUE(c.shows(doc, panel.drawList()));
    EXPECT_FALSE(doc.Update(panel.panelSize())) << "done once for the change";
    panel.CloseDocument(doc);
    // The closed document goes at the end of this frame. If it stayed, its commands would come
    // before those of the next case and shift the indices that shows reads.
    world.Frame(0);
  }
}

TEST_F(UiPainterTest, AChangeWhileHiddenShowsWhenTheDocumentIsShownAgain) {
  UiDocument& still = panel.CreateDocument("still");
  Box(still.root(), "width: 10px; height: 10px; background-color: #FF0000");
  UiDocument& doc = panel.CreateDocument("doc");
  UiElement& box = Box(doc.root(), "width: 10px; height: 10px; background-color: #00FF00");
  panel.Refresh();
  ASSERT_EQ(panel.drawList().commands.size(), 2u);
  doc.visible = false;
  panel.Refresh();
  ASSERT_EQ(panel.drawList().commands.size(), 1u);
  box.SetWidth(Length::Px(30));
  // This Refresh passes over the hidden document and must leave its change pending, or the width
  // of 30 would be lost when it is shown again.
  panel.Refresh();
  doc.visible = true;
  panel.Refresh();
  ASSERT_EQ(panel.drawList().commands.size(), 2u);
  EXPECT_FLOAT_EQ(panel.drawList().commands[1].box.size.x, 60);  // pixels
  // A new panel size lays every document out again.
  world.Get<Screen>().Resize(360, 640);
  // Half of the 360-unit panel is 180 units: 180 pixels on the small screen, 360 once the screen
  // is back at 720 wide. A change of scale alone must therefore reach the commands.
  box.SetWidth(Length::Percent(50));
  panel.Refresh();
  world.Get<Screen>().Resize(720, 1280);
  panel.Refresh();
  EXPECT_FLOAT_EQ(panel.drawList().commands[1].box.size.x, 360);
}

}  // namespace
}  // namespace ps
