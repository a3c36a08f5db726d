#pragma once
// The places customers sit and leave their dishes: a dining table with its two chairs, and a bar table with its
// stool. Each is a seat customers reserve (announced on the hub once enabled), with the pile on its top where
// dishes stay after the meal and the spot on open floor where a customer stands to sit down. The tops stand on
// the layer "Table", where cleaners look for dishes around them.
#include <string>

#include "floor/bot_location.h"
#include "floor/item_type.h"
#include "scenes/kit/kit.h"

namespace ps {

class ItemSource;

namespace kit {

struct TableDef {
  Spot at;
  BotLocationType type = BotLocationType::Table;
  int32_t room = 6;                     // dishes the top holds
  ItemType seededDish = ItemType::Any;  // a dish left on the top when the restaurant is seeded; Any: none
  ItemType leftDish = ItemType::Any;    // what a customer leaves on the top after the meal; Any: nothing
};

struct TableParts {
  GameObject& root;
  BotLocation& seat;
  ItemSource& top;     // where dishes stay; the player and the cleaners pick them up by walking in
  Transform& sitSpot;  // where a customer stands to sit, on open floor
};

TableParts Table(World& world, const TableDef& def);

// The sign by the door that shows how many tables are free: `customers` is the restaurant's customer manager,
// which tells both how many guests sit and how many tables there are.
void FreeTableSign(World& world, const Spot& at, GameObject& customers);

}  // namespace kit
}  // namespace ps
