#pragma once
// Which fields give which produce: for each row, every item source below its root gives the row's kind.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "floor/item_type.h"
#include "framework/singleton.h"

namespace ps {

class ItemSource;
class Transform;

struct FarmStaffManagerData {
  ItemType itemType = ItemType::Any;
  Ref<Transform> farmRoots;
};

class FarmStaffManager : public SingletonBehavior<FarmStaffManager> {
 public:
  std::vector<FarmStaffManagerData> farmStaffManagerData;
  std::map<ItemType, std::vector<Ref<ItemSource>>> ingredientSources;  // built at start

  void Awake() override;
  void Start() override;

  // From a random entry of the kind's list, the first active one going round once; none otherwise.
  ItemSource* GetSourceWithType(ItemType type);
};

}  // namespace ps
