/*
 * Finger events only record where the drag started, where it is now and whether it has left the
 * dead zone; each frame Update turns that state into a step, a facing and an animation.
 */
#include "showcase/drag_walker.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace ps {

void DragWalker::Start() {
  world().Get<Input>().AddListener(
      [this](const FingerEvent& e) {
        if (e.finger != 0) return;
        if (e.phase == FingerPhase::Down) {
          fingerDown_ = true;
          dragging_ = false;
          start_ = current_ = e.position;
        } else if (e.phase == FingerPhase::Move) {
          current_ = e.position;
          // Once past the dead zone the drag stays on even if the finger comes back, so one press
          // counts once.
          if (!dragging_ && glm::distance(start_, current_) > deadZone) {
            dragging_ = true;
            ++drags_;
          }
        } else {
          fingerDown_ = dragging_ = false;
        }
      },
      this);
}

void DragWalker::Update() {
  const float width = static_cast<float>(std::max(world().Get<Screen>().width, 1));
  Vec2 pull = dragging_ ? (current_ - start_) / width : Vec2{0};
  // On a screen 1000 pixels wide, a pull of 40 gives 0.04 / 0.08 = 0.5, half of topSpeed.
  const float strength = std::min(glm::length(pull) / fullPull, 1.0f);
  // This threshold also keeps normalize away from a zero vector.
  const bool moving = strength > 0.01f;
  if (moving) {
    pull = glm::normalize(pull) * strength;
    const float yaw = cameraTransform ? cameraTransform->eulerAngles().y : 0.0f;
    const Vec3 direction = YawDegrees(yaw) * Vec3{pull.x, 0, pull.y};
    const Vec3 step = direction * topSpeed * world().time().delta + Vec3{0, -2.0f * world().time().delta, 0};
    const Vec3 before = transform().position();
    if (auto* controller = gameObject().GetComponent<CharacterController>())
      controller->Move(step);
    else
      transform().Translate(step);
    // Measured from the position actually reached, so a blocked step adds nothing.
    distance_ += glm::length(Vec2{transform().position().x - before.x, transform().position().z - before.z});
    if (Transform* b = body.Get()) b->SetRotation(LookRotation(direction));
  }
  // A start or stop switches at once; otherwise a running transition finishes first.
  if (moving != running_ || !animator->IsInTransition()) {
    const char* state = moving ? (carrying ? "RunCarry" : "Run") : (carrying ? "IdleCarry" : "Idle");
    if (!animator->IsInState(state)) animator->Play(state);
    running_ = moving;
  }
}

}  // namespace ps
