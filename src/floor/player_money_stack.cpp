/*
 * Turns changes of the money total into bill objects stacked on the player. A rise leads to
 * AddMoney after a short delay and a fall to RemoveMoney, which takes bills off one by one; both
 * finish in ArrangeMonies, which places the bills by BillPosition. currentCount moves at once with
 * the total, while monies holds the bills really shown, so the two can differ.
 */
#include "floor/player_money_stack.h"

#include "engine/scene/game_object.h"
#include "floor/money.h"
#include "framework/util.h"

namespace ps {

namespace {
constexpr float kAddDelaySeconds = 0.3f;     // bills appear once the picked-up pieces have flown in
constexpr float kRemoveStepSeconds = 0.02f;  // between two bills taken off
constexpr int64_t kRemoveShare = 3;          // a fall takes off a third as many bills
}  // namespace

void PlayerMoneyStack::Start() { Hub::on(HubEvent::MoneyChange, {this, &PlayerMoneyStack::OnMoneyChange}); }

void PlayerMoneyStack::OnMoneyChange(const HubPayload& payload) {
  const int64_t total = PayloadAs<int64_t>(payload);
  // The first total is just the base for later comparisons, so money the player already has adds
  // no bills.
  if (oldValue == -1) {
    oldValue = total;
    return;
  }
  const int64_t change = SaturatingAdd(total, oldValue == INT64_MIN ? INT64_MAX : -oldValue);
  oldValue = total;
  const int64_t multiplier = std::max(itemPickUpMultiplier, 1);
  if (change >= 1) {
    const int64_t bills = SaturatingMul(change, multiplier);
    currentCount = SaturatingAdd(currentCount, bills);
    StartRoutine(Util::Schedule(kAddDelaySeconds, [this, bills] { AddMoney(bills); }));
    return;
  }
  const int64_t fall = change == INT64_MIN ? INT64_MAX : -change;
  // With 30 bills counted, a fall of 12 and a multiplier of 1, this gives 12 / 1 / 3 + 1 = 5. The
  // added 1 lets even a fall of 1 take a bill off.
  const int64_t n = std::min(currentCount, fall) / multiplier / kRemoveShare + 1;
  StartRoutine(RemoveMoney(n));
  currentCount -= n;
}

void PlayerMoneyStack::AddMoney(int64_t count) {
  if (!moneyTemplate.valid()) return;
  Transform& root = moneyRoot ? *moneyRoot : transform();
  const int64_t room = std::max<int64_t>(kMaxBills - static_cast<int64_t>(monies.size()), 0);
  for (int64_t i = 0; i < std::min(count, room); ++i) {
    GameObject& bill = world().Instantiate(moneyTemplate, &root);
    if (Money* m = bill.GetComponent<Money>()) {
      m->SetTrail(!disableTrails);
      m->StopRotation();
    }
    monies.emplace_back(bill.transform());
  }
  ArrangeMonies(0);
}

Routine PlayerMoneyStack::RemoveMoney(int64_t count) {
  // Emptiness is tested on each round because monies can change during the waits.
  for (int64_t i = 0; i < count && !monies.empty(); ++i) {
    if (Transform* last = monies.back().Get()) world().Destroy(last->gameObject());
    monies.pop_back();
    co_await Seconds(kRemoveStepSeconds);
  }
  ArrangeMonies(0);
}

Vec3 PlayerMoneyStack::BillPosition(int index, int count) const {
  const int h = std::max(stackMaxHeight, 1);
  const int lanes = std::max(stackMaxLanes, 1);
  const int used = std::min(count / h + 1, lanes);
  // With 4 bills per column and 2 lanes, bill 9 of 10 stands in column 2 % 2 = 0 at x = 0 - 0.35,
  // at height 0.1 * 1 and one row back at z = -0.3.
  return {moneyWidth * static_cast<float>((index / h) % lanes) - moneyWidth * static_cast<float>(used - 1) * 0.5f,
          moneyHeight * static_cast<float>(index % h), -moneyLength * static_cast<float>(index / (h * lanes))};
}

void PlayerMoneyStack::ArrangeMonies(int startIndex) {
  const auto count = static_cast<int>(monies.size());
  for (int i = std::max(startIndex, 0); i < count; ++i) {
    Transform* bill = monies[static_cast<size_t>(i)].Get();
    if (!bill) continue;
    bill->SetLocalPosition(BillPosition(i, count));
    bill->SetLocalRotation(YawDegrees(90));
  }
}

}  // namespace ps
