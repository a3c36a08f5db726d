#pragma once
// A pair of swing doors that open for the player and for customers: the leaves swing away from each other
// when the first of them steps into the doorway and fall back when the last one has left it.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class DoubleDoor : public Component {
 public:
  static constexpr float kOpenYaw = 90;         // degrees each leaf turns, away from the other
  static constexpr float kOpenSeconds = 0.5f;   // swings open with a little overshoot
  static constexpr float kCloseSeconds = 0.3f;  // falls back with the default ease

  Ref<Transform> doorLeft;
  Ref<Transform> doorRight;
  int32_t charactersIn = 0;      // players and customers inside the trigger
  Vec3 origDoorLeftRotation{0};  // local Euler degrees, remembered at start
  Vec3 origDoorRightRotation{0};

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void TryOpenDoors();
  void TryCloseDoors();

 private:
  static bool OpensFor(const Collider& other);
  void Swing(Transform* door, const Vec3& to, float seconds, bool opening);
};

}  // namespace ps
