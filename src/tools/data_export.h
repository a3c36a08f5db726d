#pragma once
// The balance export: writes the game's tables (player upgrades, hiring, machines, food sources, drinks, idle
// income, locked rooms and seats) as semicolon-separated text, so that prices, required levels and durations can
// be reviewed in a spreadsheet. Nothing in the game calls it; the authoring program fills it from a scene.
//
// Every line ends with a line feed; header and data lines also end with ";" before it, title lines do not.
// Stat-asset prices are printed as the assets resolved them; locked-room prices and idle income are resolved here.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "floor/common_level_stats.h"
#include "floor/player_upgrade_manager.h"
#include "tools/export_data_item.h"

namespace ps {

class DataExport : public Component {
 public:
  std::vector<ExportDataItemHiring> hiringStats;
  std::vector<ExportDataItemCooker> cookerStats;
  std::vector<ExportDataItemMachine> dishwasherStats;
  std::vector<ExportDataItemSource> foodSourceStats;
  std::vector<ExportDataItemMachine> drinkStats;
  std::vector<ExportDataItemMachine> drinkStats2;
  std::shared_ptr<CommonLevelStats> commonLevelStats;
  std::shared_ptr<PlayerUpgradeStats> playerUpgradeStats;
  std::string fileName;             // base name of every file written
  int32_t sourceLevel = 5;          // printed on every source row
  int32_t tablesLevel1 = 0;         // printed on the first two seat rows
  int32_t tablesLevel2 = 0;         // printed on the other seat rows
  std::string projectFolder = ".";  // the files' paths are relative to it

  // Each builds its section, writes it to its file and returns it. A file that cannot be written, or a missing
  // stat asset, throws std::runtime_error; files already written stay.
  std::string ExportPlayerUpgradeData();
  std::string ExportHiringData();
  std::string ExportCookerData();
  std::string ExportDishwasherData();
  std::string ExportSourceData();
  std::string ExportDrinkData();
  std::string ExportDrinkData2();
  std::string ExportIdleIncome();
  std::string ExportAll();
  std::string ExportAllLockedRooms();
  std::string ExportTables();

  // The sections' texts alone, written nowhere.
  std::string PlayerUpgradeText() const;
  std::string HiringText() const;
  std::string CookerText() const;
  std::string DishwasherText() const;
  std::string SourceText() const;
  std::string DrinkText() const;
  std::string DrinkText2() const;
  std::string IdleIncomeText() const;
  std::string LockedRoomsText() const;
  std::string TablesText() const;

  // The files, relative to the project folder.
  std::string AssetsFile() const { return "Assets/" + fileName + ".csv"; }
  std::string IdleIncomeFile() const { return "DataExport/" + fileName + ".csv"; }

  template <class T>
  static bool Contains(const std::vector<T>& array, const T& item) {
    return std::find(array.begin(), array.end(), item) != array.end();
  }

 private:
  // Replaces the file with the text; creates its folder when missing.
  void Write(const std::string& relativePath, const std::string& text) const;
  // Writes the text and hands it back.
  std::string Written(const std::string& relativePath, std::string text) const;
  const CommonLevelStats& LevelStats() const;
};

}  // namespace ps
