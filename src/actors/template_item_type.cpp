/*
 * Builds a throwaway object from the template, reads its Item's type and destroys it; Any stands
 * for an invalid template or one without an Item.
 */
#include "actors/template_item_type.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"

namespace ps {

ItemType TemplateItemType(World& world, const Template& itemTemplate) {
  if (!itemTemplate.valid()) return ItemType::Any;
  GameObject& probe = world.CreateObject("ItemKindProbe");
  probe.SetActive(false);
  itemTemplate.build(probe);
  const Item* item = probe.GetComponent<Item>();
  const ItemType type = item ? item->itemType : ItemType::Any;
  world.Destroy(probe);
  return type;
}

}  // namespace ps
