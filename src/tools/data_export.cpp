#include "tools/data_export.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/experience_lock.h"
#include "floor/locked_room.h"
#include "ui/resource_ui.h"

namespace ps {
namespace {

std::string Money(int64_t amount) { return ResourceUI::MoneyToString(amount); }
// Durations and intervals in their shortest decimal form: 1, 0.5, 2.25.
std::string Seconds(float seconds) { return fmt::format("{}", seconds); }

std::string UpgradeRows(const char* kind, const std::vector<UpgradeLevelData>& rows) {
  std::string text = "Name;Level;Price;\n";
  for (const UpgradeLevelData& row : rows)
    text += fmt::format("{};{};{};\n", kind, row.levelNeeded, Money(row.price2.resolvedValue));
  return text + "\n";
}

std::string HiringRows(const char* title, const std::string& name, const std::vector<UpgradeLevelData>& rows) {
  std::string text = std::string(title) + "\nName;Price;Level;\n";
  for (const UpgradeLevelData& row : rows)
    text += fmt::format("{};{};{};\n", name, Money(row.price2.resolvedValue), row.levelNeeded);
  return text;
}

// Cookers, dish washers and drink machines: a row per level of every item, its price and seconds of work.
template <class Item>
std::string MachineText(const char* title, const std::vector<Item>& items) {
  std::string text = std::string(title) + "\nName;Price;Duration;\n";
  for (const Item& item : items) {
    if (!item.stats) throw std::runtime_error(fmt::format("DataExport: {} has no stat asset", item.name));
    for (const TransformerUpgradeData& row : item.stats->upgradeData)
      text += fmt::format("{};{};{};\n", item.name, Money(row.price2.resolvedValue), Seconds(row.baseDuration));
  }
  return text;
}

// The order of a spreadsheet's sort: letters compare without case first, lower case before upper on a tie.
bool CultureLess(std::string_view a, std::string_view b) {
  const auto fold = [](unsigned char c) { return std::tolower(c); };
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
  return false;
}

// Whether the list reveals the object: the object itself or one of the objects it stands under. Scenes put a
// pad or a seat inside the group a lock reveals, never on the group itself.
bool Reveals(const std::vector<Ref<GameObject>>& list, const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (DataExport::Contains(list, Ref<GameObject>(t->gameObject()))) return true;
  return false;
}

// The level a room's pad shows up at, counted from 1: that of the first level lock revealing it, else 1.
int32_t RoomLevel(const LockedRoom& room, const std::vector<ExperienceLock*>& locks) {
  for (const ExperienceLock* lock : locks)
    if (Reveals(lock->toEnableWithScaleUp, room.gameObject()) || Reveals(lock->toEnable, room.gameObject()) ||
        Reveals(lock->toEnableEarly, room.gameObject()))
      return lock->levelToUnlock + 1;
  return 1;
}

}  // namespace

const CommonLevelStats& DataExport::LevelStats() const {
  if (!commonLevelStats) throw std::runtime_error("DataExport: no level stats to resolve prices and income with");
  return *commonLevelStats;
}

std::string DataExport::Written(const std::string& relativePath, std::string text) const {
  Write(relativePath, text);
  return text;
}

void DataExport::Write(const std::string& relativePath, const std::string& text) const {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(projectFolder) / relativePath;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

std::string DataExport::PlayerUpgradeText() const {
  if (!playerUpgradeStats) throw std::runtime_error("DataExport: no player upgrade stats");
  return "PlayerUpgradeData\n" + UpgradeRows("Speed", playerUpgradeStats->speedUpgradesData) +
         UpgradeRows("Capacity", playerUpgradeStats->stackSizeUpgradesData) +
         UpgradeRows("StackingSpeed", playerUpgradeStats->stackingSpeedUpgradesData);
}

std::string DataExport::HiringText() const {
  std::string text;
  for (const ExportDataItemHiring& item : hiringStats) {
    if (!item.stats) throw std::runtime_error(fmt::format("DataExport: {} has no stat asset", item.name));
    text += item.name + "\n" + HiringRows("Hire", item.name, item.stats->hiringData) + "\n" +
            HiringRows("Capacity", item.name, item.stats->capacityData) + "\n" +
            HiringRows("Speed", item.name, item.stats->speedData) + "\n\n\n";
  }
  return text;
}

std::string DataExport::CookerText() const { return MachineText("Cooker", cookerStats); }
std::string DataExport::DishwasherText() const { return MachineText("Dishwasher", dishwasherStats); }

std::string DataExport::SourceText() const {
  std::string text = "Sources\nName;Level;Price;Interval;\n";
  for (const ExportDataItemSource& item : foodSourceStats) {
    if (!item.stats) throw std::runtime_error(fmt::format("DataExport: {} has no stat asset", item.name));
    for (const ConveyorSourceUpgradeData& row : item.stats->upgradeData)
      text += fmt::format("{};{};{};{};\n", item.name, sourceLevel, Money(row.price2.resolvedValue),
                          Seconds(row.itemSpawnDelay));
  }
  return text;
}

std::string DataExport::DrinkText() const { return MachineText("Drinks", drinkStats); }
std::string DataExport::DrinkText2() const { return MachineText("Drinks", drinkStats2); }

std::string DataExport::IdleIncomeText() const {
  const CommonLevelStats& stats = LevelStats();
  std::string text = "IdleIncome\nLevel;Income;\n";
  const std::vector<Reward>& rows = stats.statsData.incomePerMinute2;
  for (size_t i = 0; i < rows.size(); ++i) {
    Reward row = rows[i];  // resolved here, the asset's own rows stay as the scene resolved them
    text += fmt::format("{};{};\n", i, Money(row.Init(stats.GetRewardModifier()).resolvedValue));
  }
  return text;
}

std::string DataExport::LockedRoomsText() const {
  const double modifier = LevelStats().GetPriceModifier();
  const std::vector<ExperienceLock*> locks = world().FindObjectsOfType<ExperienceLock>(true);
  struct Line {
    std::string id, text;
  };
  std::vector<Line> lines;
  for (const LockedRoom* room : world().FindObjectsOfType<LockedRoom>(true)) {
    Price price = room->originalPrice2;
    lines.push_back({room->saveDataID, fmt::format("{};{};{};\n", room->saveDataID, RoomLevel(*room, locks),
                                                   Money(price.Init(modifier).resolvedValue))});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return CultureLess(a.id, b.id); });
  std::string text = "LockedRooms\nName;Level;Price;\n";
  for (const Line& line : lines) text += line.text;
  return text;
}

// A seat's row: where it stands (x,y,z), "Table" or "BarTable", its level and the price of the room it comes
// with ("0" when it stands from the start).
std::string DataExport::TablesText() const {
  const double modifier = LevelStats().GetPriceModifier();
  std::vector<BotLocation*> seats = world().FindObjectsOfType<BotLocation>(true);
  const std::vector<LockedRoom*> rooms = world().FindObjectsOfType<LockedRoom>(true);
  LogInfo("Tables: {}, locks: {}, expLocks: {}", seats.size(), rooms.size(),
          world().FindObjectsOfType<ExperienceLock>(true).size());
  // By x, then y as the floor plan reads; z only breaks what both leave tied, so that the order never depends
  // on the order the scene built its seats in.
  std::stable_sort(seats.begin(), seats.end(), [](const BotLocation* a, const BotLocation* b) {
    const Vec3 p = a->transform().position(), q = b->transform().position();
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    return p.z < q.z;
  });
  std::string text = "Tables\nPosition;Type;Level;Price;\n";
  for (size_t i = 0; i < seats.size(); ++i) {
    const BotLocation& seat = *seats[i];
    Price price;
    const Transform* parent = seat.transform().parent();
    for (const LockedRoom* room : rooms)
      if (parent && Reveals(room->toEnableWithScaleUp, parent->gameObject())) {
        price = room->originalPrice2;
        price.Init(modifier);
        break;
      }
    const Vec3 at = seat.transform().position();
    text += fmt::format("{},{},{};{};{};{};\n", at.x, at.y, at.z,
                        seat.type == BotLocationType::BarTable ? "BarTable" : "Table",
                        i < 2 ? tablesLevel1 : tablesLevel2, Money(price.resolvedValue));
  }
  return text;
}

std::string DataExport::ExportPlayerUpgradeData() { return Written(AssetsFile(), PlayerUpgradeText()); }

std::string DataExport::ExportHiringData() { return Written(AssetsFile(), HiringText()); }

std::string DataExport::ExportCookerData() { return Written(AssetsFile(), CookerText()); }

std::string DataExport::ExportDishwasherData() { return Written(AssetsFile(), DishwasherText()); }

std::string DataExport::ExportSourceData() { return Written(AssetsFile(), SourceText()); }

std::string DataExport::ExportDrinkData() { return Written(AssetsFile(), DrinkText()); }

std::string DataExport::ExportDrinkData2() { return Written(AssetsFile(), DrinkText2()); }

std::string DataExport::ExportIdleIncome() { return Written(IdleIncomeFile(), IdleIncomeText()); }

// Each section writes its own file as it runs, so the idle income is left alone in its folder while the
// assets file ends up holding all eight. A braced list runs its sections in order.
std::string DataExport::ExportAll() {
  const std::string sections[] = {ExportPlayerUpgradeData(), ExportHiringData(), ExportCookerData(),
                                  ExportDishwasherData(),    ExportSourceData(), ExportDrinkData(),
                                  ExportDrinkData2(),        ExportIdleIncome()};
  std::string text;
  for (size_t i = 0; i < std::size(sections); ++i) text += sections[i] + (i + 1 < std::size(sections) ? "\n\n\n" : "");
  return Written(AssetsFile(), std::move(text));
}

std::string DataExport::ExportAllLockedRooms() { return Written(AssetsFile(), LockedRoomsText()); }

std::string DataExport::ExportTables() { return Written(AssetsFile(), TablesText()); }

}  // namespace ps
