#include "floor/money_spin.h"

#include <algorithm>
#include <cmath>

#include "floor/money.h"

namespace ps {

void MoneySpin::Add(Money& piece) { pieces_.emplace_back(piece); }

Quat MoneySpin::Turn() const {
  // Whole turns are left out, so that after hours of play the turn is as precise as at the start.
  const double turns = clock_ / kSecondsPerTurn;
  return YawDegrees(static_cast<float>((turns - std::floor(turns)) * 360.0));
}

void MoneySpin::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  clock_ += world().time().delta;
  const Quat turn = Turn();
  std::erase_if(pieces_, [&turn](const Ref<Money>& ref) {
    Money* piece = ref.Get();
    return !piece || !piece->SpinAt(turn);
  });
}

}  // namespace ps
