/*
 * Lays money pieces out in a block, flies pooled pieces into their slots and pays the block out to
 * a wallet. A pay-out lives in one shared HandOver record: StartHandOver fills it, and the routine
 * walks it frame by frame. FinishHandOver can drain the same record at once; as both advance the
 * same position and running total, no share is paid twice. Entering a landed piece into moneys is
 * left to the callback given to AddMoneyModel.
 */
#include "floor/money_block.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/world_text.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_resources.h"
#include "framework/util.h"
#include "ui/money_text.h"

namespace ps {

namespace {
constexpr float kArcHeight = 3;
constexpr float kTurnSeconds = 0.3f;
constexpr double kSecondsPerPiece = 0.01;  // pace of the hand-over
}  // namespace

void MoneyBlock::TakeCollider() {
  if (!collectCollider) collectCollider = gameObject().GetComponent<Collider>();
  // Replaces whatever maxPieces held: 3 columns x 6 rows x 10 layers give 180. A later change of
  // the dimensions needs this call again.
  maxPieces = stackMaxColumns * stackMaxRows * stackMaxHeight;
}

Vec3 MoneyBlock::GetNextMoneyPosition(int index) const {
  const Vec3 r = moneyRoot ? moneyRoot->position() : transform().position();
  const auto columns = static_cast<float>(stackMaxColumns);
  if (index >= maxPieces || index < 0)
    return r + Vec3{moneyWidth * columns / 2, moneyHeight * static_cast<float>(stackMaxHeight) / 2,
                    moneyLength * static_cast<float>(stackMaxRows) / 2};
  // Slots fill across, then deep, then up. With 3 columns and 6 rows a layer holds 18, so index 20
  // is column 2, row 0, layer 1. The lower bound of 1 keeps a zero dimension from causing a
  // division by zero.
  const int perLayer = std::max(stackMaxColumns * stackMaxRows, 1);
  const auto column = static_cast<float>(index % std::max(stackMaxColumns, 1));
  const auto row = static_cast<float>((index % perLayer) / std::max(stackMaxColumns, 1));
  const auto layer = static_cast<float>(index / perLayer);
  // The block is centred on the root in x but starts at it in y and z; the half sizes move from a
  // slot's corner to its centre.
  return r + Vec3{moneyWidth * column + moneyWidth / 2 - moneyWidth * columns / 2,
                  moneyHeight * layer + moneyHeight / 2, moneyLength * row + moneyLength / 2};
}

Tween* MoneyBlock::AddMoneyModel(const Vec3& fromPosition, int index, std::function<void(Money&)> onLanded) {
  GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
  Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
  if (!piece) {
    LogWarning("MoneyPile: the pool handed out no piece for {}", saveDataID);
    // No flight starts in this case, so onLanded does not run for this index.
    return nullptr;
  }
  copy->SetActive(true);
  piece->SetTrail(false);
  piece->SetCollectable(false);  // a piece of the block is taken with the block, never alone
  piece->SetPositionAndRotation(fromPosition, EulerDegrees(world().random().InsideUnitSphere() * 360.0f));
  const Vec3 slot = GetNextMoneyPosition(index);
  // The tween callbacks hold a Ref and test it at each use, as the piece may be gone before the
  // flight ends.
  Ref<Money> flying(piece);
  Tweens& tweens = world().Get<Tweens>();
  Tween& arc =
      tweens
          .Float(0, 1, kFlightSeconds,
                 [flying, fromPosition, slot](float v) {
                   if (Money* m = flying.Get())
                     m->transform().SetPosition(Util::GetBezierPosition(fromPosition, slot, Vec3{0, kArcHeight, 0}, v));
                 })
          .SetEase(Ease::InSine)
          .SetTarget(piece->transform());
  // Shorter than the flight (0.3 s against 0.5 s), so the tumbled piece lies straight before it
  // lands.
  Tween& turn = tweens.LocalRotate(piece->transform(), Vec3{0, 90, 0}, kTurnSeconds);
  Sequence& flight = tweens.NewSequence();
  flight.Append(arc).Join(turn);
  // Targeting the transform lets Money::Destroy, which kills the tweens on it, end the flight as
  // well.
  flight.SetTarget(piece->transform());
  flight.OnComplete([flying, onLanded = std::move(onLanded)] {
    if (Money* m = flying.Get()) onLanded(*m);
  });
  return &flight;
}

void MoneyBlock::RefreshText(int64_t value) {
  if (WorldText* text = amountText.Get()) text->text = MoneyToString(value);
}

int MoneyBlock::TakeLandedPieces(int currentPieces) {
  const auto count = static_cast<int>(moneys.size());
  // The result is not negative: 25 counted with 20 in the list gives 5, while 18 is raised to 20
  // and gives 0.
  if (currentPieces < count) {
    LogError("Error in money pile: {} {}", currentPieces, count);
    currentPieces = count;
  }
  return currentPieces - count;
}

void MoneyBlock::StartHandOver(PlayerResources& wallet, int64_t value, int64_t valueWithExperience) {
  // There is room for one record, so a hand-over still running is paid out before it is replaced.
  FinishHandOver();
  auto h = std::make_shared<HandOver>();
  h->wallet = &wallet;
  h->value = value;
  h->valueWithExperience = valueWithExperience;
  for (const Ref<Money>& m : moneys)
    if (m) h->pieces.push_back(m);
  // Taken before any piece has landed: one piece from the pile carries the whole value.
  if (h->pieces.empty()) {
    if (GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr; copy && copy->GetComponent<Money>()) {
      copy->SetActive(true);
      copy->transform().SetPosition(GetNextMoneyPosition(0));
      h->pieces.emplace_back(copy->GetComponent<Money>());
    }
  }
  // Becomes -1 when the pool gave no piece either; the routine then pays the value without one.
  h->next = static_cast<int>(h->pieces.size()) - 1;
  handover_ = h;
  OnHandOverStarted();
  StartRoutine(GiveMoneyToPlayer(h));
}

// Needs next at 0 or above. The last piece also takes the rounding rest: 100 over 3 pieces pays
// 33, 33 and 34.
void MoneyBlock::GiveNext(HandOver& h) {
  Money* piece = h.pieces[static_cast<size_t>(h.next)].Get();
  const auto count = static_cast<int64_t>(h.pieces.size());
  int64_t share = h.value / count;
  if (h.next == 0 && h.value - h.given > share) share = h.value - h.given;
  h.given = SaturatingAdd(h.given, share);
  --h.next;
  PlayerResources* wallet = h.wallet.Get();
  if (!wallet) return;
  if (!piece) {
    // A piece lost on the way still pays its share.
    Hub::emit(HubEvent::MoneyChange, SaturatingAdd(wallet->currentMoneyValue, share));
    return;
  }
  piece->value = share;
  // given already includes this share: with 66 earning experience out of those 100, the first two
  // pieces earn it and the third does not.
  piece->receiveExperience = h.valueWithExperience >= h.given;
  wallet->CollectMoney(*piece);
}

Routine MoneyBlock::GiveMoneyToPlayer(std::shared_ptr<HandOver> h) {
  if (h->pieces.empty()) {
    // No piece to show it with: the value goes straight to the wallet.
    if (PlayerResources* wallet = h->wallet.Get())
      Hub::emit(HubEvent::MoneyChange, SaturatingAdd(wallet->currentMoneyValue, h->value));
    h->given = h->value;
  }
  double used = 0;
  while (h->next >= 0) {
    GiveNext(*h);
    used += kSecondsPerPiece;
    // Time left over is carried on: at 0.016 s a frame, two pieces use 0.02 s and 0.004 s counts
    // towards the next frame. This keeps the pace independent of the frame rate.
    if (used >= world().time().delta && h->next >= 0) {
      used -= world().time().delta;
      co_await NextFrame();
    }
  }
  // A newer hand-over may have taken the place of this one during a wait and must stay.
  if (handover_ == h) handover_.reset();
}

void MoneyBlock::FinishHandOver() {
  // Moved out first, so the pile no longer counts as handing over; the waiting routine later finds
  // next below 0 and ends.
  std::shared_ptr<HandOver> h = std::move(handover_);
  if (!h) return;
  while (h->next >= 0) GiveNext(*h);
  if (PlayerResources* wallet = h->wallet.Get()) wallet->SettleInFlight();
}

}  // namespace ps
