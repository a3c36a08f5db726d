/*
 * Seats announce themselves through hub events, and the table list they build drives admission,
 * seating and the size of the opening crowd. Guests ask for their next food line by index, and the
 * answer is worked out afresh from the lines and their stock at that moment. The two food lists
 * are read with one shared index, so their order must stay matched after Start.
 */
#include "restaurants/bakery/bakery_customer_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/experience_manager.h"
#include "floor/item_source.h"
#include "framework/util.h"

namespace ps {
namespace {

// A missing component counts as closed, and so does one whose parent object is switched off.
bool Open(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

void BakeryCustomerManager::Start() {
  CommonCustomerManager::Start();
  foodSources.clear();
  for (const Ref<LineManager>& line : foodLines) {
    const Transform* parent = line ? line->transform().parent() : nullptr;
    // A missing line or parent still adds an empty entry, so foodSources[i] keeps belonging to
    // foodLines[i]; skipping it would pair later lines with the wrong stock.
    foodSources.emplace_back(parent ? parent->gameObject().GetComponent<ItemSource>() : nullptr);
  }
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &BakeryCustomerManager::OnRegister));
  Hub::on(HubEvent::UnregisterBotLocation, HubListener(this, &BakeryCustomerManager::OnUnregister));
  if (prePopulate) {
    Ref<BakeryCustomerManager> self(this);
    // The callback runs later, so it checks that the manager still exists; tables that register
    // before then count towards the crowd.
    StartRoutine(Util::Schedule(kPrepopulateSeconds, [self] {
      if (self) self->Prepopulate();
    }));
  }
}

void BakeryCustomerManager::OnRegister(const HubPayload& payload) {
  BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (seat && seat->type == BotLocationType::Table) tables.emplace_back(seat);
}

void BakeryCustomerManager::OnUnregister(const HubPayload& payload) {
  const BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat) return;
  const auto it = std::find_if(tables.begin(), tables.end(), [seat](const Ref<BotLocation>& s) { return s.Is(seat); });
  // Seats of other types were never added, so finding nothing here is normal.
  if (it != tables.end()) tables.erase(it);
}

bool BakeryCustomerManager::CanTakeCustomer() {
  if (GetUnreservedCustomersInRestaurant() >= GetSpaceInRestaurant()) return false;
  const LineManager* coffee = coffeeLineManager.Get();
  if (!coffee) return false;
  // Only guests already inside count against the coffee line: with a maxCount of 4 and four of
  // them without coffee, the door stays shut until one has its coffee.
  const auto withoutCoffee = std::count_if(customers.begin(), customers.end(), [](const Ref<BakeryCustomer>& c) {
    return c && c->hasEntered && !c->hasCoffee;
  });
  return withoutCoffee < coffee->maxCount;
}

int32_t BakeryCustomerManager::GetSpaceInRestaurant() {
  return static_cast<int32_t>(
      std::count_if(tables.begin(), tables.end(), [](const Ref<BotLocation>& s) { return s && !s->IsReserved(); }));
}

// This picks a table without reserving it, so two calls in a row can return the same one until
// somebody reserves it.
BotLocation* BakeryCustomerManager::GetFreeTable() {
  std::vector<BotLocation*> free;
  for (const Ref<BotLocation>& s : tables)
    if (s && !s->IsReserved()) free.push_back(s.Get());
  if (free.empty()) {
    LogError("No free tables");
    return nullptr;
  }
  return free[static_cast<size_t>(world().random().Range(0, static_cast<int>(free.size())))];
}

LineManager* BakeryCustomerManager::GetFoodLineManager(int32_t foodLineIndex) {
  // Clamping before the cast matters: a negative index would turn into a huge unsigned one and
  // skip every line. An index past the end finds nothing.
  for (size_t i = static_cast<size_t>(std::max(foodLineIndex, 0)); i < foodLines.size(); ++i) {
    LineManager* line = foodLines[i].Get();
    ItemSource* food = i < foodSources.size() ? foodSources[i].Get() : nullptr;
    // With three items on the counter, two waiting guests leave room for another, while three make
    // the search move on.
    if (Open(line) && line->IsSpace() && food && line->GetWaitingCount() < food->GetAllItemCount()) return line;
  }
  return nullptr;
}

LineManager* BakeryCustomerManager::GetIcecreamLineManager() {
  LineManager* line = icecreamLine.Get();
  return Open(line) && line->IsSpace() ? line : nullptr;
}

void BakeryCustomerManager::Prepopulate() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() < kPrepopulateFromLevel) return;
  LineManager* coffee = coffeeLineManager.Get();
  if (!coffee) {
    LogWarning("BakeryCustomerManager: no coffee line to prepopulate");
    return;
  }
  // The division drops the remainder: 4 tables give 2 guests, 12 give 4.
  const int32_t count = static_cast<int32_t>(tables.size()) / kTablesPerExtraCustomer + kPrepopulateBase;
  for (int32_t i = 0; i < count; ++i) {
    BakeryCustomer* customer = CreateCustomer();
    if (!customer) break;
    customer->TeleportTo(coffee->GetEndOfTheLinePosition());
    // These guests skip the lobby, so the flag is set by hand; without it CanTakeCustomer would
    // not count them.
    customer->hasEntered = true;
    customer->SetState(BakeryCustomerState::Begin);
  }
}

}  // namespace ps
