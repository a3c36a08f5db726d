#pragma once
// Keeps the swipe hint's figure framed as on a 9:16 phone. The hint's camera has a fixed vertical field, so on a
// taller screen the sweep would run past the sides and float far above its words, which sit at the bottom. The
// frame widens the field with the panel's height, so that the figure keeps its size against the screen's width,
// and moves the figure down by as much, so that it keeps its distance above the bottom edge.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class Camera;
class Transform;

class SwipeHintFrame : public Component {
 public:
  Ref<Camera> camera;            // the hint's camera
  Ref<Transform> plane;          // the figure's plane, a child of the camera's rig
  float fieldOfView = 40;        // vertical, degrees, on a 9:16 screen (and on every wider one)
  Vec3 planePosition{0, 0, 10};  // the plane's local position on a 9:16 screen; +z away from the camera

  void LateUpdate() override;
};

}  // namespace ps
