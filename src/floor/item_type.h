#pragma once
// Every kind of thing that is carried, stacked and sold; stored and saved as its number.
#include <cstdint>

namespace ps {

// Any is an ordinary value for stacks; staff jobs read it as "whatever kind".
enum class ItemType : int32_t {
  Any = 0,
  DogFood = 1,
  IronBar = 2,
  WoodPlank = 3,
  Sword = 4,
  WoodenSpear = 5,
  IronSpear = 6,
  Puppy = 7,
  DirtyPlates = 8,
  CleanPlates = 9,
  Tomato = 10,
  Steak = 11,
  Cheese = 12,
  Pizza = 13,
  Hamburger = 14,
  PoultryLeg = 15,
  Chicken = 16,
  DirtyCup = 17,
  CleanCup = 18,
  BeerCup = 19,
  SushiMaki1 = 20,
  SushiNigiri1 = 21,
  SushiUramaki1 = 22,
  SushiType4 = 23,
  Seaweed = 24,
  Risebag = 25,
  Salmon = 26,
  Shrimp = 27,
  Avokado = 28,
  BubbleTea = 29,
  Butter = 30,
  Milk = 31,
  Kiwi = 32,
  Chocolate = 33,
  Apple = 34,
  Croissant = 35,
  Donut = 36,
  Cupcake = 37,
  Pie = 38,
  IceCream = 39,
  Coffee = 40,
  IcecreamCone = 41,
  Banana = 42,
  Corn = 43,
  Lime = 44,
  BlackBeans = 45,
  Chili = 46,
  Cactus = 47,
  Taco = 48,
  Burrito = 49,
  Nachos = 50,
  Corncob = 51,
  Hotsauce = 52,
  Juice1 = 53,
  Juice2 = 54,
  Juice3 = 55,
};

inline constexpr int32_t kItemTypeCount = 56;

// The enumeration name, "Unknown" outside the range.
const char* ItemTypeName(ItemType type);

}  // namespace ps
