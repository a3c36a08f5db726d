#pragma once
// A behaviour on a GameObject. The world calls its moments in a stable order:
//   Awake (once, when its object is first active) -> OnEnable -> Start (before its first Update)
//   -> Update / LateUpdate each frame -> OnDisable -> OnDestroy (once, at the end of the frame it was destroyed in).
// A scene change and the orderly end first tell every live component of the scene that goes OnSceneClosing, while
// all of them still stand, before any of them is disabled or destroyed.
// An exception thrown from any moment ends that callback alone; it is logged and the frame goes on.
#include <cstdint>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/scheduler.h"

namespace ps {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy: its moments are being called.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  uint64_t id() const { return id_; }

  // Starts a routine owned by this component: it stops when the component is destroyed or its object is
  // deactivated (disabling only the component does not stop it).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Moments. Lower ExecutionOrder values run first; equal values run in creation order.
  virtual int ExecutionOrder() const { return 0; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnSceneClosing() {}

  // Contacts, reported by the physics service by exact shape.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // A message sent by name to every component of an object (animation events, scene set pieces).
  // Returns whether this component handles the name.
  virtual bool OnMessage(std::string_view /*name*/) { return false; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  uint64_t id_ = 0;
  int order_ = 0;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool inUpdateList_ = false;
  bool inLateList_ = false;
};

}  // namespace ps
