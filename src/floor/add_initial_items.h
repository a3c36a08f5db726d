#pragma once
// Fills a source or a sink with starting items, once, one frame after it is first enabled. Other parts of
// the floor (drink fillers, belts, the start-up seeding) add single copies through it at any time.
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"

namespace ps {

class AddInitialItems : public Component {
 public:
  int32_t count = 0;  // items of the one-time fill
  Template itemTemplate;
  Ref<ItemSource> itemSource;  // this object's when unset
  Ref<ItemSink> itemSink;      // this object's when unset
  bool added = false;          // the one-time fill has run

  void Awake() override;
  void OnEnable() override;
  // One copy into each target that is set.
  void AddItem();
  void AddItemsNow(int countToAdd);

 private:
  Routine HandleAddingItems(int countToAdd);
  void AddCopy(Transform& location, Transform& parent, bool toSource);
};

}  // namespace ps
