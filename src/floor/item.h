#pragma once
// A thing that is carried: a scene object that always belongs to exactly one ItemStack.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "floor/item_type.h"

namespace ps {

class Item : public Component {
 public:
  ItemType itemType = ItemType::Any;
  Vec3 size{1, 1, 1};           // world units; y is what it adds to a pile, the largest is its scatter radius
  float overhang = 0;           // world units its model rises above size.y: the rim of a cone nested in a pile
  Vec3 carryRotation{0, 0, 0};  // Euler degrees relative to the stack root while it is stacked
  Ref<Transform> model;         // the visual child that is punched on landing

  // The scene's value of this kind of item; 0 without a value table or a row for the kind.
  double value() const;
  // A short squash of the model when the item lands.
  void PunchScale();
};

}  // namespace ps
