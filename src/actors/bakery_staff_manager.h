#pragma once
// The bakery's own job board, beside the shared one: the coffee machines' outputs and the coffee counter for the
// coffee filler, the ice-cream makers, the ice-cream counter and the gathering point for the ice-cream server.
// Sources and makers are handed out in turn, skipping those that are not active; an inactive entry still uses
// up its turn. Filling the makers and emptying their outputs are asked for at different times, so each has its
// own cursor.
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class ConveyorTransformer;
class ItemSink;
class ItemSource;
class Transform;

class BakeryStaffManager : public SingletonBehavior<BakeryStaffManager> {
 public:
  Ref<ItemSink> coffeeSink;
  std::vector<Ref<ItemSource>> coffeeSources;
  int coffeeSourceIndex = 0;
  Ref<ItemSink> icecreamSink;
  int icecreamSourcesIndex = 0;  // over icecreamCookers, for their outputs
  std::vector<Ref<ConveyorTransformer>> icecreamCookers;
  int icecreamCookersIndex = 0;
  Ref<Transform> icecreamServerCheckpoint;

  void Awake() override;

  // Each answers the next active entry, or none after one lap without any: the bots then wait and ask again.
  ItemSource* GetNextCoffeeSource();
  ConveyorTransformer* GetNextIcecreamMaker();
  ItemSource* GetNextIcecreamSource();
  ItemSink* GetNextCoffeeSink() { return coffeeSink.Get(); }
  ItemSink* GetNextIcecreamSink() { return icecreamSink.Get(); }
};

}  // namespace ps
