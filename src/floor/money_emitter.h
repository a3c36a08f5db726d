#pragma once
// Turns an amount into a few pieces of money thrown one after the other onto free spots of the floor around a
// target, away from the player: more pieces for larger amounts, up to a maximum plus one, the remainder on the
// last piece. Beyond a thousand pieces out, a landing piece is merged into one lying close by.
#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class Collider;
class Money;
class ObjectPooler;
class Transform;

class MoneyEmitter : public Component {
 public:
  static constexpr int kDefaultMaxPieces = 5;
  static constexpr int kMergeBufferSize = 300;  // shared by every emitter
  static constexpr int kSpotBufferSize = 30;
  static constexpr int kMergeAbove = 1000;  // pieces out before landing pieces merge

  Ref<ObjectPooler> pooler;
  Vec3 moneySpawnOffset{0, 0, 0};      // start of the pieces, relative to the emitter
  Ref<Transform> moneyTargetLocation;  // centre of the landing ring; the emitter itself when unset
  float randomTargetRadiusMin = 1.5f;  // metres
  float randomTargetRadiusMax = 2.5f;  // metres
  float priceToPiecesMultiplier = 1;   // scales the amount that earns the most pieces
  bool receiveExperience = true;       // copied into every piece

  void EmitMoney(int64_t value) { EmitMoney(value, kDefaultMaxPieces); }
  void EmitMoney(int64_t value, int maxPieces);

  // How many pieces an amount makes, and the worth of piece `index` of them.
  static int PieceCount(int64_t value, int maxPieces, double rewardModifier, float priceToPiecesMultiplier);
  static int64_t PieceValue(int64_t value, int pieces, int index);

  void SetMoneyOnGround(Money& piece);
  Money* FindCloseByMoney();
  // An emitter that goes away mid-throw (a customer who leaves) still puts the whole amount on the floor.
  void OnDestroy() override;
  Vec3 GetTargetPosition();

 private:
  Routine CreateMoney(int64_t value, int maxPieces);

  static inline std::array<Collider*, kMergeBufferSize> colliders_{};
  int64_t unthrown_ = 0;  // of the amounts being thrown, what has not left the emitter yet
  std::array<Collider*, kSpotBufferSize> results_{};
};

}  // namespace ps
