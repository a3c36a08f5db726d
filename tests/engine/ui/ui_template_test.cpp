/*
 * Writes small XML templates and style sheets into a per-process temporary directory, loads them
 * through UiDocument, and inspects the resulting element tree. The fixture registers two element
 * types first, so that tags in the XML can turn into C++ objects. Loading builds the tree,
 * Update() lays it out, and the checks then find elements by name or type. The error cases load
 * faulty templates and compare the start of the exception text, which carries a file and a line.
 */
#include "engine/ui/ui_template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_factory.h"

namespace ps {
namespace {

enum class BarDirection { Horizontal, Vertical };

// A game-made element: a bar with a value and a direction read from the template.
class ProgressBar : public UiElement {
 public:
  float value = 0;
  BarDirection direction = BarDirection::Horizontal;
  void ReadAttributes(const UiAttributes& a) override {
    UiElement::ReadAttributes(a);
    // A value that is not a number ends the load here: "lots" gives the "attribute 'value': not a
    // number" error that the error test expects.
    value = a.Float("value", value);
    direction = a.Enum("direction", direction,
                       {{"horizontal", BarDirection::Horizontal}, {"vertical", BarDirection::Vertical}});
  }
};

class FancyButton : public Button {};

class TemplateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come before a template is loaded, because the tag name is the key to the
    // type. The error test relies on "Spinner" being absent from these names.
    UiFactory::Register<ProgressBar>("ProgressBar");
    UiFactory::Register<FancyButton>("FancyButton");
    // The process id keeps test programs that run at the same time out of each other's files.
    // Tests within one process share the path, one after another, as TearDown() removes it.
    dir = std::filesystem::temp_directory_path() / ("ui_template_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that dies at the end of this statement, so the text is flushed and
    // closed before a caller gets the path to load.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

TEST_F(TemplateFiles, BuildsCustomTypesStylesAndNestedTemplates) {
  Write("row.pss", ".row { height: 24px; }\n.row Label { color: #FF0000; }");
  Write(
      "row.xml",
      R"(<UI><Style src="row.pss"/><VisualElement class="row"><Label name="Caption" text="row"/></VisualElement></UI>)");
  const std::string main = Write("main.xml", R"(<UI>
  <Template name="Row" src="row.xml"/>
  <VisualElement name="Screen" class="screen a" style="width: 200px; padding: 2px">
    <ProgressBar name="Bar" value="0.75" direction="vertical" picking-mode="Ignore"/>
    <FancyButton name="Go" text="Go &lt;b&gt;now&lt;/b&gt;" enabled="false"/>
    <Instance template="Row" name="First"/>
  </VisualElement>
</UI>)");
  UiDocument doc("main");
  doc.LoadFile(main);
  // Sizes and resolved styles are read below, so the layout pass must run first. The width stays
  // 200 despite the 2px padding, which therefore lies inside it.
  doc.Update({360, 640});
  UiElement* screen = doc.root().Q("Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->HasClass("screen") && screen->HasClass("a"));
  EXPECT_EQ(screen->layout().width, 200);

  auto* bar = doc.root().Q<ProgressBar>("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->typeName(), "ProgressBar");
  EXPECT_FLOAT_EQ(bar->value, 0.75f);
  EXPECT_EQ(bar->direction, BarDirection::Vertical);
  EXPECT_EQ(bar->pickingMode, PickingMode::Ignore);

  // A type derived from Button counts as a button.
  auto* go = doc.root().Q<Button>("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(dynamic_cast<FancyButton*>(go), nullptr);
  // The XML entities are decoded on loading, so the label holds real angle brackets.
  EXPECT_EQ(go->text(), "Go <b>now</b>");
  EXPECT_FALSE(go->enabledInHierarchy());
  EXPECT_EQ(doc.root().Query<Button>(), go);

  // The instance brings its own sheet along.
  UiElement* first = doc.root().Q("First");
  ASSERT_NE(first, nullptr);
  auto* caption = first->Q<Label>("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->resolvedStyle().color, Color::Hex(0xFF0000));
  EXPECT_FLOAT_EQ(first->layout().height, 24);
}

TEST_F(TemplateFiles, InstantiatesAgainAtRunTime) {
  auto row = UiTemplate::Parse(R"(<UI><Label class="note" text="+$5"/></UI>)", "note.xml", "");
  UiDocument doc("hud");
  auto a = row->Instantiate(doc.root());
  auto b = row->Instantiate(doc.root());
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(a[0], b[0]);
  EXPECT_EQ(doc.root().QueryAll<Label>().size(), 2u);
}

TEST_F(TemplateFiles, ErrorsNameTheFileAndTheLine) {
  Write("broken.pss", ".a {\n  color: red;\n");
  struct Case {
    const char* xml;
    std::string message;
  };
  // All cases reuse this one path. Each Write() replaces the previous text, and the expected
  // messages can be put together in advance.
  const std::string file = (dir / "t.xml").string();
  const Case cases[] = {
      {"<UI>\n  <VisualElement>\n    <Spinner/>\n  </VisualElement>\n</UI>",
       file + ":3: unknown element type 'Spinner'"},
      {"<UI>\n\n  <ProgressBar value=\"lots\"/>\n</UI>", file + ":3: ProgressBar: attribute 'value': not a number"},
      {"<UI>\n  <Label>\n</UI>", file + ":3: "},
      {"<UI>\n  <Style src=\"missing.pss\"/>\n</UI>", file + ":2: "},
      {"<UI>\n\n  <Style src=\"broken.pss\"/>\n</UI>",
       file + ":3: " + (dir / "broken.pss").string() + ":1: missing '}'"},
      {"<UI>\n  <Instance template=\"Nope\"/>\n</UI>", file + ":2: unknown template 'Nope'"},
      {"<UI>\n  <Label style=\"colr: red\"/>\n</UI>", file + ":2: Label: style: unknown property 'colr'"},
  };
  for (const Case& c : cases) {
    Write("t.xml", c.xml);
    UiDocument doc("t");
    try {
      doc.LoadFile(file);
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const UiLoadError& e) {
      // rfind() with start 0 can match at the very beginning alone, so this is a "starts with"
      // test.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace ps
