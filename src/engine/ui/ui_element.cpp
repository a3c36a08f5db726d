/*
 * Holds the tree edits, the style cascade and the coordinate transforms of an element. A setter
 * stores its value and raises dirty flags, and MarkChanged carries the news up to the root; no
 * style is worked out at that moment. ResolveStyles later walks down the tree, skips subtrees
 * without a change and rebuilds each stale style. The geometry methods combine the layout rect
 * with the resolved style, so their answers are as old as the last resolve and layout.
 */
#include "engine/ui/ui_element.h"

#include <algorithm>
#include <cassert>

#include "engine/core/guard.h"
#include "engine/ui/style_sheet.h"
#include "engine/ui/ui_document.h"

namespace ps {
namespace {

// The unit goes into the compared array beside the number, so that the same number in another unit
// counts as a change.
float UnitValue(Length l) { return static_cast<float>(l.unit); }

glm::mat3 Translation(Vec2 t) {
  glm::mat3 m(1);
  m[2] = glm::vec3(t, 1);
  return m;
}

// Scales first, then rotates. At 90 degrees with scale (2, 1) the point (1, 0) lands on (0, 2),
// which is downwards here, so positive angles turn clockwise on screen.
glm::mat3 RotationScale(float degrees, Vec2 scale) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  glm::mat3 m(1);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

}  // namespace

UiElement::~UiElement() = default;

void UiElement::AddClass(std::string_view name) {
  if (name.empty() || HasClass(name)) return;
  classes_.emplace_back(name);
  MarkStyleDirty();
}

void UiElement::RemoveClass(std::string_view name) {
  auto it = std::find(classes_.begin(), classes_.end(), name);
  if (it == classes_.end()) return;
  classes_.erase(it);
  MarkStyleDirty();
}

bool UiElement::HasClass(std::string_view name) const {
  return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

void UiElement::ToggleClass(std::string_view name) { ToggleClass(name, !HasClass(name)); }

UiElement* UiElement::ChildAt(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

UiElement& UiElement::Add(std::unique_ptr<UiElement> child) {
  UiElement& target = contentContainer();
  return target.Insert(target.childCount(), std::move(child));
}

UiElement& UiElement::Insert(int index, std::unique_ptr<UiElement> child) {
  assert(child && !child->parent_);
  UiElement& ref = *child;
  // An index out of range goes to the nearest end: with two children, 9 becomes 2 and -1 becomes
  // 0.
  index = std::clamp(index, 0, childCount());
  children_.insert(children_.begin() + index, std::move(child));
  Adopt(ref);
  return ref;
}

void UiElement::Adopt(UiElement& child) {
  child.parent_ = this;
  child.MarkStyleDirty();
  MarkChanged();  // the child may have been marked while it hung loose
}

void UiElement::MarkChanged() {
  // Stops at the first marked element, since its ancestors are marked already; repeated changes in
  // one subtree stay cheap.
  for (UiElement* e = this; e && !e->changed_; e = e->parent_) e->changed_ = true;
}

std::unique_ptr<UiElement> UiElement::RemoveFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  assert(it != siblings.end());
  // Ownership moves out before the erase, which would otherwise delete this element while its own
  // method runs.
  std::unique_ptr<UiElement> self = std::move(*it);
  siblings.erase(it);
  parent_->MarkChanged();
  parent_ = nullptr;
  // matched_ still points at rules found under the old ancestors, so the next resolve must match
  // afresh.
  styleDirty_ = true;
  return self;
}

void UiElement::Destroy() {
  if (destroyPending_) return;
  if (UiDocument* doc = document()) {
    destroyPending_ = true;
    doc->QueueDestroy(*this);
    return;
  }
  // The returned owner is dropped here, so a child of a loose parent is deleted by this call and
  // no member may be touched after it.
  RemoveFromParent();  // nothing runs a frame for a loose tree: it goes now
}

UiElement& UiElement::root() {
  UiElement* e = this;
  while (e->parent_) e = e->parent_;
  return *e;
}

UiDocument* UiElement::document() { return root().document_; }

UiElement* UiElement::Q(std::string_view name) { return Q<UiElement>(name); }

bool UiElement::enabledInHierarchy() const {
  for (const UiElement* e = this; e; e = e->parent_)
    if (!e->enabledSelf_) return false;
  return true;
}

void UiElement::SetEnabled(bool enabled) {
  if (enabledSelf_ == enabled) return;
  enabledSelf_ = enabled;
  // Enough for the descendants' :disabled as well: a dirty style makes ResolveStyles force the
  // whole subtree.
  MarkStyleDirty();
}

// The disabled bit is derived at each call and not stored, so disabling a parent needs no write to
// its children.
uint8_t UiElement::pseudoState() const {
  return static_cast<uint8_t>(pseudo_ | (enabledInHierarchy() ? kPseudoNone : kPseudoDisabled));
}

void UiElement::SetPseudo(uint8_t bit, bool on) {
  const auto next = static_cast<uint8_t>(on ? pseudo_ | bit : pseudo_ & ~bit);
  if (next == pseudo_) return;
  pseudo_ = next;
  MarkStyleDirty();
  OnPseudoChanged(pseudo_);
}

// Merges into the inline style: properties the text does not name keep their earlier inline
// values.
void UiElement::SetInlineStyle(std::string_view text, std::vector<std::string>* errors) {
  for (auto& d : ParseInlineStyle(text, errors)) SetStyleProperty(d.property, std::move(d.apply));
}

// A bare function cannot be compared with the stored one, so each call through here marks the
// element changed, even when it repeats a width or a color.
void UiElement::SetStyleProperty(std::string_view property, std::function<void(Style&)> apply) {
  SetStyleValues(property, std::nullopt, std::move(apply));
}

// Game code sets shown, opacity and places frame after frame, mostly to what they already are: a repeat of the
// same values leaves the element unchanged, so that its document is not resolved and laid out again.
void UiElement::SetStyleValues(std::string_view property, std::optional<std::array<float, 4>> values,
                               std::function<void(Style&)> apply) {
  const auto it = std::find_if(inline_.begin(), inline_.end(), [&](const auto& d) { return d.property == property; });
  if (it != inline_.end() && values && it->values == values) return;
  inlineDirty_ = true;
  MarkChanged();
  if (it == inline_.end()) {
    inline_.push_back({std::string(property), std::move(apply), values});
    return;
  }
  // The entry keeps its place in the list, and the list is applied front to back, so replacing a
  // property does not change which of two overlapping ones wins.
  it->apply = std::move(apply);
  it->values = values;
}

bool UiElement::SetStyleProperty(std::string_view property, std::string_view value) {
  auto d = ParseDeclaration(property, value, nullptr);
  if (d) SetStyleProperty(property, std::move(d->apply));
  return d.has_value();
}

void UiElement::ClearStyleProperty(std::string_view property) {
  std::erase_if(inline_, [&](const StyleDeclaration& d) { return d.property == property; });
  inlineDirty_ = true;
  MarkChanged();
}

void UiElement::SetDisplayed(bool shown) {
  SetStyleValues("display", std::array<float, 4>{shown ? 1.0f : 0.0f},
                 [shown](Style& s) { s.display = shown ? Display::Flex : Display::None; });
}
void UiElement::SetOpacity(float opacity) {
  SetStyleValues("opacity", std::array<float, 4>{opacity}, [opacity](Style& s) { s.opacity = opacity; });
}
void UiElement::SetRotate(float degrees) {
  SetStyleValues("rotate", std::array<float, 4>{degrees}, [degrees](Style& s) { s.rotate = degrees; });
}
void UiElement::SetScale(Vec2 scale) {
  SetStyleValues("scale", std::array<float, 4>{scale.x, scale.y}, [scale](Style& s) { s.scale = scale; });
}
void UiElement::SetTranslate(Length x, Length y) {
  SetStyleValues("translate", std::array<float, 4>{x.value, UnitValue(x), y.value, UnitValue(y)}, [x, y](Style& s) {
    s.translateX = x;
    s.translateY = y;
  });
}
void UiElement::SetLeft(Length left) {
  SetStyleValues("left", std::array<float, 4>{left.value, UnitValue(left)}, [left](Style& s) { s.left = left; });
}
void UiElement::SetTop(Length top) {
  SetStyleValues("top", std::array<float, 4>{top.value, UnitValue(top)}, [top](Style& s) { s.top = top; });
}
void UiElement::SetWidth(Length width) {
  SetStyleProperty("width", [width](Style& s) { s.width = width; });
}
void UiElement::SetHeight(Length height) {
  SetStyleProperty("height", [height](Style& s) { s.height = height; });
}
void UiElement::SetBackgroundColor(Color color) {
  SetStyleProperty("background-color", [color](Style& s) { s.backgroundColor = color; });
}
void UiElement::SetBackgroundTint(Color color) {
  SetStyleProperty("background-tint", [color](Style& s) { s.backgroundTint = color; });
}

void UiElement::SetBackgroundImage(std::string textureName) {
  // Both overloads share one property name, so the later call replaces the earlier. Clearing the
  // texture keeps one set earlier in the cascade from staying beside the new name.
  SetStyleProperty("background-image", [name = std::move(textureName)](Style& s) {
    s.backgroundImage = name;
    s.backgroundTexture = nullptr;
  });
}
void UiElement::SetBackgroundImage(Texture texture) {
  SetStyleProperty("background-image", [texture = std::move(texture)](Style& s) { s.backgroundTexture = texture; });
}
void UiElement::SetColor(Color color) {
  SetStyleProperty("color", [color](Style& s) { s.color = color; });
}

void UiElement::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
  if (!sheet) return;
  sheets_.push_back(std::move(sheet));
  MarkStyleDirty();
}

Rect UiElement::contentRect() const {
  const Style& s = resolved_;
  // Percentages of padding refer to the parent's content width, as the layout resolved them.
  const float w = parent_ ? parent_->contentRect().width : layout_.width;
  // Width 100 with a border of 2 and padding of 10 on each side gives l = 12 and a content width
  // of 76; a box narrower than 24 gives 0, not a negative width.
  const float l = s.border.left + s.padding.left.Resolve(w), t = s.border.top + s.padding.top.Resolve(w);
  const float r = s.border.right + s.padding.right.Resolve(w), b = s.border.bottom + s.padding.bottom.Resolve(w);
  return {l, t, std::max(0.0f, layout_.width - l - r), std::max(0.0f, layout_.height - t - b)};
}

glm::mat3 UiElement::LocalToParent() const {
  const Style& s = resolved_;
  const Vec2 size = layout_.size();
  const Vec2 origin = size * 0.5f;
  const Vec2 translate{s.translateX.Resolve(size.x), s.translateY.Resolve(size.y)};
  // Read from the right: the centre moves to the origin, scale and rotation act there, then the
  // box goes to its place. A 40 by 20 box at (100, 50) with scale 2 and no rotation or translation
  // maps (0, 0) to (80, 40) and (40, 20) to (160, 80).
  return Translation(layout_.min() + origin + translate) * RotationScale(s.rotate, s.scale) * Translation(-origin);
}

glm::mat3 UiElement::LocalToPanel() const {
  return parent_ ? parent_->LocalToPanel() * LocalToParent() : LocalToParent();
}

Rect UiElement::worldBound() const {
  const glm::mat3 m = LocalToPanel();
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  // Under rotation any corner can be the outermost, so all four are mapped.
  for (Vec2 corner : {Vec2(0, 0), Vec2(layout_.width, 0), Vec2(0, layout_.height), layout_.size()}) {
    const Vec2 p = Vec2(m * glm::vec3(corner, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Needs nonzero scales here and on all ancestors, as a matrix that flattens an axis has no
// inverse.
Vec2 UiElement::PanelToLocal(Vec2 panelPoint) const {
  return Vec2(glm::inverse(LocalToPanel()) * glm::vec3(panelPoint, 1));
}

void UiElement::OnGeometryChanged(std::function<void(const GeometryChange&)> callback) {
  geometryListeners_.push_back(std::move(callback));
}

void UiElement::FireGeometryChanged(const Rect& oldRect) {
  const GeometryChange change{oldRect, layout_};
  Ref<UiElement> self(this);
  for (size_t i = 0; i < geometryListeners_.size() && self; ++i)
    Guarded("UI geometry changed", [&] { geometryListeners_[i](change); });
}

void UiElement::ReadAttributes(const UiAttributes& a) {
  if (a.Has("name")) name_ = a.String("name");
  const std::string classes = a.String("class");
  size_t i = 0;
  // Two spaces in a row yield an empty piece between the names, which AddClass drops.
  while (i < classes.size()) {
    size_t end = classes.find(' ', i);
    if (end == std::string::npos) end = classes.size();
    AddClass(std::string_view(classes).substr(i, end - i));
    i = end + 1;
  }
  if (a.Has("style")) {
    std::vector<std::string> errors;
    SetInlineStyle(a.String("style"), &errors);
    if (!errors.empty()) throw UiLoadError("style: " + errors.front());
  }
  SetEnabled(a.Bool("enabled", enabledSelf_));
  pickingMode =
      a.Enum("picking-mode", pickingMode, {{"Position", PickingMode::Position}, {"Ignore", PickingMode::Ignore}});
}

bool UiElement::MeasureContent(float /*availableWidth*/, Vec2& /*size*/) const { return false; }

void UiElement::ResolveStyles(const Style* parentStyle, std::vector<const StyleSheet*>& sheets, bool force) {
  // Nothing below changed and nothing inherited from above did: every style here is still as resolved.
  if (!force && !changed_) return;
  changed_ = false;
  layoutMemo_ = {};  // something here or above changed: measured and arranged again
  // The vector is shared by the whole walk and holds the ancestors' sheets on entry. An element
  // appends its own for its subtree and cuts them off at the end, so siblings do not see them.
  const size_t outer = sheets.size();
  for (const auto& s : sheets_) sheets.push_back(s.get());
  // A changed class, name or state can change what descendants match, so they are forced along
  // with this element.
  bool forceChildren = force || styleDirty_;
  if (forceChildren || inlineDirty_) {
    const Style before = resolved_;
    // Starts from blank, since each later layer overwrites the one before: inherited values, type
    // defaults, rules, inline style.
    resolved_ = Style{};
    if (parentStyle) resolved_.InheritFrom(*parentStyle);
    ApplyTypeDefaults(resolved_);
    // With only the inline style changed, the rules that matched at the last resolve still match, in order.
    if (forceChildren) MatchRules(sheets);
    for (const StyleRule* rule : matched_)
      for (const auto& d : rule->declarations) d.apply(resolved_);
    for (const auto& d : inline_) d.apply(resolved_);
    forceChildren = forceChildren || !resolved_.InheritsLike(before);
    styleDirty_ = false;
    inlineDirty_ = false;
  }
  for (const auto& c : children_) c->ResolveStyles(&resolved_, sheets, forceChildren);
  sheets.resize(outer);
}

void UiElement::MatchRules(const std::vector<const StyleSheet*>& sheets) {
  struct Match {
    int specificity;
    size_t order;
    const StyleRule* rule;
  };
  std::vector<Match> matches;
  size_t order = 0;
  for (const StyleSheet* sheet : sheets) {
    for (const StyleRule& rule : sheet->rules()) {
      const int specificity = MatchSpecificity(rule, *this);
      // A negative specificity means no match.
      if (specificity >= 0) matches.push_back({specificity, order, &rule});
      ++order;
    }
  }
  // std::sort is not stable, so position breaks ties. Rules with specificities 10, 1, 10 at
  // positions 0, 1, 2 sort to positions 1, 0, 2; applied in that order, the last one has the final
  // say.
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
  });
  matched_.clear();
  // Raw pointers into the sheets: the rules must stay where they are until the next match.
  for (const Match& m : matches) matched_.push_back(m.rule);
}

}  // namespace ps
