#include "floor/item_data_manager.h"

namespace ps {

void ItemDataManager::Awake() {
  RegisterInstance();
  for (const ItemData& row : itemValues) {
    const int64_t amount = Reward(row.reward).Init();
    // A repeated row keeps the first one's value.
    itemValueDict.TryAdd(row.itemType, amount);
  }
}

int64_t ItemDataManager::GetValue(ItemType type) const {
  const int64_t* v = itemValueDict.Find(type);
  return v ? *v : 0;
}

}  // namespace ps
