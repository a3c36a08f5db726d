#pragma once
// A staged throw of money: shortly after the scene starts, the emitter throws one amount onto the floor once.
#include <cstdint>

#include "floor/money_emitter.h"

namespace ps {

class AdsMoneyEmitter : public MoneyEmitter {
 public:
  static constexpr float kStartPause = 2;  // seconds after the start, before emitDelay counts

  int32_t emitOnStartValue = 1;    // the amount thrown
  int32_t emitOnStartPieces = 20;  // the piece parameter of the throw
  float emitDelay = 0;             // seconds, on top of the start pause

  void Start() override;
};

}  // namespace ps
