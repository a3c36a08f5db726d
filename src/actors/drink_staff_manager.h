#pragma once
// The bar staff's job board: the clean-cup and drink-cup places, the bar's rest point, and the bar tables'
// sources in turn.
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class ItemSink;
class ItemSource;
class Transform;

class DrinkStaffManager : public SingletonBehavior<DrinkStaffManager> {
 public:
  static constexpr int kTableDraws = 50;  // further draws after the first

  Ref<Transform> drinkServerCheckPoint;
  int cleanCupSourceIndex = 0;
  Ref<ItemSink> cleanCupSink;
  Ref<ItemSink> drinkCupSink;
  Ref<ItemSource> drinkCupSource;
  Ref<Transform> drinkTableSourceRoot;
  std::vector<Ref<ItemSource>> drinkTableSources;  // collected below the root at start, inactive ones too
  int drinkTableSourcesIndex = 0;

  void Awake() override;
  void Start() override;

  // One lap over the shared board's clean-plate sources from the cursor: the first active one holding a
  // clean cup; the cursor moves on by one only when one is found.
  ItemSource* GetNextCleanCupSource();
  // The next active bar table; after 50 further draws the last one drawn, with an error. None only for an
  // empty list.
  ItemSource* GetNextDrinkTableSource();
  const std::vector<Ref<ItemSource>>& GetDrinkTableSources() const { return drinkTableSources; }
};

}  // namespace ps
