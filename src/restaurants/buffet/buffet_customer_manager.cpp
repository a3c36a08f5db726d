#include "restaurants/buffet/buffet_customer_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/experience_manager.h"
#include "floor/item_source.h"
#include "framework/util.h"

namespace ps {
namespace {

bool Open(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

int32_t CountFree(const std::vector<Ref<BotLocation>>& seats) {
  return static_cast<int32_t>(
      std::count_if(seats.begin(), seats.end(), [](const Ref<BotLocation>& s) { return s && !s->IsReserved(); }));
}

ItemSource* SourceOf(const LineManager* line) {
  const GameObject* target = line ? line->targetObject.Get() : nullptr;
  return target ? target->GetComponent<ItemSource>() : nullptr;
}

}  // namespace

void BuffetCustomerManager::Start() {
  CommonCustomerManager::Start();
  foodSources.clear();
  for (const Ref<LineManager>& line : foodLines) {
    const Transform* parent = line ? line->transform().parent() : nullptr;
    foodSources.emplace_back(parent ? parent->gameObject().GetComponent<ItemSource>() : nullptr);
  }
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &BuffetCustomerManager::OnRegister));
  Hub::on(HubEvent::UnregisterBotLocation, HubListener(this, &BuffetCustomerManager::OnUnregister));
  if (prePopulate) {
    Ref<BuffetCustomerManager> self(this);
    StartRoutine(Util::Schedule(kPrepopulateSeconds, [self] {
      if (self) self->Prepopulate();
    }));
  }
}

void BuffetCustomerManager::OnRegister(const HubPayload& payload) {
  BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat) return;
  if (seat->type == BotLocationType::Table) tables.emplace_back(seat);
  if (seat->type == BotLocationType::BarTable) barTables.emplace_back(seat);
}

void BuffetCustomerManager::OnUnregister(const HubPayload& payload) {
  const BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat) return;
  const auto is = [seat](const Ref<BotLocation>& s) { return s.Is(seat); };
  if (auto it = std::find_if(tables.begin(), tables.end(), is); it != tables.end())
    tables.erase(it);
  else if (auto bar = std::find_if(barTables.begin(), barTables.end(), is); bar != barTables.end())
    barTables.erase(bar);
}

bool BuffetCustomerManager::CanTakeCustomer() {
  if (GetUnreservedCustomersInRestaurant() >= GetSpaceInRestaurant()) return false;
  const LineManager* plates = platesLineManager.Get();
  if (!plates) return false;
  const auto waitingForPlate = std::count_if(customers.begin(), customers.end(), [](const Ref<BuffetCustomer>& c) {
    return c && c->hasEntered && !c->hasPlate;
  });
  return waitingForPlate < plates->maxCount;
}

int32_t BuffetCustomerManager::GetSpaceInRestaurant() { return CountFree(tables); }

BotLocation* BuffetCustomerManager::PickFree(std::vector<Ref<BotLocation>>& seats, bool& first,
                                             const Ref<BotLocation>& designated) {
  std::vector<BotLocation*> free;
  for (const Ref<BotLocation>& s : seats)
    if (s && !s->IsReserved()) free.push_back(s.Get());
  if (free.empty()) return nullptr;
  if (first && designated && !designated->IsReserved()) {
    first = false;
    return designated.Get();
  }
  return free[static_cast<size_t>(world().random().Range(0, static_cast<int>(free.size())))];
}

BotLocation* BuffetCustomerManager::GetFreeTable() {
  BotLocation* table = PickFree(tables, firstCustomer, firstTable);
  if (!table) LogError("No free tables");
  return table;
}

BotLocation* BuffetCustomerManager::GetFreeBarTable() { return PickFree(barTables, firstBarCustomer, firstBarTable); }

int32_t BuffetCustomerManager::GetFreeBarTableAmount() { return CountFree(barTables); }

LineManager* BuffetCustomerManager::GetFoodLineManager(int32_t index) {
  const auto usable = [](const LineManager* line) { return Open(line) && line->IsSpace(); };
  for (size_t i = static_cast<size_t>(std::max(index, 0)); i < foodLines.size(); ++i) {
    LineManager* line = foodLines[i].Get();
    ItemSource* food = i < foodSources.size() ? foodSources[i].Get() : nullptr;
    if (usable(line) && food && line->GetWaitingCount() < food->GetAllItemCount()) return line;
  }
  if (index > 0) return nullptr;
  std::vector<LineManager*> open;
  for (const Ref<LineManager>& line : foodLines)
    if (usable(line.Get())) open.push_back(line.Get());
  if (open.empty()) return nullptr;
  return open[static_cast<size_t>(world().random().Range(0, static_cast<int>(open.size())))];
}

LineManager* BuffetCustomerManager::GetDrinkLineManager() {
  LineManager* line = drinkLine.Get();
  return Open(line) && line->IsSpace() ? line : nullptr;
}

void BuffetCustomerManager::Prepopulate() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() < kPrepopulateFromLevel) return;
  LineManager* firstLine = foodLines.empty() ? nullptr : foodLines.front().Get();
  ItemSource* plates = SourceOf(platesLineManager.Get());
  if (!firstLine || !plates) {
    LogWarning("BuffetCustomerManager: no plates or food line to prepopulate");
    return;
  }
  const int32_t count = static_cast<int32_t>(tables.size()) / kTablesPerExtraCustomer + kPrepopulateBase;
  for (int32_t i = 0; i < count; ++i) {
    // A customer placed as holding a plate must hold one: with the stack empty, nobody more is placed.
    if (!plates->CanPickUp()) break;
    BuffetCustomer* customer = CreateCustomer();
    if (!customer) break;
    customer->GrabItem(*plates);
    customer->TeleportTo(firstLine->GetEndOfTheLinePosition());
    customer->EnterLine(*firstLine);
    customer->nextFoodLineindex = 1;
    customer->hasEntered = true;
    customer->hasPlate = true;
    customer->SetState(BuffetCustomerState::WaitInLine);
  }
}

}  // namespace ps
