/*
 * Collects money pieces that touch the trigger: an accepted piece takes a place at once, flies to
 * the robot by tween, and on landing adds its value, is destroyed and turns on the bill model of
 * its place. Places fill from the bottom and are emptied from the top.
 */
#include "actors/bot_money_collector.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/money.h"

namespace ps {

void BotMoneyCollector::Start() {
  FindCollider();
  Clear();
}

void BotMoneyCollector::FindCollider() {
  if (!collectCollider)
    if (auto* own = gameObject().GetComponent<Collider>()) collectCollider = *own;
}

void BotMoneyCollector::OnTriggerEnter(Collider& other) {
  if (currentPieces >= maxPieces) return;
  if (Money* piece = other.gameObject().GetComponent<Money>(); piece && piece->collectable) CollectMoney(*piece);
}

void BotMoneyCollector::CollectMoney(Money& money) {
  // Keeps a second trigger contact from collecting the same piece while it is in flight.
  money.SetCollectable(false);
  money.StopRotation();
  const Vec3 from = money.transform().position();
  // The place is the count before the increment: with two pieces held, the new one gets model 2.
  const int slot = currentPieces;
  ++currentPieces;
  ++inFlight_;
  Ref<Money> piece(money);
  Ref<BotMoneyCollector> self(this);
  world()
      .Get<Tweens>()
      .Float(0, 1, kPickUpSeconds,
             [piece, self, from](float v) {
               Money* m = piece.Get();
               BotMoneyCollector* robot = self.Get();
               if (!m || !robot) return;
               // Worked out anew at each step, so the piece homes in on a robot that keeps moving.
               const Vec3 to = robot->transform().position() + Vec3{0, kCarryHeight, 0};
               m->transform().SetPosition(from + (to - from) * std::clamp(v, 0.0f, 1.0f));
             })
      .SetTarget(*this)
      .OnComplete([piece, self, slot] {
        BotMoneyCollector* robot = self.Get();
        Money* m = piece.Get();
        if (!robot) return;
        // Lowered even if the piece has vanished on the way, or PiecesInFlight would never return
        // to zero.
        --robot->inFlight_;
        if (!m) return;
        robot->currentValue = SaturatingAdd(robot->currentValue, m->value);
        if (m->receiveExperience) robot->currentValueWithExp = SaturatingAdd(robot->currentValueWithExp, m->value);
        m->Destroy();
        robot->ShowModel(slot, true);
      });
}

void BotMoneyCollector::RemovePiece(int64_t value, int64_t expValue) {
  if (currentPieces > 0) {
    --currentPieces;
    ShowModel(currentPieces, false);
  }
  currentValue = std::max<int64_t>(0, currentValue - value);
  if (expValue > 0) currentValueWithExp = std::max<int64_t>(0, currentValueWithExp - expValue);
}

// The in-flight count is left alone, because landings still to come lower it themselves.
void BotMoneyCollector::Clear() {
  currentPieces = 0;
  currentValue = 0;
  currentValueWithExp = 0;
  for (size_t i = 0; i < moneyModels.size(); ++i) ShowModel(static_cast<int>(i), false);
}

void BotMoneyCollector::SetDisabled(bool value) {
  FindCollider();  // the robot may switch it on before this part has started
  if (Collider* c = collectCollider.Get()) c->SetEnabled(!value);
}

void BotMoneyCollector::ShowModel(int index, bool shown) {
  // A robot with fewer models than maxPieces still carries the surplus pieces, only unseen.
  if (index < 0 || static_cast<size_t>(index) >= moneyModels.size()) return;
  if (Transform* model = moneyModels[static_cast<size_t>(index)].Get()) model->gameObject().SetActive(shown);
}

}  // namespace ps
