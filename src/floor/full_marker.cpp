#include "floor/full_marker.h"

#include "engine/scene/game_object.h"
#include "floor/item_stack.h"
#include "framework/util.h"

namespace ps {

void FullMarker::Set(Component& owner, ItemStack& stack, bool enabled) {
  GameObject* marker = indicator.Get();
  if (!marker) return;
  if (showStep_) owner.StopRoutine(showStep_);
  showStep_ = nullptr;
  if (!enabled) {
    marker->SetActive(false);
    return;
  }
  // The offset is in world units, taken now; the root's position is read when the marker appears.
  const Vec3 offset = Vec3{0, 1, 0} * stack.currentStackHeight;
  Ref<GameObject> target = marker;
  Ref<Transform> root = stack.stackRoot;
  showStep_ = owner.StartRoutine(Util::Schedule(kShowDelay, [target, root, offset] {
    if (!target || !root) return;
    target->transform().SetPosition(root->position() + offset);
    target->SetActive(true);
  }));
}

}  // namespace ps
