#pragma once
// A short text that stands in the world above a pile ("3/5"). Its drawing belongs to the UI layer; the floor
// only writes the text.
#include <string>

#include "engine/scene/component.h"

namespace ps {

class WorldLabel : public Component {
 public:
  std::string text;
};

}  // namespace ps
