#pragma once
// The return belt for dirty dishes: it drops a copy of its item onto its pile on a fixed delay while the
// pile has room, with the same belt and hatch as an ingredient spawner. It has no level and no boost.
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "floor/conveyor_belt.h"
#include "floor/item_source.h"

namespace ps {

class DirtyDishes : public Component {
 public:
  static constexpr float kFirstSpawnDelay = 0.5f;  // seconds from the start to the first dish

  Ref<Transform> door;
  Ref<ItemSource> itemSource;
  Ref<ConveyorBelt> conveyorBelt;
  TweenRef conveoyorTween;
  Template itemTemplate;
  Ref<Transform> spawnLocation;  // the station's own transform when unset
  float itemSpawnDelay = 2;      // seconds from finding room to the next dish

  // The spawn loop runs from the start until the object is switched off; switching it on again does not
  // bring the loop back.
  void Start() override { StartRoutine(CreateNewItems()); }
  void OnDisable() override { StopAllRoutines(); }
  void SpawnItem();

 private:
  Routine CreateNewItems();
};

}  // namespace ps
