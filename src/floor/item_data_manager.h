#pragma once
// The restaurant's table of what each kind of item is worth. Values are resolved once, when the table is
// created, with the restaurant's modifiers of that moment; later changes of the income do not reach them.
#include <cstdint>
#include <vector>

#include "floor/item_type.h"
#include "floor/price.h"
#include "framework/serializable.h"
#include "framework/singleton.h"

namespace ps {

struct ItemData {
  ItemType itemType = ItemType::Any;
  Reward reward;
};

class ItemDataManager : public SingletonBehavior<ItemDataManager> {
 public:
  std::vector<ItemData> itemValues;                         // scene data; one row per kind
  SerializableDictionary<ItemType, int64_t> itemValueDict;  // filled on Awake

  int ExecutionOrder() const override { return -500; }
  void Awake() override;
  // 0 for a kind without a row.
  int64_t GetValue(ItemType type) const;
};

}  // namespace ps
