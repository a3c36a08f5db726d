#pragma once
// The free-table sign: how many tables are still free for the customers already inside. It reads both counts
// every frame and rewrites its text only when their difference changes.
#include <cstdint>

#include "actors/count_providers.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class GameObject;
class WorldText;

class TableCounter : public Component {
 public:
  Ref<WorldText> textMesh;
  Ref<GameObject> customerCountProvider;  // carries an ICustomerCountProvider
  ICustomerCountProvider* customerProvider = nullptr;
  Ref<GameObject> tableCountProvider;  // carries an ITableCountProvider
  ITableCountProvider* tableProvider = nullptr;
  int32_t lastValue = -1;  // the difference shown last

  void Update() override;
};

}  // namespace ps
