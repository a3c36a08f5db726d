/*
 * Adds kStartPause and emitDelay, so a delay of 1.5 throws after 3.5 seconds.
 */
#include "restaurants/decor/ads_money_emitter.h"

#include "framework/util.h"

namespace ps {

void AdsMoneyEmitter::Start() {
  StartRoutine(Util::Schedule(emitDelay + kStartPause, [this] { EmitMoney(emitOnStartValue, emitOnStartPieces); }));
}

}  // namespace ps
