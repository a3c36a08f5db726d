/*
 * Owns the documents of a world and drives them through the frame. Pointer calls pick the topmost
 * element, find the button or scroll view around it and keep that pair per pointer id until the
 * pointer lifts. After LateUpdate, Run advances gliding lists and then refreshes layout and the
 * draw list, so the new offsets show in the same frame. Closing is deferred to the end of the
 * frame, which keeps documents alive while handlers run.
 */
#include "engine/ui/ui_panel.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace ps {
namespace {

// Half-open on the right and bottom, so neighbours that share an edge are not both hit.
bool Inside(Vec2 p, Vec2 size) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }

// Children are visited last to first and before the element itself, the reverse of painting, so
// the first hit is the topmost. An element that ignores picking still lets its children be hit.
void PickIn(UiElement& e, Vec2 parentPoint, std::vector<UiElement*>& out) {
  const Style& s = e.resolvedStyle();
  if (s.display == Display::None || !s.visible) return;
  const Vec2 local = Vec2(glm::inverse(e.LocalToParent()) * glm::vec3(parentPoint, 1));
  const bool inside = Inside(local, e.layout().size());
  // A clipping element hides the parts of its children outside it, for touches as for drawing.
  if (inside || !s.overflowHidden)
    for (auto it = e.children().rbegin(); it != e.children().rend(); ++it) PickIn(**it, local, out);
  if (inside && e.pickingMode == PickingMode::Position) out.push_back(&e);
}

// Starts at the element itself, so a touch on a label inside a button finds the button. Null in
// gives null out.
template <class T>
T* NearestOfType(UiElement* e) {
  for (; e; e = e->parent())
    if (T* t = dynamic_cast<T*>(e)) return t;
  return nullptr;
}

void StepFlingsUnder(UiElement& e, float dt) {
  if (auto* view = dynamic_cast<ScrollView*>(&e); view && view->flinging()) view->StepFling(dt);
  for (const auto& child : e.children()) StepFlingsUnder(*child, dt);
}

glm::mat3 Scaling(float k) {
  glm::mat3 m(1);
  m[0][0] = m[1][1] = k;
  return m;
}

}  // namespace

UiPanel::UiPanel(World& world) : WorldService(world) {
  textures = [this](const std::string& name) { return LoadTexture(name); };
}

UiPanel::~UiPanel() = default;

// upper_bound places the document after those of equal order: a new 0 among orders 0, 0, 5 goes in
// at index 2. The list owns documents through pointers, so the returned reference survives later
// insertions.
UiDocument& UiPanel::CreateDocument(std::string name, int sortOrder) {
  auto doc = std::make_unique<UiDocument>(std::move(name), sortOrder);
  UiDocument& ref = *doc;
  auto at = std::upper_bound(documents_.begin(), documents_.end(), sortOrder,
                             [](int order, const auto& d) { return order < d->sortOrder(); });
  documents_.insert(at, std::move(doc));
  return ref;
}

// The document is named after the last part of the path, extension included: "menus/main.xml"
// becomes "main.xml".
UiDocument& UiPanel::OpenDocument(const std::string& path, int sortOrder) {
  const size_t slash = path.find_last_of('/');
  UiDocument& doc = CreateDocument(slash == std::string::npos ? path : path.substr(slash + 1), sortOrder);
  try {
    doc.LoadFile(world().assetDir() + "/" + path);
  } catch (...) {
    // A document that fails to load is removed at once, not at the end of the frame, so no
    // half-built one is painted or found by name.
    std::erase_if(documents_, [&](const auto& d) { return d.get() == &doc; });
    throw;
  }
  return doc;
}

// Closing the same document twice in a frame queues it once.
void UiPanel::CloseDocument(UiDocument& document) {
  if (std::find(closing_.begin(), closing_.end(), &document) == closing_.end()) closing_.push_back(&document);
}

UiDocument* UiPanel::FindDocument(std::string_view name) const {
  for (const auto& d : documents_)
    if (d->name() == name) return d.get();
  return nullptr;
}

// A 1080 x 2400 screen has ratio 0.45, below 0.5625, so the width decides: scale 3 and a panel of
// 360 x 800. At 1600 x 1280 the height decides: scale 2 and a panel of 800 x 640. Clamping the
// sizes to 1 keeps the scale above zero, so dividing by it is defined.
float UiPanel::scale() const {
  const Screen& screen = world().Get<Screen>();
  const float w = static_cast<float>(std::max(screen.width, 1)), h = static_cast<float>(std::max(screen.height, 1));
  const bool wide = w / h > kReferenceSize.x / kReferenceSize.y;
  return wide ? h / kReferenceSize.y : w / kReferenceSize.x;
}

Vec2 UiPanel::panelSize() const {
  const Screen& screen = world().Get<Screen>();
  return Vec2(static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))) / scale();
}

// The flip happens in pixels, before scaling: on a screen 2400 high at scale 3, y 2400 becomes 0
// and y 0 becomes 800.
Vec2 UiPanel::ScreenToPanel(Vec2 p) const {
  const float h = static_cast<float>(world().Get<Screen>().height);
  return Vec2(p.x, h - p.y) / scale();
}

