/*
 * Counts the players and customers inside the doorway trigger and swings both leaves as that count
 * reaches one or returns to zero. Enter and exit use the same tag filter, which keeps the count
 * balanced. Targets are built from the rotations stored at start, not from the current pose, so a
 * swing broken off halfway cannot shift the closed position.
 */
#include "restaurants/decor/double_door.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

void DoubleDoor::Start() {
  if (Transform* left = doorLeft.Get()) origDoorLeftRotation = left->localEulerAngles();
  if (Transform* right = doorRight.Get()) origDoorRightRotation = right->localEulerAngles();
}

bool DoubleDoor::OpensFor(const Collider& other) {
  const GameObject& who = other.gameObject();
  return who.CompareTag("Player") || who.CompareTag("Customer");
}

void DoubleDoor::OnTriggerEnter(Collider& other) {
  if (!OpensFor(other)) return;
  ++charactersIn;
  TryOpenDoors();
}

void DoubleDoor::OnTriggerExit(Collider& other) {
  if (!OpensFor(other)) return;
  // Never below nobody: a count that went negative would keep the doors shut for the next one in.
  if (charactersIn > 0) --charactersIn;
  TryCloseDoors();
}

void DoubleDoor::TryOpenDoors() {
  // A second arrival makes the count 2 and leaves the running swing alone.
  if (charactersIn != 1) return;
  Swing(doorLeft.Get(), origDoorLeftRotation + Vec3{0, -kOpenYaw, 0}, kOpenSeconds, true);
  Swing(doorRight.Get(), origDoorRightRotation + Vec3{0, kOpenYaw, 0}, kOpenSeconds, true);
}

void DoubleDoor::TryCloseDoors() {
  if (charactersIn != 0) return;
  Swing(doorLeft.Get(), origDoorLeftRotation, kCloseSeconds, false);
  Swing(doorRight.Get(), origDoorRightRotation, kCloseSeconds, false);
}

void DoubleDoor::Swing(Transform* door, const Vec3& to, float seconds, bool opening) {
  if (!door) return;
  Tweens& tweens = world().Get<Tweens>();
  // Ends this leaf's earlier swing first, so that opening and closing do not drive one rotation
  // together.
  tweens.Kill(*door);
  Tween& swing = tweens.LocalRotate(*door, to, seconds);
  if (opening) swing.SetEase(Ease::OutBack);
}

}  // namespace ps
