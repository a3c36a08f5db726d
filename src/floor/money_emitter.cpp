/*
 * Splits an amount over pooled pieces and throws them on arcs from a coroutine. EmitMoney starts
 * CreateMoney, which takes one piece at a time from the pooler, gives it its share and sends it to
 * a spot from GetTargetPosition; the landing callback then makes it collectable or merges it.
 * Several emissions can overlap, and they share unthrown_, the money no piece carries yet. That
 * total must fall exactly as pieces receive their value, because OnDestroy lays down whatever is
 * left in it.
 */
#include "floor/money_emitter.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "framework/game_handler.h"
#include "framework/util.h"

namespace ps {

namespace {
constexpr double kPiecesPerModifier = 5;  // amount of the most pieces, in reward modifiers
constexpr float kSpawnSpread = 0.4f;
constexpr float kThrowSeconds = 0.7f;  // all pieces of one emission are thrown within this
// Seconds in the air, drawn anew for each piece, so pieces may land in another order than they
// were thrown.
constexpr float kFlightMin = 0.5f, kFlightMax = 0.7f;
constexpr float kArcHeight = 3;
constexpr int kSpotTries = 10;
constexpr float kSpotClearance = 0.5f;  // radius kept free of the player
constexpr float kSpotHeight = 0.3f;
constexpr float kMergeRadius = 0.4f;
}  // namespace

// The count follows a sine, rising fast for small amounts and flattening near the top. With
// modifier 10, multiplier 1 and maxPieces 5, d is 50: a value of 25 gives sin(45°) * 5 = 3.5, cut
// to 3, plus 1 = 4 pieces. The added 1 keeps the count above zero for PieceValue's division.
int MoneyEmitter::PieceCount(int64_t value, int maxPieces, double rewardModifier, float priceToPiecesMultiplier) {
  const double d = std::trunc(rewardModifier * priceToPiecesMultiplier * kPiecesPerModifier);
  // A product below 1 truncates to 0; the infinite ratio is then capped to 1 and gives the most
  // pieces.
  const double ratio = d == 0 ? INFINITY : static_cast<double>(value) / d;
  const auto t = static_cast<float>(std::min(ratio, 1.0));
  return static_cast<int>(std::sin(t * kPi / 2) * static_cast<float>(maxPieces)) + 1;
}

// The shares always add up to the value: 17 over 4 pieces gives 4, 4, 4 and 5.
int64_t MoneyEmitter::PieceValue(int64_t value, int pieces, int index) {
  const int64_t share = value / pieces;
  return index == pieces - 1 ? value - share * (pieces - 1) : share;
}

void MoneyEmitter::EmitMoney(int64_t value, int maxPieces) {
  if (value <= 0) {
    LogWarning("EmitMoney called with value: {}", value);
    return;
  }
  StartRoutine(CreateMoney(value, maxPieces));
}

Routine MoneyEmitter::CreateMoney(int64_t value, int maxPieces) {
  const int pieces =
      PieceCount(value, std::max(maxPieces, 0), GameHandler::GetRewardModifier(), priceToPiecesMultiplier);
  Random& random = world().random();
  int64_t left = 0;
  for (int i = 0; i < pieces; ++i) left = SaturatingAdd(left, PieceValue(value, pieces, i));
  // The whole emission is booked before its first piece leaves, while left tracks this emission's
  // own part of the shared total.
  unthrown_ = SaturatingAdd(unthrown_, left);
  for (int i = 0; i < pieces; ++i) {
    GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
    Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
    if (!piece) {  // a pool that may not grow: the rest of the amount is not thrown
      unthrown_ -= left;
      co_return;
    }
    // The pool regards inactive copies as free, so the piece must be active before the next one is
    // requested.
    copy->SetActive(true);
    const Vec3 start = transform().position() + moneySpawnOffset + random.InsideUnitSphere() * kSpawnSpread;
    piece->SetPositionAndRotation(start, EulerDegrees(random.InsideUnitSphere() * 360.0f));
    piece->receiveExperience = receiveExperience;
    piece->value = PieceValue(value, pieces, i);
    // From here the piece carries this money; leaving it in unthrown_ would make OnDestroy pay it
    // a second time.
    left -= piece->value;
    unthrown_ -= piece->value;
    piece->SetTrail(true);
    // Either object can go away during the flight, so the callback holds Refs and checks both.
    Ref<Money> landing(piece);
    Ref<MoneyEmitter> self(this);
    Util::BezierTo(piece->transform(), GetTargetPosition(), Vec3{0, kArcHeight, 0},
                   random.Range(kFlightMin, kFlightMax), Ease::Linear)
        .OnComplete([landing, self] {
          if (!landing) return;
          if (self) {
            self->SetMoneyOnGround(*landing);
          } else {  // the emitter is gone; the piece lands all the same
            landing->SetCollectable(true);
            landing->StartRotation();
          }
        });
    // Four pieces leave 0.175 seconds apart, the first without a wait.
    co_await Seconds(kThrowSeconds / static_cast<float>(pieces));
  }
}

void MoneyEmitter::OnDestroy() {
  // Zeroing the total while reading it means a repeated call lays nothing down.
  const int64_t rest = std::exchange(unthrown_, 0);
  if (rest <= 0) return;
  GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
  Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
  if (!piece) return;
  copy->SetActive(true);
  piece->SetPositionAndRotation(GetTargetPosition(), YawDegrees(world().random().Range(0.0f, 360.0f)));
  piece->receiveExperience = receiveExperience;
  piece->value = rest;
  piece->SetCollectable(true);
  piece->StartRotation();
}

Vec3 MoneyEmitter::GetTargetPosition() {
  const uint32_t playerMask = Layers::Mask({"PlayerCollider"});
  Physics& physics = world().Get<Physics>();
  Random& random = world().random();
  Vec3 spot{0};
  for (int attempt = 0; attempt < kSpotTries; ++attempt) {
    const Vec3 centre = moneyTargetLocation ? moneyTargetLocation->position() : transform().position();
    Vec2 direction = random.InsideUnitCircle();
    // A draw too close to zero has no direction to normalize; the spot is then the centre itself.
    direction = glm::length(direction) > 1e-5f ? glm::normalize(direction) : Vec2{0};
    const float r = random.Range(randomTargetRadiusMin, randomTargetRadiusMax);
    spot = centre + Vec3{direction.x * r, kSpotHeight, direction.y * r};
    // Only the hit count matters here. When each try meets the player, the last spot is used all
    // the same, so a caller always gets a position.
    if (physics.OverlapSphere(spot, kSpotClearance, playerMask, results_.data(), kSpotBufferSize) == 0) return spot;
  }
  LogWarning("Could not find a valid target position for money");
  return spot;
}

void MoneyEmitter::SetMoneyOnGround(Money& piece) {
  const ObjectPooler* pool = pooler.Get();
  if (pool && pool->activeObjects > kMergeAbove) {
    // Without the check against the piece itself, it would double its own value and then be
    // destroyed.
    if (Money* close = FindCloseByMoney(); close && close != &piece) {
      close->value = SaturatingAdd(close->value, piece.value);
      piece.Destroy();
      return;
    }
  }
  piece.SetCollectable(true);
  piece.StartRotation();
}

Money* MoneyEmitter::FindCloseByMoney() {
  const int hits = world().Get<Physics>().OverlapSphere(transform().position(), kMergeRadius, 1u << Money::Layer(),
                                                        colliders_.data(), kMergeBufferSize);
  for (int i = 0; i < hits && colliders_[static_cast<size_t>(i)]; ++i) {
    Money* m = colliders_[static_cast<size_t>(i)]->gameObject().GetComponent<Money>();
    // Money that earns experience must not mix with money that does not, since a merged piece has
    // a single flag for its whole value.
    if (m && m->collectable && m->receiveExperience == receiveExperience) return m;
  }
  return nullptr;
}

}  // namespace ps
