#pragma once
// A customer of the sushi bar. It takes a free seat at a belt, sits and waits until a plated dish passes its
// seat, takes it, eats and pays at the seat; then it may queue for a bubble tea, drink it at a tea table and pay
// again, may leave a tip in the jar, and walks out. The seat or tea table stays reserved until someone takes the
// used plate or cup left there.
#include <cstdint>

#include "actors/base_customer.h"
#include "engine/render/draw.h"
#include "framework/state_machine.h"

namespace ps {

class BotLocation;
class ItemSource;
class SushiConveyor;

enum class SushiCustomerState : int32_t {
  Begin = 0,
  ChooseTable = 1,
  GoToTable = 2,
  WaitForFood = 3,
  GetFood = 4,
  Eat = 5,
  ChooseTeaLine = 6,
  GoToTeaLine = 7,
  WaitInLine = 8,
  GetTea = 9,
  MoveWithFortune = 10,  // never entered
  DrinkTea = 11,
  Pay = 12,
  Leave = 13,
  LeaveTip = 14,
  End = 15,
};

class SushiCustomer : public BaseCustomer {
 public:
  static constexpr Vec3 kSeatApproach{0, 0, -0.5f};  // from the seat, where the customer walks to
  static constexpr float kLinePollSeconds = 0.1f;
  static constexpr float kTeaTablePollSeconds = 0.1f;
  static constexpr float kReachSeconds = 0.5f;  // at the counter, before reaching for the tea
  static constexpr float kPickPollSeconds = 0.2f;
  static constexpr float kToSeatSeconds = 0.3f;  // the dish moving from the belt to the seat
  static constexpr float kToHandSeconds = 0.2f;  // the cup moving into the hand
  static constexpr float kShortMealSeconds = 2.5f;
  static constexpr float kLongMealExtra = 1.5f;  // a bill of ten reward modifiers or more takes this longer
  static constexpr int64_t kBigBill = 10;        // in truncated reward modifiers
  static constexpr float kTeaSeconds = 6.5f;
  static constexpr float kAfterPaySeconds = 0.5f;
  static constexpr float kPayRadiusMin = 0.5f;  // metres round the seat where the bills land
  static constexpr float kPayRadiusMax = 1.1f;
  static constexpr float kTipChance = 0.5f;  // below this draw no tip is left
  static constexpr float kBeforeTipSeconds = 0.5f;
  static constexpr float kAfterTipSeconds = 1;
  static constexpr Vec3 kCupDegrees{55, 0, -19};  // the cup tipped to the mouth

  Mesh fatMesh;  // the body after eating; none keeps the body as it is
  StateMachine<SushiCustomerState> stateMachine{SushiCustomerState::Begin};
  Ref<Transform> rightHand;
  Ref<ItemSource> currentSource;  // the drink counter while taking a tea
  Ref<BotLocation> table;         // the seat, later the tea table
  Ref<ItemSource> tableSource;    // the seat's pile
  Ref<SushiConveyor> sushiConveyor;
  Ref<Transform> foodItem;  // the plated dish taken from the belt
  bool drinkingTea = false;
  bool errorHappened = false;

  void Awake() override;
  void EnterRestaurant() override { SetState(SushiCustomerState::Begin); }
  void SetState(SushiCustomerState state) { stateMachine.SetState(state); }

  // How long a bill is eaten: 2.5 s, or 4 s from ten truncated reward modifiers on.
  static float EatSeconds(int64_t bill, double rewardModifier);

 private:
  void OnState(SushiCustomerState state);
  Routine ChooseTable();
  Routine GoToTable();
  Routine WaitForFood();
  Routine GetFood();
  Routine Eat();
  Routine ChooseTeaLine();
  Routine GoToTeaLine();
  Routine WaitInLine();
  Routine GetTea();
  Routine DrinkTea();
  Routine Pay();
  Routine LeaveTip();
  // Takes one tea from the counter of the current line onto the own stack and the bill.
  Routine GetItem();
  // Sits for the duration with the carried items (or the cup in the hand), then leaves what the seat's pile
  // makes of them; `dish` is destroyed with them.
  Routine Consume(float duration, Ref<Transform> dish);
  void SitDown();

  bool firstInLine_ = false;
  Vec3 origPosition_{0, 0, 0};
  Quat origRotation_{1, 0, 0, 0};
};

}  // namespace ps
