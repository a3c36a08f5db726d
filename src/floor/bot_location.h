#pragma once
// A seat (a table or a bar table) that customers can reserve. It announces itself on the hub half a second
// after it is enabled, and withdraws at once when disabled. Its ItemSource, if any, is where dishes are left.
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace ps {

enum class BotLocationType : int32_t { Table = 0, BarTable = 1 };

class BotLocation : public Component {
 public:
  static constexpr float kAnnounceDelay = 0.5f;  // seconds, scaled

  BotLocationType type = BotLocationType::Table;
  bool reserved = false;          // not saved
  Ref<Transform> targetLocation;  // where a customer stands to use the seat

  void OnEnable() override;
  void OnDisable() override;

  void Reserve() { reserved = true; }
  void Release() { reserved = false; }
  bool IsReserved() const { return reserved; }
};

}  // namespace ps
