#pragma once
// The road of a customer who serves itself, shared by the buffet's and the Mexican restaurant's customers: it
// queues for a plate, walks the food counters in order taking food from each one whose line it joins, sits at a
// free table, eats, pays onto the table, may then queue at the drink counter, drink at a bar table and pay
// again, may leave a tip in the jar, and walks out. The table it ate at stays reserved until someone takes what
// it leaves there.
//
// Self is the restaurant's customer class, which gives the few values the restaurants differ in:
// kSecondItemFrom (the ready items a counter must hold to give a second one), kSitOffset (from the table's
// spot, where the customer walks to), kLogName (its messages' prefix) and EatSeconds(bill, rewardModifier).
// State is its state enumeration, with the values of BuffetCustomerState; Manager its customer manager.
// The routines are defined in self_service_customer_impl.h and instantiated once, beside Self.
#include <cstdint>
#include <string>

#include "actors/base_customer.h"
#include "engine/render/draw.h"
#include "framework/state_machine.h"

namespace ps {

class BotLocation;
class ItemSource;

template <class Self, class State, class Manager>
class SelfServiceCustomer : public BaseCustomer {
 public:
  using StateType = State;

  static constexpr float kLinePollSeconds = 0.1f;      // in a line, the customer looks whether it is first
  static constexpr float kPlatePollSeconds = 0.2f;     // an empty plate stack is looked at again after this
  static constexpr float kReachSeconds = 0.5f;         // at a counter, before reaching for the food
  static constexpr float kPickPollSeconds = 0.2f;      // an empty counter is looked at again after this
  static constexpr float kNoLinePollSeconds = 0.3f;    // no food line to go to: asks again after this
  static constexpr float kTablePollSeconds = 0.2f;     // no free table: asks again after this
  static constexpr float kBarTablePollSeconds = 0.1f;  // with a drink, waits for a free bar table
  static constexpr float kLeaveLineSeconds = 0.2f;     // served, before stepping out of the line
  static constexpr int kFoodItems = 2;                 // at most this many from one counter
  static constexpr int kDrinkItems = 1;
  static constexpr float kDrinkSeconds = 6.5f;
  static constexpr float kAfterPaySeconds = 0.5f;
  static constexpr float kTipChance = 0.5f;
  static constexpr float kBeforeTipSeconds = 0.5f;
  static constexpr float kAfterTipSeconds = 1;
  static constexpr float kToHandSeconds = 0.2f;   // the cup moving into the hand
  static constexpr float kToTableSeconds = 0.3f;  // the plate moving onto the table
  static constexpr Vec3 kCupDegrees{55, 0, -19};  // the cup tipped to the mouth

  Mesh fatMesh;  // the body after eating; none keeps the body as it is
  StateMachine<State> stateMachine{State::Begin};
  int32_t nextFoodLineindex = 0;  // food lines visited; the next search starts here
  Ref<Transform> rightHand;       // holds the drink
  Ref<ItemSource> currentSource;
  Ref<BotLocation> table;  // the reserved table or bar table
  bool drinking = false;   // on the drink part of the road
  bool errorHappened = false;
  Ref<LineManager> platesLineManager;
  bool hasPlate = false;

  void Awake() override;
  void EnterRestaurant() override { SetState(State::Begin); }
  void SetState(State state) { stateMachine.SetState(state); }

 private:
  void OnState(State state);
  Routine GoToLineManager();
  Routine WaitInLine();
  Routine GetPlate();
  Routine ChooseFoodLine();
  Routine GetFood();
  Routine GoToTable();
  Routine Eat();
  Routine Pay();
  Routine ChooseDrinkLine();
  Routine GetDrink();
  Routine Drink();
  Routine LeaveTip();
  // Takes one item from the counter of the current line onto the bill, and more while it is well stocked.
  Routine GetItem(int maxCount);
  // Sits at the table for the duration with the carried items before it (or the drink in the hand), then
  // leaves what the table's pile makes of them: a used plate or cup.
  Routine Consume(float duration);
  // Logs "<kLogName>: <what>", steps out of the current line and walks out.
  void GiveUp(const char* what);
  void LogFailure(const char* what) const;

  bool firstInLine_ = false;
};

}  // namespace ps
