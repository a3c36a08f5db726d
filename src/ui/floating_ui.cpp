/*
 * Keeps one UI item per scene object and moves it to the object's projected screen point. An
 * emitter adds its item through the layer singleton and passes later changes on with its
 * transform; the layer looks the item up by object id. Text and visibility change at once, while
 * radial progress is only stored, then drawn by PlaceItems in LateUpdate. An emitter whose item
 * was not added keeps inited_ false and forwards nothing.
 */
#include "ui/floating_ui.h"

#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "ui/ui_util.h"

namespace ps {
namespace {

// A template named for radial progress ("RadialProgress", "radial_progress.xml") draws two half discs.
bool IsRadialProgressTemplate(const std::string& name) {
  // Lower case without underscores or hyphens: "Radial-Progress.xml" becomes "radialprogress.xml".
  // The cast matters because tolower is undefined for negative char values.
  std::string folded;
  for (char c : name)
    if (c != '_' && c != '-') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return folded.find("radialprogress") != std::string::npos;
}

}  // namespace

void FloatingUI::Awake() {
  RegisterInstance();
  mainCamera_ = Camera::Main(world());
  // Without an open document both roots stay empty: AddFloatingItem then refuses every item and
  // PlaceItems returns at once.
  if (auto* doc = gameObject().GetComponent<UiDocumentComponent>(); doc && doc->document()) {
    rootElement_ = doc->root();
    floatingRoot_ = rootElement_->Q("FloatingUI");
  }
}

bool FloatingUI::AddFloatingItem(Transform& transform, const std::shared_ptr<const UiTemplate>& visualTreeAsset) {
  const uint64_t key = transform.gameObject().id();
  if (floatingItems_.count(key)) {
    LogWarning("FloatingUI: {} already has a floating item", transform.gameObject().name());
    return false;
  }
  if (!floatingRoot_ || !visualTreeAsset) {
    LogWarning("FloatingUI: no FloatingUI root or template for {}", transform.gameObject().name());
    return false;
  }
  // The holder is positioned absolutely so that left and top place it, and it ignores picking so
  // that it takes no pointer input itself.
  auto holder = std::make_unique<VisualElement>();
  holder->pickingMode = PickingMode::Ignore;
  holder->SetInlineStyle("position: absolute");
  visualTreeAsset->Instantiate(*holder);
  FloatingItem item;
  item.element = floatingRoot_->Add(std::move(holder));
  item.isRadialProgress = IsRadialProgressTemplate(visualTreeAsset->source());
  floatingItems_[key] = {Ref<Transform>(transform), item};
  return true;
}

// The lookup behind the calls that change an item; it names the operation in its warning, where
// Find stays silent. The pointer holds until the item is removed.
FloatingItem* FloatingUI::Item(const Transform& transform, const char* operation) {
  auto it = floatingItems_.find(transform.gameObject().id());
  if (it == floatingItems_.end()) {
    LogWarning("FloatingUI: {} of {}, which has no floating item", operation, transform.gameObject().name());
    return nullptr;
  }
  return &it->second.second;
}

const FloatingItem* FloatingUI::Find(const Transform& transform) const {
  auto it = floatingItems_.find(transform.gameObject().id());
  return it == floatingItems_.end() ? nullptr : &it->second.second;
}

void FloatingUI::RemoveFloatingItem(Transform& transform) {
  if (FloatingItem* item = Item(transform, "RemoveFloatingItem"); item && item->element)
    item->element->SetDisplayed(false);
  // For an unknown transform the lookup above has already warned, and this erases nothing.
  floatingItems_.erase(transform.gameObject().id());
}

// On a radial item this lasts only until the next PlaceItems, which sets the display from the
// progress.
void FloatingUI::SetVisibility(Transform& transform, bool visible) {
  if (FloatingItem* item = Item(transform, "SetVisibility"); item && item->element)
    item->element->SetDisplayed(visible);
}

void FloatingUI::SetChildVisibility(Transform& transform, const std::string& childElementId, bool visible) {
  FloatingItem* item = Item(transform, "SetChildVisibility");
  if (!item || !item->element) return;
  if (UiElement* child = item->element->Q(childElementId)) child->SetDisplayed(visible);
}

void FloatingUI::SetChildLabelText(Transform& transform, const std::string& childElementId, const std::string& text) {
  FloatingItem* item = Item(transform, "SetChildLabelText");
  if (!item || !item->element) return;
  if (Label* label = item->element->Q<Label>(childElementId)) label->SetText(text);
}

void FloatingUI::SetRadialProgress(Transform& transform, float progress) {
  if (FloatingItem* item = Item(transform, "SetRadialProgress")) item->value = progress;
}

void FloatingUI::LateUpdate() { PlaceItems(); }

void FloatingUI::PlaceItems() {
  if (!rootElement_) return;
  if (!mainCamera_) mainCamera_ = Camera::Main(world());
  const Camera* camera = mainCamera_.Get();
  const Screen& screen = world().Get<Screen>();
  const float w = rootElement_->layout().width, h = rootElement_->layout().height;
  // At least 1, so that a screen of zero size does not divide by zero.
  const float sw = static_cast<float>(std::max(screen.width, 1)), sh = static_cast<float>(std::max(screen.height, 1));
  for (auto& [key, entry] : floatingItems_) {
    auto& [transform, item] = entry;
    // Without a camera the items stay where they were, and radial ones are not redrawn either.
    if (!transform || !item.element || !camera) continue;
    const Vec3 s = camera->WorldToScreenPoint(transform->position());
    const Rect& size = item.element->layout();
    // Scales screen pixels to panel units, then centres the item. On a 400 by 300 panel over an
    // 800 by 600 screen, the point (200, 150) with a 40 by 20 item gives left 100 - 20 = 80 and
    // top 225 - 10 = 215. The y axis is flipped because screen points count from the bottom and
    // the panel from the top.
    const float left = w * (s.x / sw) - 0.5f * size.width;
    const float top = h * (1 - s.y / sh) - 0.5f * size.height;
    if (Vec2{left, top} != item.placed) {
      item.element->SetStyleProperty("left", [left](Style& st) { st.left = Length::Px(left); });
      item.element->SetStyleProperty("top", [top](Style& st) { st.top = Length::Px(top); });
      item.placed = {left, top};
    }
    if (!item.isRadialProgress) continue;
    // Shown exactly while there is progress to draw, whoever showed or hid it since the last pass.
    item.element->SetDisplayed(item.value > 0);
    // placedValue starts as NaN, which differs from every number, so the first pass draws even a
    // progress of 0.
    if (item.value != item.placedValue) {
      PlaceRadial(item);
      item.placedValue = item.value;
    }
  }
}

void FloatingUI::PlaceRadial(FloatingItem& item) { UiUtil::SetRadialProgress(*item.element, item.value); }

void FloatingUIEmitter::Init() {
  if (inited_) return;
  FloatingUI* layer = FloatingUI::Instance();
  if (!layer) {
    LogWarning("FloatingUIEmitter: no FloatingUI in the scene");
    return;
  }
  // Stays false when the layer refuses the item, so the next OnEnable tries again.
  inited_ = layer->AddFloatingItem(transform(), visualTreeAsset);
}

void FloatingUIEmitter::OnEnable() {
  Init();
  SetVisibility(true);
}

void FloatingUIEmitter::OnDisable() { SetVisibility(false); }

void FloatingUIEmitter::OnDestroy() {
  // Only an emitter that added an item removes it, so one refused as the second on the same object
  // leaves the first one's item alone.
  if (FloatingUI* layer = FloatingUI::Instance(); layer && inited_) layer->RemoveFloatingItem(transform());
}

void FloatingUIEmitter::SetVisibility(bool visible) {
  if (FloatingUI* layer = FloatingUI::Instance(); layer && inited_) layer->SetVisibility(transform(), visible);
}

void FloatingUIEmitter::SetChildVisibility(const std::string& childElementId, bool visible) {
  if (FloatingUI* layer = FloatingUI::Instance(); layer && inited_)
    layer->SetChildVisibility(transform(), childElementId, visible);
}

void FloatingUIEmitter::SetRadialProgress(float progress) {
  if (FloatingUI* layer = FloatingUI::Instance(); layer && inited_) layer->SetRadialProgress(transform(), progress);
}

void FloatingUIEmitter::SetChildLabelText(const std::string& childElementId, const std::string& text) {
  if (FloatingUI* layer = FloatingUI::Instance(); layer && inited_)
    layer->SetChildLabelText(transform(), childElementId, text);
}

void FloatingUIEmitterTrigger::Start() {
  if (!emitter) emitter = gameObject().GetComponent<FloatingUIEmitter>();
  // Enabling an emitter shows its item, so it is hidden here until the player enters.
  if (emitter) emitter->SetVisibility(false);
}

void FloatingUIEmitterTrigger::OnTriggerEnter(Collider& other) {
  if (emitter && other.gameObject().CompareTag("Player")) emitter->SetVisibility(true);
}

void FloatingUIEmitterTrigger::OnTriggerExit(Collider& other) {
  if (emitter && other.gameObject().CompareTag("Player")) emitter->SetVisibility(false);
}

}  // namespace ps
