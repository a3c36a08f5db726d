#include "actors/bar_table_search.h"

#include "actors/drink_staff_manager.h"
#include "floor/item_source.h"

namespace ps {

namespace {

ItemSource* NextBarTable() {
  DrinkStaffManager* bar = DrinkStaffManager::Instance();
  return bar ? bar->GetNextDrinkTableSource() : nullptr;
}

}  // namespace

bool HasCups(const Ref<ItemSource>& table) {
  ItemSource* source = table.Get();
  return source && source->CanPickUp();
}

Routine FindBarTableWithCups(Ref<ItemSource>& table, bool& found, int tries, float interval) {
  table = NextBarTable();
  found = HasCups(table);
  for (int retries = tries; !found && retries > 0; --retries) {
    co_await Seconds(interval);
    table = NextBarTable();
    found = retries > 1 && HasCups(table);
  }
}

}  // namespace ps
