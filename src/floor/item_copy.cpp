/*
 * Instantiates item templates and hands back the Item on the copy; the Transform overload
 * delegates to the pose overload and adds the warning.
 */
#include "floor/item_copy.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ps {

Item* SpawnItemCopyAt(World& world, const Template& itemTemplate, const Vec3& position, const Quat& rotation,
                      Transform* parent) {
  if (!itemTemplate.valid()) return nullptr;
  GameObject& copy = world.Instantiate(itemTemplate, position, rotation, parent);
  Item* item = copy.GetComponent<Item>();
  // The copy already hangs under the parent, so returning nullptr alone would leave an object
  // there that no caller knows of.
  if (!item) world.Destroy(copy);
  return item;
}

Item* SpawnItemCopy(World& world, const Template& itemTemplate, const Transform& at, Transform& parent,
                    const char* who) {
  Item* item = SpawnItemCopyAt(world, itemTemplate, at.position(), at.rotation(), &parent);
  if (!item) LogWarning("{}: the item template of {} is unset or makes no item", who, parent.gameObject().name());
  return item;
}

}  // namespace ps
