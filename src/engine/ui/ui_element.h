#pragma once
// A node of the retained UI tree. An element is owned by its parent; a Ref to it reads as absent once it is
// destroyed, which waits for the end of the frame like every other destruction. Positions are panel units
// with y downwards; `layout` is relative to the parent, after the last layout pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/style.h"
#include "engine/ui/ui_attributes.h"

namespace ps {

class StyleSheet;
struct StyleRule;
class UiDocument;
struct UiPaintContext;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // panel units, y downwards
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

// What the layout keeps of an element between passes, so that a subtree in which nothing changed is neither
// measured nor arranged again. Forgotten whenever the element's subtree changes or its style is resolved again.
struct LayoutMemo {
  struct Measure {
    Vec2 parentContent{0};
    float availableWidth = 0;
    Vec2 size{0};
  };
  static constexpr int kMeasures = 4;  // a flex item is measured a few ways in one pass
  Measure measures[kMeasures];
  int measureCount = 0;
  int nextMeasure = 0;
  // The children were arranged for this size and content box; the boxes below are in the element's own space,
  // so moving the element leaves them as they are.
  bool arranged = false;
  Vec2 arrangedSize{0};
  Rect arrangedContent;
};

enum class PickingMode { Position, Ignore };

// Pseudo-classes a selector can ask for, as bits.
enum PseudoState : uint8_t { kPseudoNone = 0, kPseudoHover = 1, kPseudoActive = 2, kPseudoDisabled = 4 };

struct GeometryChange {
  Rect oldRect;  // the layout rect before this pass
  Rect newRect;
};

class UiElement : public Object {
 public:
  UiElement() = default;
  ~UiElement() override;

  // The type name selectors match and templates use; the factory gives custom types their registered name.
  const std::string& typeName() const { return typeName_; }
  void SetTypeName(std::string name) { typeName_ = std::move(name); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    MarkStyleDirty();  // #name selectors
  }

  // Style classes.
  const std::vector<std::string>& classes() const { return classes_; }
  void AddClass(std::string_view name);
  void RemoveClass(std::string_view name);
  bool HasClass(std::string_view name) const;
  void ToggleClass(std::string_view name);
  void ToggleClass(std::string_view name, bool on) { on ? AddClass(name) : RemoveClass(name); }

  // The tree. Children added from outside go to the content container (a scroll view's content).
  UiElement* parent() const { return parent_; }
  const std::vector<std::unique_ptr<UiElement>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  UiElement* ChildAt(int index) const;
  virtual UiElement& contentContainer() { return *this; }
  UiElement& Add(std::unique_ptr<UiElement> child);
  UiElement& Insert(int index, std::unique_ptr<UiElement> child);
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    Add(std::move(child));
    return ref;
  }
  // Takes this element out of its parent at once and hands it over (to move it elsewhere).
  std::unique_ptr<UiElement> RemoveFromParent();
  // Destroys this element and its subtree at the end of the frame; outside a document, at once.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }
  UiElement& root();
  UiDocument* document();

  // Look-ups among the descendants, in document order (an empty name matches any).
  UiElement* Q(std::string_view name);
  template <class T>
  T* Q(std::string_view name = {});
  template <class T>
  T* Query() {
    return Q<T>();
  }
  template <class T>
  std::vector<T*> QueryAll(std::string_view name = {});

  // Enabled state: a disabled element takes no clicks and matches :disabled, and so does its subtree.
  bool enabledSelf() const { return enabledSelf_; }
  bool enabledInHierarchy() const;
  void SetEnabled(bool enabled);
  PickingMode pickingMode = PickingMode::Position;

  // Inline style, above every sheet. Code sets single properties; a later set of one property replaces it.
  void SetInlineStyle(std::string_view text, std::vector<std::string>* errors = nullptr);
  void SetStyleProperty(std::string_view property, std::function<void(Style&)> apply);
  bool SetStyleProperty(std::string_view property, std::string_view value);
  void ClearStyleProperty(std::string_view property);
  void SetDisplayed(bool shown);  // display flex or none
  void SetOpacity(float opacity);
  void SetRotate(float degrees);
  void SetScale(Vec2 scale);
  void SetTranslate(Length x, Length y);
  void SetLeft(Length left);
  void SetTop(Length top);
  void SetWidth(Length width);
  void SetHeight(Length height);
  void SetBackgroundColor(Color color);
  void SetBackgroundTint(Color color);
  void SetBackgroundImage(std::string textureName);
  void SetBackgroundImage(Texture texture);
  void SetColor(Color color);  // text
  bool displayed() const { return resolved_.display != Display::None; }
  // The style after the last resolve; call UiDocument::Update (done each frame by the panel) to refresh.
  const Style& resolvedStyle() const { return resolved_; }

