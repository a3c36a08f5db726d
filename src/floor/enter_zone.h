#pragma once
// The activation pad in front of a station or menu: while the player stands still on it a fill grows, and
// when it is full the pad opens its target. Walking across a pad never opens it.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "framework/event.h"
#include "framework/hub.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class Collider;
class IEnterAble;

class EnterZone : public Component, public ITutorialEventSource {
 public:
  static constexpr float kControlsReturnDelay = 0.1f;  // seconds after EnableControls before pads start again
  static constexpr float kStillDistanceSquared = 9.99999944e-11f;

  Ref<GameObject> targetObject;  // the pad's own object when unset
  float cooldownDuration = 1;    // seconds after the player left before filling may start
  float triggerDuration = 1;     // seconds of standing still that fill the pad
  bool stationaryPlayerRequired = true;
  Ref<Collider> enterCollider;  // the object's own when unset
  Ref<MeshRenderer> enterZoneRenderer;
  Event<> OnPlayerEnterd;
  Event<> OnPlayerExited;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void AddTutorialEventListener(std::function<void()> callback) override;

  virtual bool IsEnabled() { return !disabledControls_ && !disabled_; }
  virtual void Enter();
  bool IsInUse() const { return inUse_; }
  void Disable();
  void Enable();
  float Fill() const { return enterZoneRenderer ? enterZoneRenderer->material.value : 0.0f; }
  bool controlsDisabled() const { return disabledControls_; }

 protected:
  IEnterAble* enterAble() const;
  void SetFill(float value);

 private:
  void DisableControls();
  void EnableControls();
  Routine EnterRoutine(Ref<Transform> player);

  Ref<Component> enterAble_;
  RoutineHandle enterRoutine_;
  bool disabledControls_ = false;
  bool disabled_ = false;
  bool inUse_ = false;
  bool focusEnterAble_ = true;
  double lastExitTime_ = 0;
  Vec3 lastPlayerPosition_{0};
  std::function<void()> tutorialEventCallback_;
};

}  // namespace ps
