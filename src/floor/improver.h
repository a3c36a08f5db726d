#pragma once
// A simple work place: each item that lands in its sink is moved to the operation point, held there for a
// fixed time, and moved on into its source. The topmost waiting item goes first.
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"

namespace ps {

class Improver : public Component {
 public:
  static constexpr float kMoveSeconds = 0.7f;
  static constexpr float kLoopStep = 0.2f;

  Ref<Transform> operationLocation;
  Ref<Transform> readyLocation;
  float baseDuration = 5;  // seconds at the operation point; no boost
  Ref<ItemSink> sink;
  Ref<ItemSource> source;
  int32_t waitingItems = 0;  // items landed and not yet taken

  void Start() override;
  void OnDisable() override { StopAllRoutines(); }

 protected:
  virtual void OnImprovingStart(Item& /*item*/) {}
  virtual void OnImprovingEnd(Item& /*item*/) {}

 private:
  Routine HandleImproving();
};

}  // namespace ps
