#pragma once
// The neat block of money pieces that both kinds of money pile build: the slot of each piece, the flight of a
// piece into its slot, and the hand-over of the landed pieces to the player's wallet at about a hundred pieces a
// second. A hand-over still running when the game saves is finished at once, so a save never loses its money.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub.h"

namespace ps {

class Collider;
class FeedbackPlayer;
class Money;
class ObjectPooler;
class PlayerResources;
class Tween;
class WorldText;

class MoneyBlock : public Component {
 public:
  Ref<ObjectPooler> pooler;
  Ref<WorldText> amountText;                // optional: shows the pile's value
  Ref<FeedbackPlayer> moneyPickupFeedBack;  // optional: played when the player takes the pile
  std::string saveDataID = "MoneyPile";     // slot in the per-object store
  Ref<Transform> depositLocation;
  Ref<Transform> moneyRoot;        // corner of the block; the pile itself when unset
  float moneyHeight = 0.1f;        // metres, one piece
  float moneyLength = 0.3f;        // metres along world z
  float moneyWidth = 0.7f;         // metres along world x
  int stackMaxColumns = 3;         // pieces across (x)
  int stackMaxRows = 6;            // pieces deep (z)
  int stackMaxHeight = 10;         // layers (y)
  int maxPieces = 180;             // slots of the block: columns x rows x layers
  std::vector<Ref<Money>> moneys;  // pieces that have landed in the block
  Ref<Collider> collectCollider;   // the walk-in volume; the pile's own collider when unset

  static constexpr float kFlightSeconds = 0.5f;

  // Slot `index` of the block; at or beyond maxPieces, the overflow point above its middle.
  Vec3 GetNextMoneyPosition(int index) const;
  // Flies a pooled piece from a point into slot `index`; the callback gets the piece when it lands.
  Tween* AddMoneyModel(const Vec3& fromPosition, int index, std::function<void(Money&)> onLanded);
  void RefreshText(int64_t value);
  bool IsHandingOver() const { return handover_ != nullptr; }

 protected:
  void TakeCollider();
  // Hands `value` to the wallet over the landed pieces, the last first; a piece earns experience while the
  // running total is within `valueWithExperience`. With no piece landed yet, one piece carries it all.
  void StartHandOver(PlayerResources& wallet, int64_t value, int64_t valueWithExperience);
  // The pieces listed minus those handed over; logs and corrects a count below the list.
  int TakeLandedPieces(int currentPieces);
  void FinishHandOver();
  virtual void OnHandOverStarted() {}

 private:
  struct HandOver {
    Ref<PlayerResources> wallet;
    std::vector<Ref<Money>> pieces;
    int64_t value = 0;
    int64_t valueWithExperience = 0;
    int64_t given = 0;
    int next = 0;  // position of the next piece, counting down
  };
  Routine GiveMoneyToPlayer(std::shared_ptr<HandOver> handOver);
  static void GiveNext(HandOver& h);

  std::shared_ptr<HandOver> handover_;
};

}  // namespace ps
