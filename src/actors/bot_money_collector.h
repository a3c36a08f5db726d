#pragma once
// The carrying part of the money robot: money pieces that touch its trigger fly up onto its back, where a stack
// of bill models shows what it carries. A pick-up counts against the limit from the moment it starts; its value
// counts once the piece has arrived, and a piece that earns experience is kept apart in `currentValueWithExp`.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class Collider;
class Money;
class Transform;

class BotMoneyCollector : public Component {
 public:
  static constexpr float kPickUpSeconds = 0.3f;
  static constexpr float kCarryHeight = 1.2f;  // a piece flies to this height above the robot's feet

  std::vector<Ref<Transform>> moneyModels;  // model i is shown while piece i is carried
  int32_t maxPieces = 6;
  int32_t currentPieces = 0;        // counted from the moment a pick-up starts
  int64_t currentValue = 0;         // counted when a pick-up completes
  int64_t currentValueWithExp = 0;  // the part of currentValue whose pieces earn experience
  Ref<Collider> collectCollider;    // the robot's own collider when unset

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void CollectMoney(Money& money);
  void RemovePiece(int64_t value, int64_t expValue);
  void Clear();
  void SetDisabled(bool value);
  bool IsFull() const { return currentPieces >= maxPieces; }
  // Pick-ups started whose pieces have not arrived yet: their value is still on its way.
  int PiecesInFlight() const { return inFlight_; }

 private:
  void FindCollider();
  void ShowModel(int index, bool shown);
  int inFlight_ = 0;
};

}  // namespace ps
