#pragma once
// Keeps an object shown only while the player stands inside this volume.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class ObjectEnablerTrigger : public Component {
 public:
  Ref<GameObject> target;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// Marks the object a collider stands for when the collider sits on a child; set in the scene, read by no code.
class ColliderParent : public Component {
 public:
  Ref<GameObject> parent;
};

}  // namespace ps
