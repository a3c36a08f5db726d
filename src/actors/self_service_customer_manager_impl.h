/*
 * Bounds admission by free tables and by the plate queue, and picks seats and lines for customers
 * who are already inside. Start pairs each food line with the ItemSource on its parent and
 * subscribes to seat registrations, which keep `tables` and `barTables` current. The pickers only
 * read reservations and make none, so a caller has to reserve a seat before the next pick, or the
 * same seat can be returned again. Prepopulate runs once, shortly after the start, and puts its
 * customers straight into the state of someone who has passed the plate queue.
 */
#pragma once
// The bodies of SelfServiceCustomerManager; included only where a restaurant's manager is instantiated.
#include <algorithm>

#include "actors/self_service_customer_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/experience_manager.h"
#include "floor/item_source.h"
#include "framework/util.h"

namespace ps {
namespace self_service {

inline bool Open(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

// Empty references are skipped, so a seat that is gone counts as neither free nor taken.
inline int32_t CountFree(const std::vector<Ref<BotLocation>>& seats) {
  return static_cast<int32_t>(
      std::count_if(seats.begin(), seats.end(), [](const Ref<BotLocation>& s) { return s && !s->IsReserved(); }));
}

// A missing line, target object or ItemSource all give null, so callers need only one check.
inline ItemSource* PlatesOf(const LineManager* line) {
  const GameObject* target = line ? line->targetObject.Get() : nullptr;
  return target ? target->GetComponent<ItemSource>() : nullptr;
}

}  // namespace self_service

template <class Self, class CustomerT>
void SelfServiceCustomerManager<Self, CustomerT>::Start() {
  CommonCustomerManager<Self, CustomerT>::Start();
  foodSources.clear();
  for (const Ref<LineManager>& line : foodLines) {
    const Transform* parent = line ? line->transform().parent() : nullptr;
    // A line without a parent or a source still adds an empty entry. GetFoodLineManager reads
    // foodSources[i] for foodLines[i], so skipping one would shift the food of the lines after it.
    foodSources.emplace_back(parent ? parent->gameObject().GetComponent<ItemSource>() : nullptr);
  }
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &SelfServiceCustomerManager::OnRegister));
  Hub::on(HubEvent::UnregisterBotLocation, HubListener(this, &SelfServiceCustomerManager::OnUnregister));
  if (this->prePopulate) {
    // The callback runs a second later, so it holds a reference and checks it instead of using
    // `this`.
    Ref<SelfServiceCustomerManager> self(this);
    this->StartRoutine(Util::Schedule(kPrepopulateSeconds, [self] {
      if (self) self->Prepopulate();
    }));
  }
}

template <class Self, class CustomerT>
void SelfServiceCustomerManager<Self, CustomerT>::OnRegister(const HubPayload& payload) {
  BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat) return;
  if (seat->type == BotLocationType::Table) tables.emplace_back(seat);
  if (seat->type == BotLocationType::BarTable) barTables.emplace_back(seat);
}

template <class Self, class CustomerT>
void SelfServiceCustomerManager<Self, CustomerT>::OnUnregister(const HubPayload& payload) {
  const BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat) return;
  const auto is = [seat](const Ref<BotLocation>& s) { return s.Is(seat); };
  // The bar list is searched only when the seat is not among the tables, and a seat found in
  // neither list changes nothing.
  if (auto it = std::find_if(tables.begin(), tables.end(), is); it != tables.end())
    tables.erase(it);
  else if (auto bar = std::find_if(barTables.begin(), barTables.end(), is); bar != barTables.end())
    barTables.erase(bar);
}

template <class Self, class CustomerT>
bool SelfServiceCustomerManager<Self, CustomerT>::CanTakeCustomer() {
  // The customers counted here still need a table, so each one claims a free one in advance. With
  // 3 free tables and 3 such customers, 3 >= 3 refuses the next.
  if (this->GetUnreservedCustomersInRestaurant() >= GetSpaceInRestaurant()) return false;
  const LineManager* plates = platesLineManager.Get();
  if (!plates) return false;
  // Prepopulated customers have hasPlate set and so take no room in this queue. With maxCount 4,
  // the fourth customer waiting for a plate closes the door until one of them has it.
  const auto waitingForPlate =
      std::count_if(this->customers.begin(), this->customers.end(),
                    [](const Ref<CustomerT>& c) { return c && c->hasEntered && !c->hasPlate; });
  return waitingForPlate < plates->maxCount;
}

template <class Self, class CustomerT>
int32_t SelfServiceCustomerManager<Self, CustomerT>::GetSpaceInRestaurant() {
  return self_service::CountFree(tables);
}

