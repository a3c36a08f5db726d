/*
 * Reads XML templates into immutable node trees and builds elements from them. ParseWith loads one
 * file's text, and ParseChildren and ParseNode recurse through it, loading style sheets and nested
 * templates on the way and keeping them in the nodes by shared pointer. Instantiate later walks
 * the nodes through BuildChildren and BuildNode without touching the files. A ParseContext carries
 * the source name, base directory, nesting depth and known templates of the file being parsed.
 */
#include "engine/ui/ui_template.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/ui/style_sheet.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_factory.h"

namespace ps {
namespace {

// Templates that include each other end here rather than recursing for ever.
constexpr int kMaxNesting = 16;

std::string ReadFile(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UiLoadError(path + ": cannot open the " + what);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Keeps the trailing slash that Join relies on: "ui/menu/card.xml" gives "ui/menu/", and a bare
// file name gives an empty string.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Join(const std::string& dir, const std::string& path) {
  return path.starts_with("/") || dir.empty() ? path : dir + path;
}

// Drops a namespace prefix, so "ui:Label" and "Label" name the same type.
std::string_view LocalName(std::string_view tag) {
  const size_t colon = tag.find(':');
  return colon == std::string_view::npos ? tag : tag.substr(colon + 1);
}

// One per file. text is a view, so the string behind it must outlive the parse; the finished nodes
// own their strings and do not need it.
struct ParseContext {
  std::string_view text;
  std::string source;
  std::string baseDir;
  int depth = 0;
  std::map<std::string, std::shared_ptr<const UiTemplate>, std::less<>> templates;

  int LineOf(const pugi::xml_node& node) const {
    const auto offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0)), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
  }
  [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& why) const {
    throw UiLoadError(source + ":" + std::to_string(LineOf(node)) + ": " + why);
  }
};

std::shared_ptr<const UiTemplate> ParseWith(ParseContext& ctx);

UiTemplate::Node ParseNode(ParseContext& ctx, const pugi::xml_node& xml);

// Nodes that are not elements, such as comments and text, are skipped. A Template adds no node but
// registers its name for the rest of the file, so it must come before the Instances that use it,
// though not in the same parent.
std::vector<UiTemplate::Node> ParseChildren(ParseContext& ctx, const pugi::xml_node& parent) {
  std::vector<UiTemplate::Node> nodes;
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view tag = LocalName(child.name());
    if (tag == "Template") {
      const std::string name = child.attribute("name").value(), src = child.attribute("src").value();
      if (name.empty() || src.empty()) ctx.Fail(child, "a Template needs a name and a src");
      try {
        // The nested file starts with an empty template map, so it does not see the names of the
        // file that includes it, and its relative paths start from its own directory.
        ParseContext nested{{}, Join(ctx.baseDir, src), DirectoryOf(Join(ctx.baseDir, src)), ctx.depth + 1, {}};
        // The outermost file has depth 0, so depth 16 still loads and depth 17 fails.
        if (nested.depth > kMaxNesting) ctx.Fail(child, "templates nest too deep (a cycle?)");
        const std::string text = ReadFile(nested.source, "template");
        nested.text = text;
        ctx.templates[name] = ParseWith(nested);
      } catch (const UiLoadError& e) {
        // Rethrown at every level, so the message spells out the chain of includes: the outer file
        // and line, the template's name, then the inner file and line.
        ctx.Fail(child, std::string("in template '") + name + "': " + e.what());
      }
      continue;
    }
    nodes.push_back(ParseNode(ctx, child));
  }
  return nodes;
}

