#pragma once
// Something that can be handed an item directly, without a pile of its own.
#include "engine/scene/component.h"

namespace ps {

class Item;

class SinkReceiver : public Component {
 public:
  virtual void AddItem(Item& item) = 0;
};

}  // namespace ps
