#pragma once
// The UI of a world: its documents, the panel they are laid out on, picking, pointer input and the frame's
// draw list. The panel is a 360 x 640 reference scaled to the screen: a screen wider than 9:16 matches the
// height (the panel grows wider), a taller one matches the width (the panel grows taller), so that every
// screen shows at least the reference. Panel units have y downwards from the top-left corner.
//
// After LateUpdate it resolves styles, lays out and paints every visible document; at the end of the frame
// it lets destroyed elements and closed documents go.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_painter.h"

namespace ps {

class UiPanel final : public WorldService {
 public:
  static constexpr Vec2 kReferenceSize{360, 640};  // panel units
  static constexpr float kDragThreshold = 8;       // panel units a finger moves before a press becomes a drag
  static constexpr float kFlingSmoothing = 0.5f;   // 0..1: the weight of the newest move in the drag speed

  explicit UiPanel(World& world);
  ~UiPanel() override;

  // Documents, drawn in ascending sort order (equal orders in creation order).
  UiDocument& CreateDocument(std::string name, int sortOrder = 0);
  // Loads a template file (relative to the world's asset folder) into a new document.
  UiDocument& OpenDocument(const std::string& path, int sortOrder = 0);
  // The document goes at the end of the frame.
  void CloseDocument(UiDocument& document);
  UiDocument* FindDocument(std::string_view name) const;

  // Screen pixels (y up, as touches come) <-> panel units (y down).
  float scale() const;  // screen pixels per panel unit
  Vec2 panelSize() const;
  Vec2 ScreenToPanel(Vec2 screenPoint) const;
  Vec2 PanelToScreen(Vec2 panelPoint) const;
  float ScreenToPanelLength(float pixels) const { return pixels / scale(); }
  // The screen's safe area in panel units.
  Rect safeArea() const;

  // Every element under a panel point, topmost first: the top document first, a child before its parent,
  // a later sibling before an earlier one. Hidden elements and those that ignore picking are left out.
  void Pick(Vec2 panelPoint, std::vector<UiElement*>& out) const;
  UiElement* PickTop(Vec2 panelPoint) const;

  // Pointer input in panel units. Down answers whether the pointer landed on a button or a scroll view;
  // Up answers whether it came up over a button. Up always ends the pointer's tracking.
  bool PointerDown(Vec2 panelPoint, int pointerId);
  void PointerMove(Vec2 panelPoint, int pointerId);
  bool PointerUp(Vec2 panelPoint, int pointerId);

  // Resolves, lays out and paints every visible document now (the frame does it after LateUpdate). A document
  // in which nothing changed keeps its layout and its run of the draw list; only changed documents are painted
  // again.
  void Refresh();
  const UiDrawList& drawList() const { return drawList_; }

  // Looks up textures by name for background-image and Image sources; by default PNG files under
  // <assets>/ui/, read once.
  TextureLookup textures;

  void Run(FramePhase phase) override;

 private:
  struct Pointer {
    Ref<Button> pressed;
    Ref<ScrollView> scroll;
    Vec2 start{0};
    float startOffset = 0;
    bool dragging = false;
    float lastY = 0;      // panel units, at the last move
    double lastTime = 0;  // real seconds, at the last move
    float velocity = 0;   // panel units/s of scrolling, smoothed over the moves
  };
  Texture LoadTexture(const std::string& name);
  void SetHover(UiElement* top);
  void StepFlings(float dt);
  void Flush();

  std::vector<std::unique_ptr<UiDocument>> documents_;
  std::vector<UiDocument*> closing_;
  std::map<int, Pointer> pointers_;
  std::vector<Ref<UiElement>> hovered_;
  std::map<std::string, Texture, std::less<>> textureCache_;
  UiDrawList drawList_;
  // What the draw list was painted from: the visible documents in order, how many commands each one's run
  // of the list holds, the scale and the glyph atlas's height (a taller atlas moves every uv).
  std::vector<const UiDocument*> paintedDocuments_;
  std::vector<size_t> paintedCounts_;
  float paintedScale_ = 0;
  int paintedAtlasHeight_ = 0;
};

}  // namespace ps
