#include "framework/game_handler.h"

#include "floor/common_level_stats.h"

namespace ps {

double GameHandler::GetPriceModifier() {
  const GameHandler* g = Instance();
  return g && g->commonLevelStats ? g->commonLevelStats->GetPriceModifier() : 1.0;
}

double GameHandler::GetRewardModifier() {
  const GameHandler* g = Instance();
  return g && g->commonLevelStats ? g->commonLevelStats->GetRewardModifier() : 1.0;
}

double GameHandler::GetIncomeMultiplier() {
  // The offline-earnings screen measures the idle income; until a scene has one, income-based amounts are unscaled.
  return 1.0;
}

}  // namespace ps
