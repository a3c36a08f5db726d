/*
 * Looks up both providers afresh on every update, so no pointer from an earlier frame is used, and
 * does nothing until both are found.
 */
#include "actors/table_counter.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/world_text.h"

namespace ps {

namespace {
// Searches by dynamic_cast because the providers are interfaces; the first live match wins.
template <class Provider>
Provider* FindProvider(const Ref<GameObject>& holder) {
  const GameObject* object = holder.Get();
  if (!object) return nullptr;
  for (const auto& c : object->components())
    if (auto* p = dynamic_cast<Provider*>(c.get()); p && c->IsAlive()) return p;
  return nullptr;
}
}  // namespace

void TableCounter::Update() {
  customerProvider = FindProvider<ICustomerCountProvider>(customerCountProvider);
  tableProvider = FindProvider<ITableCountProvider>(tableCountProvider);
  if (!customerProvider || !tableProvider) return;
  const int32_t tables = tableProvider->GetSpaceInRestaurant();
  const int32_t customers = customerProvider->GetUnreservedCustomersInRestaurant();
  int32_t value = tables - customers;
  if (value == lastValue) return;
  // Stores the difference before it is raised to 0, so a lasting shortage, such as 2 tables and 5
  // customers giving -3, is logged once and not every frame.
  lastValue = value;
  if (value < 0) {
    value = 0;
    LogError("TableCounter: value = {}.  {} {}", value, tables, customers);
  }
  if (WorldText* text = textMesh.Get()) text->text = fmt::format("Free tables: {}", value);
}

}  // namespace ps