Vec2 UiPanel::PanelToScreen(Vec2 p) const {
  const float h = static_cast<float>(world().Get<Screen>().height);
  const Vec2 s = p * scale();
  return {s.x, h - s.y};
}

Rect UiPanel::safeArea() const {
  const PixelRect& a = world().Get<Screen>().safeArea;
  // The area's upper edge is yMax on the screen, where y grows upwards, and becomes the smallest y
  // on the panel.
  const Vec2 topLeft = ScreenToPanel({a.x, a.yMax()});
  const float k = scale();
  return {topLeft.x, topLeft.y, a.width / k, a.height / k};
}

void UiPanel::Pick(Vec2 panelPoint, std::vector<UiElement*>& out) const {
  out.clear();
  for (auto it = documents_.rbegin(); it != documents_.rend(); ++it)
    if ((*it)->visible) PickIn((*it)->root(), panelPoint, out);
}

UiElement* UiPanel::PickTop(Vec2 panelPoint) const {
  std::vector<UiElement*> hits;
  Pick(panelPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

// A button inside a scroll view sets both pressed and scroll; PointerMove settles which one the
// finger meant. The pointer is recorded even when it hit neither, so its later moves do not count
// as hovering.
bool UiPanel::PointerDown(Vec2 panelPoint, int pointerId) {
  UiElement* top = PickTop(panelPoint);
  Pointer p;
  p.start = panelPoint;
  if (Button* b = NearestOfType<Button>(top); b && b->enabledInHierarchy()) {
    p.pressed = b;
    b->SetPseudo(kPseudoActive, true);
  }
  if (ScrollView* v = NearestOfType<ScrollView>(top)) {
    v->StopFling();  // a finger on a gliding list holds it
    p.scroll = v;
    p.startOffset = v->scrollOffset();
    p.lastY = panelPoint.y;
    p.lastTime = world().time().realTime;
  }
  const bool taken = p.pressed || p.scroll;
  pointers_[pointerId] = std::move(p);
  return taken;
}

void UiPanel::PointerMove(Vec2 panelPoint, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    SetHover(PickTop(panelPoint));  // a mouse moving with no button held
    return;
  }
  Pointer& p = it->second;
  // Until the threshold is crossed the list stays put, and lastY and lastTime keep their values
  // from the touch, so the first speed covers the whole way from there.
  if (p.scroll && !p.dragging && glm::length(panelPoint - p.start) > kDragThreshold) {
    p.dragging = true;  // the finger scrolls now: the press under it is called off
    if (p.pressed) p.pressed->SetPseudo(kPseudoActive, false);
    p.pressed = nullptr;
  }
  if (!p.dragging || !p.scroll) return;
  // Measured from the start of the touch, not added up move by move, so errors do not build up. A
  // start offset of 50 with the finger going from y 300 to 280 gives 50 - (-20) = 70.
  p.scroll->SetScrollOffset(p.startOffset - (panelPoint.y - p.start.y));
  const double now = world().time().realTime;
  // Moves with the same time stamp would divide by zero. They leave lastY alone, so their distance
  // counts in the next sample.
  if (now > p.lastTime) {
    const float speed = -(panelPoint.y - p.lastY) / static_cast<float>(now - p.lastTime);
    // Halfway to the new speed each time: two samples of 200 from rest give 100, then 150.
    p.velocity += (speed - p.velocity) * kFlingSmoothing;
    p.lastY = panelPoint.y;
    p.lastTime = now;
  }
}

bool UiPanel::PointerUp(Vec2 panelPoint, int pointerId) {
  Button* over = NearestOfType<Button>(PickTop(panelPoint));
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return over != nullptr;
  // Taken out of the map before any handler runs, so a handler that sends pointer input itself
  // cannot invalidate the entry in use here.
  Pointer p = std::move(it->second);
  pointers_.erase(it);
  if (ScrollView* v = p.scroll.Get(); v && p.dragging) v->Fling(p.velocity);
  if (Button* b = p.pressed.Get()) {
    b->SetPseudo(kPseudoActive, false);
    // A click needs the finger to lift over the button it went down on. A drag has already cleared
    // pressed, so scrolling does not click.
    if (b == over && b->enabledInHierarchy() && b->clicked) {
      auto clicked = b->clicked;  // the handler may replace or destroy the button
      Guarded("UI button clicked", clicked);
    }
  }
  // The handler may have destroyed the button, so the pointer is compared with null and not
  // dereferenced.
  return over != nullptr;
}

// Hover covers the topmost element and all its ancestors. Those in both the old and new chain
// never lose the state in between; a null top clears it everywhere.
void UiPanel::SetHover(UiElement* top) {
  std::vector<Ref<UiElement>> chain;
  for (UiElement* e = top; e; e = e->parent()) chain.emplace_back(e);
  for (const Ref<UiElement>& old : hovered_)
    if (UiElement* e = old.Get(); e && std::find(chain.begin(), chain.end(), old) == chain.end())
      e->SetPseudo(kPseudoHover, false);
  for (const Ref<UiElement>& now : chain) now->SetPseudo(kPseudoHover, true);
  hovered_ = std::move(chain);
}

void UiPanel::Refresh() {
  const Vec2 size = panelSize();
  UiPaintContext ctx;
  ctx.fonts = &FontLibrary::Shared();
  ctx.textures = &textures;
  ctx.pixelsPerUnit = scale();
  ctx.toScreen = Scaling(ctx.pixelsPerUnit);
  std::vector<const UiDocument*> shown;
  std::vector<bool> changed;
  for (const auto& doc : documents_) {
    if (!doc->visible) continue;
    // Every visible document is updated before the atlas height is compared below, so growth
    // during layout already forces a full repaint.
    changed.push_back(doc->Update(size));
    shown.push_back(doc.get());
  }
  // World texts share the atlas and may have grown it since.
  const bool whole = shown != paintedDocuments_ || ctx.pixelsPerUnit != paintedScale_ ||
                     ctx.fonts->atlas()->height != paintedAtlasHeight_;
  const int atlasHeight = ctx.fonts->atlas()->height;
  // The runs can be patched because the shown documents are the same and in the same order, which
  // makes paintedCounts_ line up with shown.
  if (!whole) {
    // Only the changed documents' runs are painted again; the others' commands are moved along, not painted.
    size_t at = 0;
    UiDrawList fresh;
    ctx.list = &fresh;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (changed[i]) {
        fresh.Clear();
        PaintTree(shown[i]->root(), ctx);
        auto& commands = drawList_.commands;
        const auto begin = commands.begin() + static_cast<std::ptrdiff_t>(at);
        // With runs of 3, 5 and 2 commands, repainting the second as 4 erases 3..7 and inserts 4
        // at index 3. The counts become 3, 4, 2 and the third run starts at 7.
        commands.erase(begin, begin + static_cast<std::ptrdiff_t>(paintedCounts_[i]));
        commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(at),
                        std::make_move_iterator(fresh.commands.begin()), std::make_move_iterator(fresh.commands.end()));
        paintedCounts_[i] = fresh.commands.size();
      }
      at += paintedCounts_[i];
    }
    // If painting a changed document grew the atlas, the kept runs hold stale uvs, so control
    // falls through to the full repaint.
    if (ctx.fonts->atlas()->height == atlasHeight) return;
  }
  // Painting can meet a glyph that layout did not (a width first seen here) and grow the atlas, which moves
  // every uv: then the list is painted once more.
  ctx.list = &drawList_;
  for (int pass = 0; pass < 2; ++pass) {
    const int before = ctx.fonts->atlas()->height;
    drawList_.Clear();
    paintedCounts_.clear();
    for (const UiDocument* doc : shown) {
      const size_t from = drawList_.commands.size();
      PaintTree(doc->root(), ctx);
      paintedCounts_.push_back(drawList_.commands.size() - from);
    }
    if (ctx.fonts->atlas()->height == before) break;
  }
  paintedDocuments_ = std::move(shown);
  paintedScale_ = ctx.pixelsPerUnit;
  paintedAtlasHeight_ = ctx.fonts->atlas()->height;
}

