#pragma once
// Items and the restaurant's item tables: the template every station copies for a kind of item, and the
// managers a restaurant scene places once.
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "floor/item_data_manager.h"
#include "floor/item_type.h"

namespace ps {

class ItemManager;

namespace kit {

// The model name of a kind: "item_" and the kind's name in lower case with underscores between its words
// ("item_dirty_plates", "item_sushi_maki1").
std::string ItemModelName(ItemType type);

// A carried item of a kind: the Item with its model as a child, sized from the model's bounds (its height is
// what it adds to a pile, or the model's nest for a kind whose copies sit inside each other). A kind the model library
// has no model for gets a small neutral box, so that a scene still works while its art is missing.
Template ItemTemplate(ItemType type);

// What each kind is worth, as rewards relative to the restaurant's reward modifier.
struct ItemValue {
  ItemType type = ItemType::Any;
  float relative = 1;
};

// The restaurant's item value table.
ItemDataManager& ItemValues(World& world, const std::vector<ItemValue>& values);

// The start-up seeding: tables and seats announce themselves to it; seats are seeded below `untilLevel`.
ItemManager& ItemSeeding(World& world, int32_t untilLevel = 1);

}  // namespace kit
}  // namespace ps
