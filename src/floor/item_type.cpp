/*
 * Turns an item kind's number into its name through a table indexed by that number; the range
 * check in front gives every other number a valid string too.
 */
#include "floor/item_type.h"

namespace ps {

const char* ItemTypeName(ItemType type) {
  // Entries stand in the order of the enum numbers: Pizza = 13 reads entry 13. A new kind needs
  // its name at the same position, since a table left short would end in null pointers.
  static constexpr const char* kNames[kItemTypeCount] = {
      "Any",          "DogFood",       "IronBar",     "WoodPlank",  "Sword",    "WoodenSpear", "IronSpear",
      "Puppy",        "DirtyPlates",   "CleanPlates", "Tomato",     "Steak",    "Cheese",      "Pizza",
      "Hamburger",    "PoultryLeg",    "Chicken",     "DirtyCup",   "CleanCup", "BeerCup",     "SushiMaki1",
      "SushiNigiri1", "SushiUramaki1", "SushiType4",  "Seaweed",    "Risebag",  "Salmon",      "Shrimp",
      "Avokado",      "BubbleTea",     "Butter",      "Milk",       "Kiwi",     "Chocolate",   "Apple",
      "Croissant",    "Donut",         "Cupcake",     "Pie",        "IceCream", "Coffee",      "IcecreamCone",
      "Banana",       "Corn",          "Lime",        "BlackBeans", "Chili",    "Cactus",      "Taco",
      "Burrito",      "Nachos",        "Corncob",     "Hotsauce",   "Juice1",   "Juice2",      "Juice3",
  };
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < kItemTypeCount ? kNames[i] : "Unknown";
}

}  // namespace ps