void UiPanel::StepFlings(float dt) {
  // Most frames nothing glides, and the walk looks at every element of every document.
  if (!ScrollView::AnyFlinging()) return;
  for (const auto& doc : documents_) StepFlingsUnder(doc->root(), dt);
}

// Destroyed elements go first, while the closing documents still exist; closing_ must be emptied
// afterwards because its pointers then dangle.
void UiPanel::Flush() {
  for (const auto& doc : documents_) doc->FlushDestroyed();
  for (UiDocument* closing : closing_) std::erase_if(documents_, [&](const auto& d) { return d.get() == closing; });
  closing_.clear();
}

void UiPanel::Run(FramePhase phase) {
  if (phase == FramePhase::AfterLateUpdate) {
    StepFlings(world().time().realDelta);
    Refresh();
  }
  if (phase == FramePhase::EndOfFrame) Flush();
}

Texture UiPanel::LoadTexture(const std::string& name) {
  // Failures are cached too, as null textures, so a missing file is read and warned about once per
  // name. The key is the name as given: "coin" and "coin.png" load the same file but have separate
  // entries.
  if (auto it = textureCache_.find(name); it != textureCache_.end()) return it->second;
  std::string path = world().assetDir() + "/ui/" + name;
  if (!name.ends_with(".png")) path += ".png";
  int w = 0, h = 0, channels = 0;
  Texture texture;
  // The final 4 makes stb_image expand every file to RGBA; channels receives the file's own count,
  // which is why the data is given 4 instead.
  if (stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4)) {
    TextureData data;
    data.name = name;
    data.width = w;
    data.height = h;
    data.channels = 4;
    data.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    texture = MakeTexture(std::move(data));
  } else {
    LogWarning("UI texture '{}' not found at {}", name, path);
  }
  textureCache_[name] = texture;
  return texture;
}

}  // namespace ps
