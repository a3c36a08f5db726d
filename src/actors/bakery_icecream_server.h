#pragma once
// The bakery's ice-cream server: it fills the ice-cream makers with cones from the cone crate, and once its hands
// are empty carries the finished ice cream from the makers to the ice-cream counter. Makers and their outputs come
// from the bakery's board, the cone crate from the shared one. Its walk has no interrupt and does not wait for the
// path to be planned.
#include <cstdint>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

class ConveyorTransformer;

enum class BakeryIcecreamServerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseIcecreamCooker = 2,
  GoToIncredients = 3,
  GetIncredients = 4,
  GoToCookerSink = 5,
  DropIncredients = 6,
  ChooseIcecreamSink = 7,
  ChooseIcecreamSource = 8,
  GoToIcecreamSource = 9,
  GetIcecream = 10,
  GoToIcecreamSink = 11,
  DropIcecream = 12,
  End = 13,  // never set
};

class BakeryIcecreamServer : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kMakerSettle = 0.05f;
  static constexpr float kSourceSettle = 0.1f;
  static constexpr float kNoConesRetry = 1;  // without a cone crate it looks again after this
  // Servers share the makers and the counter: a walk that gets no nearer this long this close to its end is over.
  static constexpr float kBesideTargetDistance = 1.2f;
  static constexpr float kNearerDistance = 0.05f;
  static constexpr float kBlockedSeconds = 3;

  StateMachine<BakeryIcecreamServerState> stateMachine{BakeryIcecreamServerState::Begin};
  Ref<ItemSource> icecreamConeSource;
  Ref<ItemSource> icecreamSource;
  Ref<ItemSink> icecreamSink;
  Ref<ConveyorTransformer> currentCooker;

  // A plain walk: on arrival within twice the stopping distance, once the agent is stopped by anyone, or beside a
  // spot another server holds.
  Routine GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition) override;

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseIcecreamCooker();
  Routine GoToIncredients();
  Routine GetIncredients();
  Routine GoToCookerSink();
  Routine DropIncredients();
  Routine ChooseIcecreamSink();
  Routine ChooseIcecreamSource();
  Routine GoToIcecreamSource();
  Routine GetIcecream();
  Routine GoToIcecreamSink();
  Routine DropIcecream();
  int Landed() const;
  int MakerRoom() const;
  bool IcecreamReady() const;
  bool SinkHasRoom() const;
  // Whether some maker's output has ice cream waiting, for an empty-handed bot that cannot fill any maker.
  bool AnyIcecreamWaiting() const;
};

}  // namespace ps
