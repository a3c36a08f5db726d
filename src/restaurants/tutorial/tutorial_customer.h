#pragma once
// A customer of the juice bar: queues at one of the drink counters, takes one juice, walks to a free spot of the
// standing area, drinks it there, pays on the spot and leaves. It neither sits nor tips.
#include <cstdint>
#include <vector>

#include "actors/base_customer.h"
#include "framework/state_machine.h"

namespace ps {

class ItemSource;

enum class TutorialCustomerState : int32_t {
  Begin = 0,
  ChooseDrinkLine = 1,
  GoToLineManager = 2,
  WaitInLine = 3,
  GetDrink = 4,
  GoToSomewhere = 5,
  Drink = 6,
  Pay = 7,
};

class TutorialCustomer : public BaseCustomer {
 public:
  static constexpr float kReachSeconds = 0.5f;     // at the counter, before reaching for a juice
  static constexpr float kPickPollSeconds = 0.2f;  // an empty counter is looked at again after this
  static constexpr float kLineWaitPollSeconds = 0.1f;
  static constexpr float kLeaveLineSeconds = 0.2f;  // juice in hand, before stepping out of the line
  static constexpr float kDrinkSeconds = 2.5f;
  static constexpr float kToHandSeconds = 0.2f;  // the cup moving into the hand
  static constexpr float kAfterPaySeconds = 0.5f;

  StateMachine<TutorialCustomerState> stateMachine{TutorialCustomerState::Begin};
  Ref<Transform> rightHand;  // holds the juice while drinking
  Ref<ItemSource> currentSource;
  bool errorHappened = false;

  void Awake() override;
  void EnterRestaurant() override { SetState(TutorialCustomerState::Begin); }
  void SetState(TutorialCustomerState state) { stateMachine.SetState(state); }

  // The piece limit of a payment: the bill in reward modifiers, less one.
  static int PieceLimit(int64_t bill, double rewardModifier);

 private:
  void OnState(TutorialCustomerState state);
  Routine ChooseDrinkLine();
  Routine GoToLineManager();
  Routine WaitInLine();
  Routine GetDrink();
  Routine GoToSomewhere();
  Routine Drink();
  Routine Pay();
  // Takes one juice from the counter of the current line onto the bill; the count has no effect.
  Routine GetItem(int count);
  // Holds the carried juice in the right hand for the duration, standing still, then throws the cup away.
  Routine Consume(float duration);

  bool waitFinished_ = false;
};

}  // namespace ps
