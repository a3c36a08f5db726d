#pragma once
// Walks its character where one finger drags: the pull from where the finger went down gives direction and
// speed, turned by the camera's yaw so that up on the screen walks away from the camera.
#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"

namespace ps {

class DragWalker : public Component {
 public:
  float topSpeed = 5;      // m/s at full pull
  float fullPull = 0.08f;  // of the screen's width
  float deadZone = 4;      // pixels before a drag counts
  Ref<Transform> body;     // the model that turns to face the motion
  Ref<Animator> animator;
  Ref<Transform> cameraTransform;
  bool carrying = true;

  void Start() override;
  void Update() override;
  float distanceWalked() const { return distance_; }
  int drags() const { return drags_; }
  bool dragging() const { return dragging_; }

 private:
  bool fingerDown_ = false;
  bool dragging_ = false;
  Vec2 start_{0};
  Vec2 current_{0};
  float distance_ = 0;
  int drags_ = 0;
  bool running_ = false;
};

}  // namespace ps
