#pragma once
// The base of every customer in every restaurant. It carries a customer from its creation by the manager to
// its removal: the walk to the lobby queue, the wait there with limited patience, admission or giving up, and
// at the end the walk out. Between admission and the walk out the restaurant's own customer runs its own road
// with the walking and queueing routines, the bill, the money emitter and the carried stack given here, and
// hands the customer back by setting the base state to Leave.
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "framework/state_machine.h"

namespace ps {

class Animator;
class CarryAnimationController;
class Item;
class ItemSource;
class LineManager;
class MeshRenderer;
class MoneyEmitter;
class NavMeshAgent;
class Stacker;

enum class BaseCustomerState : int32_t {
  None = 0,
  Begin = 1,
  GoToLobbyLineManager = 2,
  WaitInLobbyLine = 3,
  Leave = 4,
  End = 5
};

class BaseCustomer : public Component {
 public:
  static constexpr float kWaiterLength = 0.8f;      // a customer's share of a queue, metres
  static constexpr float kWalkPollSeconds = 0.1f;   // walks look at the agent this often
  static constexpr float kLobbyPollSeconds = 0.5f;  // the lobby wait looks at its flags this often
  static constexpr float kPatienceMinSeconds = 15;  // in the lobby queue, before giving up
  static constexpr float kPatienceMaxSeconds = 25;
  static constexpr float kEnterDelaySeconds = 0.2f;      // admitted at once: steps in after this
  static constexpr float kLateEnterDelaySeconds = 1.5f;  // admitted after a refusal, or given up
  static constexpr float kStillDistance = 0.00001f;      // moved less than this in a frame: standing
  static constexpr float kBesideTargetDistance = 1.2f;   // a walk this near its end may stop short of a taken spot
  static constexpr float kNearerDistance = 0.05f;        // progress of a walk, metres
  static constexpr float kBlockedSeconds = 3;            // no nearer this long: the spot is taken

  Ref<Animator> animator;                 // plays the states restaurant customers ask for ("Eat", "Drink")
  Ref<MeshRenderer> skinnedMeshRenderer;  // its colour is the tint the manager may give
  Ref<NavMeshAgent> agent;                // off while the customer stands in a queue or sits
  Ref<CarryAnimationController> carryAnimationController;
  Ref<MoneyEmitter> moneyEmitter;  // the manager gives it its pool
  Ref<MeshRenderer> meshRenderer;  // restaurants swap its mesh after eating
  StateMachine<BaseCustomerState> baseStateMachine{BaseCustomerState::Begin};
  Ref<LineManager> currentLinemanager;  // the queue the customer stands in or walks to
  Ref<Stacker> stacker;                 // looked up on the customer's object when it wakes
  int64_t orderValue = 0;               // the bill: owed for the items taken and not yet paid
  int64_t tipValue = 5;                 // left in the tip jar
  Vec3 leavePosition{0, 0, 0};          // where the customer walks out; set by the manager
  Ref<LineManager> lobbyLineManager;
  bool hasEntered = false;        // admitted into the restaurant, or placed inside at start
  bool hasReservedTable = false;  // holds a table; set by restaurant customers
  std::function<bool()> CanEnterRestaurant = [] { return true; };  // the manager's admission question
  Vec3 lastPosition{0, 0, 0};  // where the customer stood at the last frame it moved

  // The creation step; restaurant customers extend it and run this first.
  void Awake() override;
  void Update() override;

  // Starts the road of a freshly created customer.
  virtual void StartFromBeginning() { baseStateMachine.SetState(BaseCustomerState::Begin); }
  // Admission: the customer has left the lobby queue and its own road begins.
  virtual void EnterRestaurant() = 0;

  // Reserves a place in the line and walks to its end, following the end while it moves.
  Routine GoToLine(Ref<LineManager> line);
  Routine GoTo(Vec3 target);
  Routine Leave();
  // Makes the line current, holds a place in it and lets the customer walk; for customers placed straight in.
  void EnterLine(LineManager& line);
  // Takes the source's bottom item as a bot onto the own stack; nothing when none is ready.
  void GrabItem(ItemSource& source);
  void TeleportTo(const Vec3& position);
  // The shared money rule: the bill grows by the item's value, the tip by half of it, both in whole money.
  void AddToBill(const Item& item);

  bool HasEnded() const { return ended_; }
  bool IsFirstInLobby() const { return firstInLobby_; }

 private:
  void OnBaseState(BaseCustomerState state);
  Routine GoToLobbyLineManager();
  Routine WaitInLobbyLine();
  bool Arrived() const;
  void End();

  bool firstInLobby_ = false;
  bool leaving_ = false;
  bool ended_ = false;
};

}  // namespace ps
