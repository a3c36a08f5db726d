#pragma once
// What every hired worker shares: walking to a point with a forgiving arrival, taking items from a source and
// dropping them into a sink at a fixed pace, idling until something can be done, the walking-speed and carry
// levels the hiring desk sells, the drop-in of a new hire at the desk with its waving and cheering, and its
// place in the area prioritizer's lists while it is enabled.
//
// Every bot class runs its work as a state machine with one routine per state: each routine ends by setting
// the next state, which starts the next routine. No state ends a bot; a hired bot works until its scene ends.
#include <cstddef>
#include <functional>

#include "actors/staff_type.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "floor/item_type.h"
#include "framework/state_machine.h"

namespace ps {

class Animator;
class CarryAnimationController;
class ItemSink;
class ItemSource;
class NavMeshAgent;
class Stacker;
class Transform;

class StaffBase : public Component {
 public:
  using Interrupt = std::function<bool()>;

  static constexpr float kWalkPoll = 0.1f;     // seconds between the checks of a walk
  static constexpr float kPathPoll = 0.2f;     // while a path is still being planned
  static constexpr float kItemSeconds = 0.2f;  // one item taken or dropped
  static constexpr float kDropCap = 2;         // a drop never lasts longer, whatever its timeout
  // Game time advances in whole frames: a time that has passed is compared with this much slack, so that
  // ten waits of 0.2 s count as the 2 s they are.
  static constexpr double kTimeSlack = 1e-4;
  static constexpr float kLandHeight = 80;  // a new hire falls in from this world height
  static constexpr float kFallSeconds = 2;
  static constexpr float kWaveDelay = 1.9f;  // after landing, before it waves

  Ref<NavMeshAgent> agent;
  Ref<Animator> animator;
  StaffType staffType = StaffType::PlatesFiller;
  Ref<CarryAnimationController> carryAnimationController;
  int32_t originalMaxCarryCapacity = 2;
  int32_t maxCarryCapacity = 2;
  float speedInMinLevel = 4;
  float speedInMaxLevel = 6;
  Ref<Stacker> stacker;
  bool initiated = false;
  bool waiting = false;

  // Puts the bot to work once: switches it on, finds its parts and its avoidance priority, and takes its
  // capacity as the base the capacity level adds to. `instant` is true for bots restored from the save.
  virtual void Initiate(bool instant);
  // Walks to a point; ends on arrival (within twice the stopping distance, or stopped by anyone) or when
  // the interrupt answers true, which leaves the agent stopped. The random offset only ever adds to x and z.
  virtual Routine GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition);
  // Walks to the source's standing point with the random offset, given up once `gives` answers false.
  // `ranDry` says whether it was given up, or there was no source to walk to.
  Routine GoToSource(Ref<ItemSource> source, Interrupt gives, bool& ranDry);
  // Takes items one at a time until full, the source runs out, or the timeout has passed. `Any` takes the
  // source's bottom item, another kind the topmost item of that kind.
  virtual Routine PickUpItems(Ref<ItemSource> source, ItemType itemType, float timeout);
  virtual void SetSpeedLevel(int speedLevel, int maxSpeedLevel);
  virtual void SetCapacityLevel(int capacityLevel);
  // Drops the carried items, topmost first, while the sink has room; never longer than two seconds.
  virtual Routine DropAllItems(Ref<ItemSink> sink, float timeout);
  // Asks at once and then every interval; shows the idling pose meanwhile. Ends when the answer is true.
  virtual Routine Idle(Interrupt interruptCallback, float callbackInterval);

  // How many items the bot holds, and whether that is all it may carry.
  int CarriedItems() const;
  bool HandsFull() const { return CarriedItems() >= maxCarryCapacity; }
  // At the desk: waves, cheers at a purchase, and drops in when it is new.
  void Wait();
  void Cheer();
  void Land();

  // Where a bot stands to work at a place: the "StaffSpot" its furniture marks on the open floor beside it,
  // or the place itself.
  static Vec3 StandingPoint(const Component& place);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // One row of a bot class's state table: the routine the state starts.
  template <class Bot, class E>
  struct StateRoutine {
    E state;
    Routine (Bot::*routine)();
  };

  // The base start step: initiates a bot that was switched on outside the desk.
  virtual void StartStep();
  // The bot's own parts again at its start; the agent switched on at once when asked, before its first walk.
  void TakeStackerAndAgent(bool switchAgentOn);
  // Puts the machine to work from Begin, which goes on to the check point at once. Every other state starts
  // its row's routine; End, which no bot sets, has none. The table outlives the bot: a static of the class's start
  // step.
  template <class Bot, class E, size_t N>
  void RunStates(StateMachine<E>& machine, const StateRoutine<Bot, E> (&routines)[N]) {
    machine.OnChange = [this, &machine, &routines](E state) {
      if (state == E::Begin) {
        machine.SetState(E::GoToCheckPoint);
        return;
      }
      for (const StateRoutine<Bot, E>& row : routines)
        if (row.state == state) {
          StartRoutine((static_cast<Bot&>(*this).*row.routine)());
          return;
        }
    };
    machine.SetState(E::Begin);
  }
  // A bot class's walks to its check point: the point plus a random point of the disc of this radius.
  Vec3 Jitter(Vec3 point, float radius);
  // A bot with nothing to do waits at its gathering point, not on the spot where it last worked: standing there
  // it would hold off for good another bot who comes to work at that spot, or one on its way out. Walks there
  // (with the jitter) unless it stands within `near` of the point already.
  Routine StepAside(const Transform* point, float jitter, float near);
  // A walk's start: the agent switched on and sent to the point, moved by the random offset when asked (the
  // point is left where the walk goes). Answers the agent, or nothing (logged) for a bot without one.
  NavMeshAgent* SetOff(Vec3& position, bool addRandomPosition);

 private:
  bool listed_ = false;
};

}  // namespace ps