  // Sheets attached here apply to this element and its subtree.
  void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
  const std::vector<std::shared_ptr<const StyleSheet>>& styleSheets() const { return sheets_; }

  // Geometry, after the last layout pass.
  const Rect& layout() const { return layout_; }
  // The content box in the element's own space: inside border and padding.
  Rect contentRect() const;
  // The layout rect in panel space after the transforms of the element and its ancestors (bounding box).
  Rect worldBound() const;
  // Panel space -> the element's own space (origin at its top-left corner, before its transform).
  Vec2 PanelToLocal(Vec2 panelPoint) const;
  void OnGeometryChanged(std::function<void(const GeometryChange&)> callback);

  // Used by the layout, the painter, the loader and the panel.
  uint8_t pseudoState() const;
  void SetPseudo(uint8_t bit, bool on);
  // Called after SetPseudo changed the hover or active bits.
  virtual void OnPseudoChanged(uint8_t /*pseudo*/) {}
  virtual void ReadAttributes(const UiAttributes& attributes);
  // The content's own size for an auto width or height (text, image); width < 0 means unbounded.
  virtual bool MeasureContent(float availableWidth, Vec2& size) const;
  // Called after the element and its children were laid out.
  virtual void OnLayout() {}
  // Defaults a type gives itself before any sheet applies (a scroll view clips).
  virtual void ApplyTypeDefaults(Style& /*style*/) const {}
  virtual void PaintContent(UiPaintContext& /*context*/) const {}
  void SetLayout(const Rect& rect) { layout_ = rect; }
  void FireGeometryChanged(const Rect& oldRect);
  // Local space -> parent space: translation to the layout position and the style transform.
  glm::mat3 LocalToParent() const;
  glm::mat3 LocalToPanel() const;
  void ResolveStyles(const Style* parentStyle, std::vector<const StyleSheet*>& sheets, bool force);
  void MarkStyleDirty() {
    styleDirty_ = true;
    MarkChanged();
  }
  // Something that its layout or drawing depends on changed here (text, an image, the scroll offset): the
  // document is laid out and painted again. Styles, classes and the tree mark it themselves.
  void MarkChanged();
  // Whether anything in this subtree changed since its document was last brought up to date.
  bool changed() const { return changed_; }
  // The layout's own record of this element; only the layout reads and writes it.
  LayoutMemo& layoutMemo() const { return layoutMemo_; }

 protected:
  explicit UiElement(std::string typeName) : typeName_(std::move(typeName)) {}

 private:
  // Sets one inline property; with `values`, a set to the values it already has changes nothing.
  void SetStyleValues(std::string_view property, std::optional<std::array<float, 4>> values,
                      std::function<void(Style&)> apply);
  friend class UiDocument;
  void Adopt(UiElement& child);
  // Finds the sheets' rules that match this element, weakest first.
  void MatchRules(const std::vector<const StyleSheet*>& sheets);

  std::string typeName_ = "VisualElement";
  std::string name_;
  std::vector<std::string> classes_;
  UiElement* parent_ = nullptr;
  UiDocument* document_ = nullptr;  // set on a document's root only
  std::vector<std::unique_ptr<UiElement>> children_;
  std::vector<std::shared_ptr<const StyleSheet>> sheets_;
  std::vector<StyleDeclaration> inline_;
  std::vector<const StyleRule*> matched_;  // the rules that applied at the last resolve, in cascade order
  Style resolved_;
  Rect layout_;
  mutable LayoutMemo layoutMemo_;
  std::vector<std::function<void(const GeometryChange&)>> geometryListeners_;
  uint8_t pseudo_ = kPseudoNone;
  bool enabledSelf_ = true;
  bool styleDirty_ = true;
  // Only the inline style changed: the children's selectors still match as they did, so they are resolved
  // again only when what they inherit changes.
  bool inlineDirty_ = false;
  // Set on a changed element and all its ancestors; the resolve pass clears it on its way down, so that a
  // document with nothing changed is neither resolved, laid out nor painted again.
  bool changed_ = true;
  bool destroyPending_ = false;
};

// A plain container.
class VisualElement : public UiElement {};

template <class T>
T* UiElement::Q(std::string_view name) {
  for (const auto& c : children_) {
    if (T* t = dynamic_cast<T*>(c.get()); t && (name.empty() || c->name_ == name)) return t;
    if (T* t = c->Q<T>(name)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> UiElement::QueryAll(std::string_view name) {
  std::vector<T*> out;
  std::vector<UiElement*> stack;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    UiElement* e = stack.back();
    stack.pop_back();
    if (T* t = dynamic_cast<T*>(e); t && (name.empty() || e->name_ == name)) out.push_back(t);
    for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

}  // namespace ps
