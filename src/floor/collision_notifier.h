#pragma once
// Forwards the trigger contacts of one object to a listener on another: the player's pick-up volume tells the
// wallet about the money it touches.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnNotifierTriggerEnter(Collider& other) = 0;
};

class CollisionNotifier : public Component {
 public:
  Ref<GameObject> targetListener;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void SetTarget(GameObject& object);
  ICollisionListener* target() const { return dynamic_cast<ICollisionListener*>(target_.Get()); }

 private:
  Ref<Component> target_;
};

}  // namespace ps
