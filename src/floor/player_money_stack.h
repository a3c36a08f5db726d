#pragma once
// The decorative pile of bills the player carries: it grows when the money total rises and shrinks when it falls,
// in columns side by side and rows backwards. It shows at most kMaxBills bills whatever the total.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "framework/hub.h"

namespace ps {

class PlayerMoneyStack : public Component {
 public:
  static constexpr int kMaxBills = 48;

  Ref<Transform> moneyRoot;  // parent of the bills; the stack itself when unset
  Template moneyTemplate;    // one bill, with a Money component
  bool disableTrails = false;
  int64_t currentCount = 0;            // bills counted on the stack
  int64_t oldValue = -1;               // last money total seen; -1 until the first
  float moneyHeight = 0.1f;            // metres between bills upwards
  float moneyLength = 0.3f;            // metres between rows backwards
  float moneyWidth = 0.7f;             // metres between columns
  int32_t stackMaxHeight = 4;          // bills per column
  int32_t stackMaxLanes = 2;           // columns side by side
  int32_t itemPickUpMultiplier = 1;    // bills per unit of money gained
  std::vector<Ref<Transform>> monies;  // bottom first

  void Start() override;
  void AddMoney(int64_t count);
  void ArrangeMonies(int startIndex);
  // Where bill i of c stands on the stack.
  Vec3 BillPosition(int index, int count) const;

 private:
  void OnMoneyChange(const HubPayload& payload);
  Routine RemoveMoney(int64_t count);
};

}  // namespace ps
