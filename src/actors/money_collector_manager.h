#pragma once
// The money robot's job board: the pile it deposits into and the places it searches for money, in order.
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class MoneyPile;
class Transform;

class MoneyCollectorManager : public SingletonBehavior<MoneyCollectorManager> {
 public:
  Ref<MoneyPile> moneyPile;
  std::vector<Ref<Transform>> moneyCheckLocations;

  void Awake() override;
  // Sorts the search places by their straight-line distance to the pile, nearest first.
  void ArrangeMoneyCheckLocationsByDistance();
};

}  // namespace ps
