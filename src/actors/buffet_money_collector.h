#pragma once
// The money robot: finds the money customers leave lying about, walks over it so that its carrying part picks
// the pieces up, and throws them onto the restaurant's money pile, where the player takes the whole sum at
// once. It looks around itself first and then at the board's search places in their order, one place a frame;
// it carries as many pieces as its capacity level allows and deposits once it is full or finds nothing more.
#include <array>
#include <cstdint>
#include <vector>

#include "actors/staff_base.h"
#include "framework/state_machine.h"

namespace ps {

class BotMoneyCollector;
class Collider;
class MoneyPile;

enum class BuffetMoneyCollectorState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  WaitForMoney = 2,
  Collect = 3,
  GoToMoneyPile = 4,
  DepositMoney = 5,
  End = 6,  // never set
};

class BuffetMoneyCollector : public StaffBase {
 public:
  static constexpr float kSearchRadius = 4;
  static constexpr float kStillThereRadius = 0.01f;  // a piece that has gone leaves no collider this close
  static constexpr float kPileJitter = 0.2f;
  static constexpr float kIdleInterval = 0.5f;
  static constexpr float kCollectDelay = 0.1f;
  static constexpr float kThrowHeight = 1.5f;       // pieces leave from this height above its feet
  static constexpr float kSecondsPerThrow = 0.01f;  // of frame time, for each piece thrown

  StateMachine<BuffetMoneyCollectorState> stateMachine{BuffetMoneyCollectorState::Begin};
  Ref<MoneyPile> moneyPile;                         // copied from the board at start
  std::vector<Ref<Transform>> moneyCheckLocations;  // copied from the board at start
  Ref<BotMoneyCollector> botMoneyCollector;
  Ref<Transform> nextLocation;  // the piece to walk to
  int32_t maxPiecesPerCarryCapacityLevel = 10;
  bool findingNextLocation = false;
  std::array<Collider*, 1> results{};  // the searches' hits; only the first is looked at

  // Pieces it may carry: ten for each capacity level and ten more. The item carry capacity is not used.
  void SetCapacityLevel(int capacityLevel) override;
  // The money search: the robot's surroundings within the frame, then the search places one a frame.
  Routine GetNextLocation();
  // Whether the chosen piece still lies where it lay.
  bool ValidateNextLocation();

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine WaitForMoney();
  Routine Collect();
  Routine GoToMoneyPile();
  Routine DepositMoney();
  Routine WalkToPile();
  Collider* FirstMoneyWithin(Vec3 centre);
  int Carried() const;
};

}  // namespace ps