UiTemplate::Node ParseNode(ParseContext& ctx, const pugi::xml_node& xml) {
  UiTemplate::Node node;
  node.type = std::string(LocalName(xml.name()));
  node.line = ctx.LineOf(xml);
  for (const pugi::xml_attribute& a : xml.attributes()) node.attributes.Set(a.name(), a.value());
  if (node.type == "Style") {
    node.kind = UiTemplate::Node::Kind::Style;
    const std::string src = xml.attribute("src").value();
    if (src.empty()) ctx.Fail(xml, "a Style needs a src");
    try {
      node.sheet = StyleSheet::LoadFile(Join(ctx.baseDir, src));
    } catch (const UiLoadError& e) {
      ctx.Fail(xml, e.what());
    }
    // Returns before the children are parsed, so anything nested in a Style is ignored.
    return node;
  }
  if (node.type == "Instance") {
    node.kind = UiTemplate::Node::Kind::Instance;
    auto it = ctx.templates.find(std::string_view(xml.attribute("template").value()));
    if (it == ctx.templates.end())
      ctx.Fail(xml, std::string("unknown template '") + xml.attribute("template").value() + "'");
    // Shares the parsed template instead of copying it. A later Template of the same name replaces
    // the map entry, but this node keeps the one it found.
    node.instance = it->second;
  } else if (!UiFactory::Has(node.type)) {
    ctx.Fail(xml, "unknown element type '" + node.type + "'");
  }
  node.children = ParseChildren(ctx, xml);
  return node;
}

std::shared_ptr<const UiTemplate> ParseWith(ParseContext& ctx) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(ctx.text.data(), ctx.text.size());
  if (!result) {
    const auto offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), ctx.text.size());
    const int line =
        1 + static_cast<int>(std::count(ctx.text.begin(), ctx.text.begin() + static_cast<long>(offset), '\n'));
    throw UiLoadError(ctx.source + ":" + std::to_string(line) + ": " + result.description());
  }
  // The root element only holds the others: its own name and attributes are not looked at, and its
  // children become the top-level nodes.
  return std::make_shared<UiTemplate>(ctx.source, ParseChildren(ctx, doc.document_element()));
}

void BuildNode(const UiTemplate::Node& node, UiElement& parent, const std::string& source,
               std::vector<UiElement*>* top);

void BuildChildren(const std::vector<UiTemplate::Node>& nodes, UiElement& parent, const std::string& source,
                   std::vector<UiElement*>* top) {
  for (const auto& n : nodes) BuildNode(n, parent, source, top);
}

// A Style acts on the parent it sits in, so one at the top level goes to the target of
// Instantiate. top collects direct results and is null further down.
void BuildNode(const UiTemplate::Node& node, UiElement& parent, const std::string& source,
               std::vector<UiElement*>* top) {
  if (node.kind == UiTemplate::Node::Kind::Style) {
    parent.AddStyleSheet(node.sheet);
    return;
  }
  // An Instance becomes a plain VisualElement that wraps the template's content and takes the
  // Instance's own attributes, such as its name and classes.
  std::unique_ptr<UiElement> made =
      node.kind == UiTemplate::Node::Kind::Instance ? std::make_unique<VisualElement>() : UiFactory::Make(node.type);
  if (!made) throw UiLoadError(source + ":" + std::to_string(node.line) + ": unknown element type '" + node.type + "'");
  // Attributes are read before the element joins the parent, so one that fails here is never
  // attached. The error gains the file, line and type that ReadAttributes does not know.
  try {
    made->ReadAttributes(node.attributes);
  } catch (const UiLoadError& e) {
    throw UiLoadError(source + ":" + std::to_string(node.line) + ": " + node.type + ": " + e.what());
  }
  UiElement& element = parent.Add(std::move(made));
  if (top) top->push_back(&element);
  // The template's content comes first, and children written inside the Instance follow it. The
  // inner call's result is dropped, so callers get the wrapper and not what is in it.
  if (node.instance) node.instance->Instantiate(element);
  BuildChildren(node.children, element, source, nullptr);
}

}  // namespace

UiTemplate::UiTemplate(std::string source, std::vector<Node> nodes)
    : source_(std::move(source)), nodes_(std::move(nodes)) {}
UiTemplate::~UiTemplate() = default;

std::shared_ptr<const UiTemplate> UiTemplate::LoadFile(const std::string& path) {
  // Parse gets a view of this string, which lives until the call returns.
  const std::string text = ReadFile(path, "template");
  return Parse(text, path, DirectoryOf(path));
}

std::shared_ptr<const UiTemplate> UiTemplate::Parse(std::string_view xml, std::string source, std::string baseDir) {
  ParseContext ctx{xml, std::move(source), std::move(baseDir), 0, {}};
  return ParseWith(ctx);
}

std::vector<UiElement*> UiTemplate::Instantiate(UiElement& parent) const {
  std::vector<UiElement*> top;
  BuildChildren(nodes_, parent, source_, &top);
  return top;
}

}  // namespace ps
