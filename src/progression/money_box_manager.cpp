/*
 * Fills money boxes with an amount derived from offline income and pays it out on collection, as a
 * burst of pieces or as rain. The overrides SetUpBox, RefreshAmount and Collect do this work on
 * the active box. With the noSmartMoneyboxSpawn build setting it also runs a spawn loop:
 * TryToStart begins it once the level is high enough, and HandleSpawn then claims a location, sees
 * one box through its lifetime and frees the location again.
 */
#include "progression/money_box_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/ui/label.h"
#include "floor/experience_manager.h"
#include "floor/money_emitter.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "progression/idle_earnings_ui.h"
#include "progression/money_rain.h"
#include "ui/resource_ui.h"

namespace ps {

void MoneyBoxManager::Awake() {
  BoosterBoxManager::Awake();
  if (UiElement* m = menu.Get())
    if (auto* label = dynamic_cast<Label*>(m->Q("AmountLabel"))) amountLabel = *label;
}

void MoneyBoxManager::Start() {
  maxAmountForMaxPieces = maxAmountForMaxPieces.Init();
  BoosterBoxManager::Start();
  const DataHandler* data = DataHandler::Instance();
  if (data && data->buildSettings && data->buildSettings->noSmartMoneyboxSpawn) {
    // The direct call serves a player who already has the level; for others the listener tries
    // again after each level-up.
    Hub::on(HubEvent::LevelUpEnd, HubListener(this, &MoneyBoxManager::OnLevelUpEnd));
    TryToStart();
  }
}

std::string MoneyBoxManager::Placement() const { return std::string("booster-") + MoneyBoxTypeName(kind_); }

int64_t MoneyBoxManager::BoxAmount() const {
  const IdleEarningsUI* idle = IdleEarningsUI::Instance();
  const double perMinute = idle ? idle->GetIdleIncomePerMinute() : 0;
  // An income of 12.345 a minute over 60 minutes is 740.7, cut to 740, and the bonus makes it 840.
  // Without the idle earnings screen a box holds just the bonus of 100.
  return SaturatingAdd(SaturateToInt64(std::trunc(perMinute * static_cast<double>(idleIncomTime))), kAmountBonus);
}

void MoneyBoxManager::SetUpBox(BoostBox& box) {
  auto* money = dynamic_cast<MoneyBox*>(&box);
  if (!money) return;
  money->moneyAmount = BoxAmount();
  if (!money->emitter)
    if (MoneyEmitter* own = money->gameObject().GetComponentInChildren<MoneyEmitter>(true)) money->emitter = *own;
  if (MoneyEmitter* emitter = money->emitter.Get()) emitter->pooler = moneyPooler;
}

void MoneyBoxManager::RefreshAmount() {
  const MoneyBox* box = activeMoneyBox();
  // Remembered here because Placement needs the kind without asking for a box.
  if (box) kind_ = box->type;
  if (Label* label = amountLabel.Get(); label && box) label->SetText(ResourceUI::MoneyToString(box->moneyAmount));
}

int MoneyBoxManager::CashBurstPieces(int64_t amount, int64_t maxAmount) {
  const float r = maxAmount > 0 ? std::min(static_cast<float>(amount) / static_cast<float>(maxAmount), 1.0f) : 1.0f;
  // The sine rises fast and then flattens: a quarter of maxAmount already gives 60 + 140 * 0.383,
  // cut to 113 pieces. The ratio is capped at 1, and a maxAmount of zero or less also counts as 1,
  // giving 200.
  return static_cast<int>(kFewestPieces + kExtraPieces * std::sin(kPi / 2 * r));
}

void MoneyBoxManager::CollectMoney() {
  MoneyBox* box = activeMoneyBox();
  if (!box) return;
  switch (box->type) {
    case MoneyBoxType::MoneyRain:
      // The amount is passed by value, so the routine does not depend on the box while it waits.
      StartRoutine(RainMoney(box->moneyAmount));
      break;
    case MoneyBoxType::CashBurst:
      if (MoneyEmitter* emitter = box->emitter.Get())
        emitter->EmitMoney(box->moneyAmount, CashBurstPieces(box->moneyAmount, maxAmountForMaxPieces));
      else
        LogError("MoneyBoxManager: the box has no money emitter");
      break;
    case MoneyBoxType::SpeedBoost:
      break;
  }
}

Routine MoneyBoxManager::RainMoney(int64_t value) {
  holdFocus = true;
  Hub::emit(HubEvent::MoneyRain, value);
  MoneyRain* rain = MoneyRain::Instance();
  if (rain) co_await rain->CountDown();
  // The focus is held through the countdown and released before the money falls.
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  holdFocus = false;
  if (rain)
    co_await rain->RainMoney(value);
  else
    LogError("MoneyBoxManager: the scene has no money rain; {} is not paid", value);
}

void MoneyBoxManager::TryToStart() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (started || !experience || experience->GetLevel() < firstLevelToSpawn) return;
  started = true;
  StartRoutine(HandleSpawn());
}

Routine MoneyBoxManager::HandleSpawn() {
  co_await NextFrame();
  // The frame waited above moves this out of the LevelUpEnd event that may have started the
  // routine, so the listener is not removed during its own call.
  Hub::off(HubEvent::LevelUpEnd, HubListener(this, &MoneyBoxManager::OnLevelUpEnd));
  co_await Seconds(firstBoxInterval + world().random().Range(-boxTimeVariation, boxTimeVariation));
  while (true) {
    LogInfo("Spawning moneybox");
    BoostSpawnManager* spawner = BoostSpawnManager::Instance();
    BoostSpawnManager::SpawnLocation* point = spawner ? spawner->GetClosestFreeLocation() : nullptr;
    if (!point) {  // every point is taken or closed: look again a little later
      co_await Seconds(kGonePoll);
      continue;
    }
    LogInfo("Spawn location locked: {}", point->location ? point->location->gameObject().name() : "");
    // Claimed before the wait for the player to step away, so the location is marked as taken
    // meanwhile.
    point->inUse = true;
    while (spawner && point->location &&
           glm::distance(point->location->position(), spawner->player ? spawner->player->position() : Vec3{1e9f}) <
               kTooCloseDistance)
      co_await Seconds(kTooClosePoll);
    co_await HandleSpawnLifetime(point->location);
    point->inUse = false;
    // With the default values this is 70 to 90 seconds, counted from the end of the last box's
    // lifetime.
    const float wait = nextBoxInterval + world().random().Range(-boxTimeVariation, boxTimeVariation);
    if (wait > 0) co_await Seconds(wait);
  }
}

}  // namespace ps
