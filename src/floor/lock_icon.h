#pragma once
// The label beside an experience lock that says which level opens it: "Chef (Level 5)".
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class WorldLabel;

class LockIcon : public Component {
 public:
  int32_t levelToUnlock = 0;  // 0-based; shown counted from 1
  bool useMainTitle = true;
  bool useDash = false;  // "(Level-5)" instead of "(Level 5)"
  Ref<WorldLabel> levelNeededText;

  void Start() override;
  std::string Text() const;
};

}  // namespace ps
