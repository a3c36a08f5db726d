#pragma once
// A UI template: an XML document of element types with names, classes, inline styles and attributes.
//
//   <UI>
//     <Style src="card.pss"/>                      a sheet for the element it sits in (here: the target)
//     <Template name="Row" src="row.xml"/>         another template, by a short name
//     <VisualElement name="Card" class="card">
//       <Label class="title" text="Fresh &lt;b&gt;burgers&lt;/b&gt;"/>
//       <Instance template="Row" name="FirstRow"/>
//     </VisualElement>
//   </UI>
//
// Parsing reads every file it refers to and checks every type, so a template that loads builds. Errors
// throw UiLoadError naming the file and the line. A template can be instantiated any number of times.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_attributes.h"

namespace ps {

class StyleSheet;
class UiElement;

class UiTemplate {
 public:
  static std::shared_ptr<const UiTemplate> LoadFile(const std::string& path);
  // baseDir is where relative paths of styles and nested templates start.
  static std::shared_ptr<const UiTemplate> Parse(std::string_view xml, std::string source, std::string baseDir);

  // Builds the template's elements into parent, in document order; returns the top-level ones.
  std::vector<UiElement*> Instantiate(UiElement& parent) const;
  const std::string& source() const { return source_; }

  struct Node;
  UiTemplate(std::string source, std::vector<Node> nodes);
  ~UiTemplate();

 private:
  std::string source_;
  std::vector<Node> nodes_;
};

struct UiTemplate::Node {
  enum class Kind { Element, Style, Instance };
  Kind kind = Kind::Element;
  std::string type;
  UiAttributes attributes;
  int line = 0;
  std::vector<Node> children;
  std::shared_ptr<const StyleSheet> sheet;
  std::shared_ptr<const UiTemplate> instance;
};

}  // namespace ps
