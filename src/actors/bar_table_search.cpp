/*
 * Finds a bar table with used cups by drawing from the round robin on the bar's board, and gathers
 * those cups by switching the bar hand's stacker to automatic pick-up for the walk to the table.
 */
#include "actors/bar_table_search.h"

#include "actors/drink_staff_manager.h"
#include "actors/staff_base.h"
#include "engine/scene/transform.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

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
  // With `tries` at 10 there are 11 draws, counting the first, and 10 tables are checked for cups;
  // the 11th ends the search as not found whatever it holds.
  for (int retries = tries; !found && retries > 0; --retries) {
    co_await Seconds(interval);
    table = NextBarTable();
    found = retries > 1 && HasCups(table);
  }
}

Routine CollectCupsAtBarTable(StaffBase& bot, Ref<ItemSource> table, float approach) {
  if (Stacker* carrier = bot.stacker.Get()) carrier->SetManualOnly(false);
  if (ItemSource* at = table.Get())
    co_await bot.GoTo(
        at->transform().position() - Vec3{0, 0, approach},
        [&bot, &table] { return !HasCups(table) || bot.HandsFull(); }, false);
  if (Stacker* carrier = bot.stacker.Get()) carrier->SetManualOnly(true);
}

}  // namespace ps
