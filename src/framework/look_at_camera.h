#pragma once
// Keeps its object turned like the camera, so labels and icons always face the player.
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace ps {

class LookAtCamera : public Component {
 public:
  Ref<Camera> cameraToLookAt;
  void Start() override { cameraToLookAt = Camera::Main(world()); }
  void LateUpdate() override;
};

// Turns its object, on the ground plane, towards a target (the main camera by default), once or every frame.
class TurnToTarget : public Component {
 public:
  Ref<Transform> target;
  bool alignToTargetRotation = false;  // face against the target's forward instead of towards it
  bool continuous = false;

  void Start() override;
  void Update() override { Turn(); }
  void Turn();
};

}  // namespace ps