template <class Self, class CustomerT>
BotLocation* SelfServiceCustomerManager<Self, CustomerT>::PickFree(std::vector<Ref<BotLocation>>& seats, bool& first,
                                                                   const Ref<BotLocation>& designated) {
  std::vector<BotLocation*> free;
  for (const Ref<BotLocation>& s : seats)
    if (s && !s->IsReserved()) free.push_back(s.Get());
  if (free.empty()) return nullptr;
  // `first` is cleared only when the designated seat is really handed out. While that seat is
  // reserved or not set, the pick is random and the flag stays up for a later call.
  if (first && designated && !designated->IsReserved()) {
    first = false;
    return designated.Get();
  }
  return free[static_cast<size_t>(this->world().random().Range(0, static_cast<int>(free.size())))];
}

template <class Self, class CustomerT>
BotLocation* SelfServiceCustomerManager<Self, CustomerT>::GetFreeTable() {
  // Having no table is logged as an error, since CanTakeCustomer admits by free tables;
  // GetFreeBarTable answers null silently.
  BotLocation* table = PickFree(tables, firstCustomer, firstTable);
  if (!table) LogError("No free tables");
  return table;
}

template <class Self, class CustomerT>
BotLocation* SelfServiceCustomerManager<Self, CustomerT>::GetFreeBarTable() {
  return PickFree(barTables, firstBarCustomer, firstBarTable);
}

template <class Self, class CustomerT>
int32_t SelfServiceCustomerManager<Self, CustomerT>::GetFreeBarTableAmount() {
  return self_service::CountFree(barTables);
}

template <class Self, class CustomerT>
LineManager* SelfServiceCustomerManager<Self, CustomerT>::GetFoodLineManager(int32_t index) {
  const auto usable = [](const LineManager* line) { return self_service::Open(line) && line->IsSpace(); };
  // The clamp comes before the cast: a negative index turned into size_t would be huge and skip
  // every line.
  for (size_t i = static_cast<size_t>(std::max(index, 0)); i < foodLines.size(); ++i) {
    LineManager* line = foodLines[i].Get();
    ItemSource* food = i < foodSources.size() ? foodSources[i].Get() : nullptr;
    // The food must exceed the number waiting, so that a newcomer gets some too: with 3 waiting, 3
    // items are not enough and 4 are. A line without a source is passed over here.
    if (usable(line) && food && line->GetWaitingCount() < food->GetAllItemCount()) return line;
  }
  // Only a search from the first line falls back to a line short of food. A later index gets null,
  // which tells the caller that no further line suits.
  if (index > 0) return nullptr;
  std::vector<LineManager*> open;
  for (const Ref<LineManager>& line : foodLines)
    if (usable(line.Get())) open.push_back(line.Get());
  if (open.empty()) return nullptr;
  return open[static_cast<size_t>(this->world().random().Range(0, static_cast<int>(open.size())))];
}

template <class Self, class CustomerT>
LineManager* SelfServiceCustomerManager<Self, CustomerT>::GetDrinkLineManager() {
  LineManager* line = drinkLine.Get();
  return self_service::Open(line) && line->IsSpace() ? line : nullptr;
}

template <class Self, class CustomerT>
void SelfServiceCustomerManager<Self, CustomerT>::Prepopulate() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() < kPrepopulateFromLevel) return;
  LineManager* firstLine = foodLines.empty() ? nullptr : foodLines.front().Get();
  ItemSource* plates = self_service::PlatesOf(platesLineManager.Get());
  if (!firstLine || !plates) {
    LogWarning("{}: no plates or food line to prepopulate", this->gameObject().name());
    return;
  }
  // The division drops the remainder: 4 tables give 0 + 2 = 2 customers, 12 give 2 + 2 = 4. Only
  // tables registered by now count.
  const int32_t count = static_cast<int32_t>(tables.size()) / kTablesPerExtraCustomer + kPrepopulateBase;
  for (int32_t i = 0; i < count; ++i) {
    // A customer placed as holding a plate must hold one: with the stack empty, nobody more is placed.
    if (!plates->CanPickUp()) break;
    CustomerT* customer = this->CreateCustomer();
    if (!customer) break;
    customer->GrabItem(*plates);
    // The end position is read before the customer joins, while it is still the free place behind
    // the others.
    customer->TeleportTo(firstLine->GetEndOfTheLinePosition());
    customer->EnterLine(*firstLine);
    customer->nextFoodLineindex = 1;
    customer->hasEntered = true;
    customer->hasPlate = true;
    // The state comes last, once the plate, the line and the flags it relies on are in place.
    customer->SetState(CustomerT::StateType::WaitInLine);
  }
}

}  // namespace ps
