/*
 * Keeps the lists of belt seats and tea tables up to date from hub events and hands out free ones
 * at random. The getters only choose: the customer must call Reserve itself before its next wait,
 * or another could be given the same place. Emptied references are skipped when counting and
 * choosing.
 */
#include "restaurants/sushi/sushi_customer_manager.h"

#include <algorithm>

#include "actors/line_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/sushi_conveyor.h"

namespace ps {

void SushiCustomerManager::Start() {
  CommonCustomerManager::Start();
  // Places enter the lists only through these events, so both lists stay empty until spots
  // register.
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &SushiCustomerManager::OnRegister));
  Hub::on(HubEvent::UnregisterBotLocation, HubListener(this, &SushiCustomerManager::OnUnregister));
}

void SushiCustomerManager::OnRegister(const HubPayload& payload) {
  BotLocation* spot = PayloadObject<BotLocation>(payload);
  if (!spot) return;
  if (spot->type == BotLocationType::Table) {
    // A seat belongs to the belt it stands at; a table anywhere else is no seat of this bar.
    if (SushiConveyor* belt = spot->gameObject().GetComponentInParent<SushiConveyor>())
      tables.push_back({Ref<BotLocation>(spot), Ref<SushiConveyor>(belt)});
  } else if (spot->type == BotLocationType::BarTable) {
    teaTables.emplace_back(spot);
  }
}

void SushiCustomerManager::OnUnregister(const HubPayload& payload) {
  const BotLocation* spot = PayloadObject<BotLocation>(payload);
  if (!spot) return;
  // A spot is stored in one list at most, so a match among the seats ends the search.
  const auto seat = std::find_if(tables.begin(), tables.end(), [spot](const SushiSeat& s) { return s.seat.Is(spot); });
  if (seat != tables.end()) {
    tables.erase(seat);
    return;
  }
  const auto tea =
      std::find_if(teaTables.begin(), teaTables.end(), [spot](const Ref<BotLocation>& t) { return t.Is(spot); });
  if (tea != teaTables.end()) teaTables.erase(tea);
}

int32_t SushiCustomerManager::GetSpaceInRestaurant() {
  return static_cast<int32_t>(
      std::count_if(tables.begin(), tables.end(), [](const SushiSeat& s) { return s.seat && !s.seat->IsReserved(); }));
}

SushiSeat SushiCustomerManager::GetFreeTable() {
  // The pointers reach into tables, which must not change before the chosen seat is copied out by
  // the return.
  std::vector<const SushiSeat*> free;
  for (const SushiSeat& s : tables)
    if (s.seat && !s.seat->IsReserved()) free.push_back(&s);
  if (free.empty()) {
    LogError("No free tables");
    return {};
  }
  return *free[static_cast<size_t>(world().random().Range(0, static_cast<int>(free.size())))];
}

int32_t SushiCustomerManager::GetFreeTeaTableAmount() {
  return static_cast<int32_t>(std::count_if(teaTables.begin(), teaTables.end(),
                                            [](const Ref<BotLocation>& t) { return t && !t->IsReserved(); }));
}

// Uses the same test as GetFreeTeaTableAmount, so it returns null exactly when that count is 0.
BotLocation* SushiCustomerManager::GetFreeTeaTable() {
  std::vector<BotLocation*> free;
  for (const Ref<BotLocation>& t : teaTables)
    if (t && !t->IsReserved()) free.push_back(t.Get());
  if (free.empty()) return nullptr;
  // Range must leave out its upper bound here, as the size is one past the last index: three free
  // tables allow 0 to 2.
  return free[static_cast<size_t>(world().random().Range(0, static_cast<int>(free.size())))];
}

// A missing, inactive or full line gives null, which makes the customer skip the tea.
LineManager* SushiCustomerManager::GetFortuneLineManager() {
  LineManager* line = bubbleTeaLine.Get();
  return line && line->gameObject().activeInHierarchy() && line->IsSpace() ? line : nullptr;
}

}  // namespace ps
