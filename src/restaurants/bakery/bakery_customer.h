#pragma once
// A customer of the bakery. Admitted from the lobby, it queues for a coffee, walks along the food counters taking
// one item at each that has enough for it, sits at a free table to drink the coffee and eat the rest, and pays
// onto the table. Then it may queue for an ice cream, which it pays where it stands, may leave a tip in the jar,
// and walks out. The table stays reserved until someone takes the cup it leaves there.
#include <cstdint>

#include "actors/base_customer.h"
#include "engine/render/draw.h"
#include "framework/state_machine.h"

namespace ps {

class BotLocation;
class ItemSource;

enum class BakeryCustomerState : int32_t {
  Begin = 0,
  GetCoffee = 1,
  ChooseFoodLine = 2,
  GetFood = 3,
  GoToTable = 4,
  DrinkAndEat = 5,
  ChooseIcecreamLine = 6,
  GetIcecream = 7,
  Pay = 8,
  Leave = 9,
  LeaveTip = 10,
  End = 11,
};

class BakeryCustomer : public BaseCustomer {
 public:
  static constexpr float kLinePollSeconds = 0.1f;   // in a line, the customer looks whether it is first
  static constexpr float kReachSeconds = 0.5f;      // at a counter, before reaching for the item
  static constexpr float kPickPollSeconds = 0.2f;   // an empty counter is looked at again after this
  static constexpr float kTablePollSeconds = 0.2f;  // no free table: asks again after this
  static constexpr float kToTableSeconds = 0.3f;    // the carried pile moving onto the table
  static constexpr float kToHandSeconds = 0.2f;     // the cup moving into the hand
  static constexpr float kDrinkSeconds = 3.5f;
  static constexpr float kShortMealSeconds = 3;  // a small bill is eaten this fast
  static constexpr float kLongMealExtra = 3;     // a bill of ten reward modifiers or more takes this longer
  static constexpr int64_t kBigBill = 10;        // in truncated reward modifiers
  static constexpr float kAfterPaySeconds = 0.5f;
  static constexpr float kTipChance = 0.5f;
  static constexpr float kBeforeTipSeconds = 0.5f;
  static constexpr float kAfterTipSeconds = 1;
  static constexpr Vec3 kSitOffset{-0.2f, 0, 0.1f};  // from the table's spot, where the customer walks to
  static constexpr Vec3 kCupDegrees{55, 0, -19};     // the cup tipped to the mouth

  Mesh fatMesh;  // the body after eating; none keeps the body as it is
  StateMachine<BakeryCustomerState> stateMachine{BakeryCustomerState::Begin};
  int32_t nextFoodLineindex = 0;  // the next food line search starts here
  Ref<Transform> rightHand;       // holds the coffee while drinking
  Ref<ItemSource> currentSource;
  Ref<BotLocation> table;
  bool gettingIcecream = false;  // on the ice-cream part of the road
  bool errorHappened = false;
  Ref<LineManager> coffeeLineManager;
  bool hasCoffee = false;

  void Awake() override;
  void EnterRestaurant() override { SetState(BakeryCustomerState::Begin); }
  void SetState(BakeryCustomerState state) { stateMachine.SetState(state); }

  // How long a bill is eaten: 3 s, or 6 s from ten truncated reward modifiers on.
  static float EatSeconds(int64_t bill, double rewardModifier);

 private:
  void OnState(BakeryCustomerState state);
  Routine GoToCoffeeLine();
  Routine GetCoffee();
  Routine ChooseFoodLine();
  Routine GetFood();
  Routine GoToTable();
  Routine DrinkAndEat();
  Routine ChooseIcecreamLine();
  Routine GetIcecream();
  Routine Pay();
  Routine LeaveTip();
  Routine WalkOut();
  // Stands in the current line until it is first.
  Routine WaitInLine();
  // Takes the bottom item of the current line's counter onto the bill, waiting while the counter is empty.
  Routine GetItem();
  Routine Drink();
  Routine Eat();
  Routine Consume(float duration);
  // An error on the road: out of the current line and on the way out, without paying.
  void GiveUp(const char* message);

  bool firstInLine_ = false;
  bool leaving_ = false;
};

}  // namespace ps
