#pragma once
// Small UI items pinned to scene objects: a label over a station, a radial progress disc. The layer keys each
// item by the transform it follows and places them all once a frame, after every update, centred on the
// object's projected point. Emitters register their object; a trigger shows an item only while the player
// stands inside it.
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_template.h"
#include "framework/singleton.h"

namespace ps {

struct FloatingItem {
  Ref<UiElement> element;
  bool isRadialProgress = false;
  float value = 0;  // 0..1, radial items only
  // Where it was last placed and the progress last drawn: set again only when they change, so that the
  // layer's document is not laid out again every frame for items that stand still.
  Vec2 placed{std::numeric_limits<float>::quiet_NaN()};
  float placedValue = std::numeric_limits<float>::quiet_NaN();
};

class FloatingUI : public SingletonBehavior<FloatingUI> {
 public:
  void Awake() override;
  void LateUpdate() override;

  // False (with a warning) when the transform already has an item.
  bool AddFloatingItem(Transform& transform, const std::shared_ptr<const UiTemplate>& visualTreeAsset);
  void RemoveFloatingItem(Transform& transform);
  void SetVisibility(Transform& transform, bool visible);
  void SetChildVisibility(Transform& transform, const std::string& childElementId, bool visible);
  void SetChildLabelText(Transform& transform, const std::string& childElementId, const std::string& text);
  void SetRadialProgress(Transform& transform, float progress);
  // Moves every item onto its object's screen point (done after each frame's updates).
  void PlaceItems();

  const FloatingItem* Find(const Transform& transform) const;
  size_t itemCount() const { return floatingItems_.size(); }
  UiElement* floatingRoot() const { return floatingRoot_.Get(); }

 private:
  FloatingItem* Item(const Transform& transform, const char* operation);
  void PlaceRadial(FloatingItem& item);

  // Keyed by the transform's object id, so the placement order is the order of creation.
  std::map<uint64_t, std::pair<Ref<Transform>, FloatingItem>> floatingItems_;
  Ref<UiElement> rootElement_;
  Ref<UiElement> floatingRoot_;
  Ref<Camera> mainCamera_;
};

class FloatingUIEmitter : public Component {
 public:
  std::shared_ptr<const UiTemplate> visualTreeAsset;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init();
  void SetVisibility(bool visible);
  void SetChildVisibility(const std::string& childElementId, bool visible);
  void SetRadialProgress(float progress);
  void SetChildLabelText(const std::string& childElementId, const std::string& text);
  bool inited() const { return inited_; }

 private:
  bool inited_ = false;
};

class FloatingUIEmitterTrigger : public Component {
 public:
  Ref<FloatingUIEmitter> emitter;  // the one on this object when unset

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace ps
