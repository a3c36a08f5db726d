#pragma once
// One UI document: a root element that fills the panel and the tree a template built under it. The panel
// keeps several, drawn by sort order (the HUD, the joystick, the screens above them).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_element.h"

namespace ps {

class UiTemplate;

class UiDocument {
 public:
  explicit UiDocument(std::string name = {}, int sortOrder = 0);
  ~UiDocument();
  UiDocument(const UiDocument&) = delete;
  UiDocument& operator=(const UiDocument&) = delete;

  const std::string& name() const { return name_; }
  int sortOrder() const { return sortOrder_; }
  UiElement& root() { return *root_; }
  const UiElement& root() const { return *root_; }
  bool visible = true;  // a hidden document is neither drawn nor picked

  // Builds a template's elements under the root; throws UiLoadError naming file and line.
  void Load(const UiTemplate& t);
  void LoadFile(const std::string& path);

  // The frame's work: resolve styles, lay out over the panel, then run the geometry events. Only when
  // something in the tree changed or the panel has another size; answers whether it did the work.
  bool Update(Vec2 panelSize);

  // Elements destroyed during a frame go when it ends.
  void QueueDestroy(UiElement& element);
  void FlushDestroyed();

 private:
  std::string name_;
  int sortOrder_;
  std::unique_ptr<UiElement> root_;
  std::vector<Ref<UiElement>> destroyQueue_;
  Vec2 laidOutSize_{-1};  // the panel size of the last layout; none yet
};

}  // namespace ps
