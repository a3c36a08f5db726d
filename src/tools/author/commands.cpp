/*
 * Carries out the authoring commands that RunAuthor selects. The export, experience, price and
 * money-check commands build a headless scene, run it for one frame and then read or convert what
 * its components hold; the idle-income command needs no scene and works on the restaurant's JSON
 * table directly. Results go to standard output or to files, whose folders PrepareFolder readies
 * first where a command takes an output folder. Failures found here are thrown as AuthorError and
 * left to the caller to print.
 */
#include "tools/author/commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "actors/money_collector_manager.h"
#include "engine/scene/transform.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "floor/money_pile.h"
#include "framework/game_handler.h"
#include "scenes/kit/road.h"
#include "tools/author/author_error.h"
#include "tools/data_export.h"
#include "tools/stat_finder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr double kSettleSeconds = HeadlessScene::kFrame;  // one frame: every component has started

HeadlessSceneOptions FreshScene(const AuthorContext& context, const std::string& scene) {
  return {.scene = scene, .assetDir = context.assetDir};
}

// Runs one export operation; answers the files it wrote, relative to the project folder.
std::vector<std::string> RunSection(DataExport& e, const std::string& section) {
  using Operation = std::string (DataExport::*)();
  // Maps each section name to the DataExport method that writes it. The keys must match
  // ExportSections: a name listed there but absent here passes the checks and then makes at()
  // throw std::out_of_range.
  static const std::map<std::string, Operation> kOperations = {
      {"player-upgrades", &DataExport::ExportPlayerUpgradeData},
      {"hiring", &DataExport::ExportHiringData},
      {"cookers", &DataExport::ExportCookerData},
      {"dishwashers", &DataExport::ExportDishwasherData},
      {"sources", &DataExport::ExportSourceData},
      {"drinks", &DataExport::ExportDrinkData},
      {"drinks2", &DataExport::ExportDrinkData2},
      {"idle-income", &DataExport::ExportIdleIncome},
      {"all", &DataExport::ExportAll},
      {"locked-rooms", &DataExport::ExportAllLockedRooms},
      {"tables", &DataExport::ExportTables},
  };
  (e.*kOperations.at(section))();
  // Idle income goes to a file of its own, so "all" reports two files and the other sections
  // report the assets file.
  if (section == "idle-income") return {e.IdleIncomeFile()};
  if (section == "all") return {e.IdleIncomeFile(), e.AssetsFile()};
  return {e.AssetsFile()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  // Binary mode keeps "\n" as one byte on every platform; trunc replaces an earlier file instead
  // of adding to it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails this late, on a full disk for instance,
  // still shows in the test below.
  out.close();
  if (!out) throw AuthorError(fmt::format("cannot write {}", path.string()));
}

// A float as its shortest text, read back as the number a JSON file then shows: 3.3333333, not 3.33333325386.
nlohmann::ordered_json ShortestNumber(float value) { return nlohmann::ordered_json::parse(fmt::format("{}", value)); }

}  // namespace

// Uses the error-code overloads so that a failure becomes an AuthorError naming the folder.
// create_directories answers false for a folder that already exists, hence the test with
// is_directory instead of its result.
void PrepareFolder(const std::string& dir, const char* what) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) throw AuthorError(fmt::format("cannot create the {} {}", what, dir));
  const fs::path probe = fs::path(dir) / ".platestack-author-probe";
  {
    // The inner block closes the stream before the probe is removed, as some platforms refuse to
    // delete an open file.
    std::ofstream f(probe);
    f << "ok";
    if (!f) throw AuthorError(fmt::format("the {} {} is not writable", what, dir));
  }
  fs::remove(probe, ec);
}

// This order is the one shown to the user in the option's help. A new section needs an entry here
// and one in kOperations.
const std::vector<std::string>& ExportSections() {
  static const std::vector<std::string> kSections = {"all",         "player-upgrades", "hiring", "cookers",
                                                     "dishwashers", "sources",         "drinks", "drinks2",
                                                     "idle-income", "locked-rooms",    "tables"};
  return kSections;
}

void ExportCommand(const AuthorContext& context, const ExportOptions& options) {
  // Repeats the command line's own check for callers that fill ExportOptions themselves, before
  // the cost of building a scene.
  if (std::find(ExportSections().begin(), ExportSections().end(), options.section) == ExportSections().end())
    throw AuthorError(fmt::format("unknown section \"{}\"", options.section));
  // The scene comes before the folder, so a scene that throws while being built leaves no empty
  // output folder behind.
  HeadlessScene scene(FreshScene(context, options.scene), context.registry);
  PrepareFolder(options.out, "output folder");
  // Components must have started before the exporter looks for their data.
  scene.Run(kSettleSeconds);
  // DataExport is a component, so it needs an object in the scene to live on. FindStatAssets then
  // runs before any section is exported.
  auto& dataExport = scene.world().CreateObject("DataExport").AddComponent<DataExport>();
  FindStatAssets(dataExport);
  dataExport.fileName = options.fileName.empty() ? options.scene : options.fileName;
  dataExport.sourceLevel = options.sourceLevel;
  dataExport.tablesLevel1 = options.tablesLevel1;
  dataExport.tablesLevel2 = options.tablesLevel2;
  dataExport.projectFolder = options.out;
  std::vector<std::string> written;
  try {
    written = RunSection(dataExport, options.section);
  } catch (const std::runtime_error& e) {
    // Puts the scene's name in front of the exporter's message, which then reads "Buffet: ..." on
    // the error line.
    throw AuthorError(fmt::format("{}: {}", options.scene, e.what()));
  }
  for (const std::string& file : written) std::printf("wrote %s\n", (fs::path(options.out) / file).c_str());
}

void ExperienceCommand(const AuthorContext& context, const std::string& sceneName, const std::string& out) {
  HeadlessScene scene(FreshScene(context, sceneName), context.registry);
  // WriteFile creates no folders, so Assets itself has to exist first, not just the folder given
  // by --out.
  PrepareFolder((fs::path(out) / "Assets").string(), "output folder");
  scene.Run(kSettleSeconds);
  const ExperienceManager* levels = scene.world().FindObjectOfType<ExperienceManager>(true);
  if (!levels) throw AuthorError(fmt::format("the scene {} has no experience levels", sceneName));
  const fs::path path = fs::path(out) / "Assets" / "ExportedDataExp.csv";
  WriteFile(path, levels->ExportExperienceData());
  std::printf("wrote %s\n", path.c_str());
}

void ConvertPriceCommand(const AuthorContext& context, const std::string& sceneName,
                         const std::vector<std::string>& rooms) {
  HeadlessScene scene(FreshScene(context, sceneName), context.registry);
  scene.Run(kSettleSeconds);
  std::vector<LockedRoom*> found = scene.world().FindObjectsOfType<LockedRoom>(true);
  // All ids are checked before the first conversion, so one mistyped id stops the command with no
  // partial table printed.
  for (const std::string& id : rooms)
    if (std::none_of(found.begin(), found.end(), [&](const LockedRoom* r) { return r->saveDataID == id; }))
      throw AuthorError(fmt::format("the scene {} has no locked room \"{}\"", sceneName, id));
  const GameHandler* game = scene.world().FindObjectOfType<GameHandler>(true);
  // A scene without a GameHandler, or whose handler has no level stats, resolves prices with a
  // neutral modifier of 1.
  const double modifier = game && game->commonLevelStats ? game->commonLevelStats->GetPriceModifier() : 1.0;
  std::string text = "Name;OriginalPrice;RelativeValue;Price;\n";
  for (LockedRoom* room : found) {
    // An empty list selects every room.
    if (!rooms.empty() && std::find(rooms.begin(), rooms.end(), room->saveDataID) == rooms.end()) continue;
    // A room without an absolute authoring price already has its relative one: converting 0 would make it free.
    if (room->originalPrice > 0) room->ConvertPrice();
    // Init runs on a copy, so the row shows the resolved price while the room keeps its relative
    // one.
    Price resolved = room->originalPrice2;
    text += fmt::format("{};{};{};{};\n", room->saveDataID, room->originalPrice, room->originalPrice2.relativeValue,
                        resolved.Init(modifier).resolvedValue);
  }
  std::fputs(text.c_str(), stdout);
}

void ConvertIdleIncomeCommand(const AuthorContext& context, const std::string& sceneName, bool write) {
  const kit::RoadStop* stop = kit::StopOf(sceneName);
  if (!stop) throw AuthorError(fmt::format("\"{}\" is no restaurant of the game", sceneName));
  const fs::path file = fs::path(context.assetDir) / stop->levelStats;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // A failed open leaves the stream in its fail state, so this test after the read covers it. An
  // empty file gets past here and is rejected by the JSON parse below.
  if (!in) throw AuthorError(fmt::format("cannot read {}", file.string()));
  nlohmann::ordered_json table;
  CommonLevelStatsData data;
  try {
    // The text is parsed twice: the ordered JSON keeps all keys in their order for writing back,
    // while the typed data does the conversion.
    table = nlohmann::ordered_json::parse(text.str());
    data = CommonLevelStats::ParseData(text.str(), stop->levelStats);
  } catch (const std::exception& e) {
    throw AuthorError(e.what());
  }
  // Without the per-minute figures there is nothing to compute from, and going on with --write
  // could replace the stored rows.
  if (!table.contains("incomePerMinute"))
    throw AuthorError(fmt::format("{}: incomePerMinute: missing, nothing to convert", stop->levelStats));
  data.ConvertIdleIncome();
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  std::string report = "Level;IncomePerMinute;RelativeValue;Income;\n";
  for (size_t i = 0; i < data.incomePerMinute2.size(); ++i) {
    // Again a copy, so Init changes just the value printed. The per-minute figure is read at the
    // same index, so the two lists must line up row by row.
    Reward row = data.incomePerMinute2[i];
    rows.push_back({{"relativeValue", ShortestNumber(row.relativeValue)}});
    report += fmt::format("{};{};{};{};\n", i, data.incomePerMinute[i], row.relativeValue,
                          row.Init(data.rewardModifier).resolvedValue);
  }
  std::fputs(report.c_str(), stdout);
  // Without --write the command is a dry run: the report is printed and the shipped table stays as
  // it was.
  if (!write) return;
  // Replaces the rows in place, or appends the key when the table has none; the other keys keep
  // their content and order.
  table["incomePerMinute2"] = rows;
  WriteFile(file, table.dump(2) + "\n");
  std::printf("wrote %s\n", file.c_str());
}

void ArrangeMoneyChecksCommand(const AuthorContext& context, const std::string& sceneName) {
  HeadlessScene scene(FreshScene(context, sceneName), context.registry);
  scene.Run(kSettleSeconds);
  const std::vector<MoneyCollectorManager*> boards = scene.world().FindObjectsOfType<MoneyCollectorManager>(true);
  if (boards.empty()) throw AuthorError(fmt::format("the scene {} has no money robot board", sceneName));
  std::string text = "MoneyCheckLocations\nName;Position;Distance;\n";
  for (MoneyCollectorManager* board : boards) {
    const MoneyPile* pile = board->moneyPile.Get();
    // Distances are measured from the pile, so a board without one cannot be sorted.
    if (!pile) throw AuthorError(fmt::format("the scene {} has a money robot board without its money pile", sceneName));
    // Reorders the board's own list, which the loop below then reads; printing first would show
    // the old order.
    board->ArrangeMoneyCheckLocationsByDistance();
    const Vec3 at = pile->transform().position();
    for (const Ref<Transform>& t : board->moneyCheckLocations) {
      // Empty references in the list are skipped and get no row.
      if (!t) continue;
      const Vec3 p = t->position();
      // With the pile at (0, 0, 0), a place at (3, 0, 4) prints as "name;3,0,4;5.00;".
      text += fmt::format("{};{},{},{};{:.2f};\n", t->gameObject().name(), p.x, p.y, p.z, glm::distance(p, at));
    }
  }
  std::fputs(text.c_str(), stdout);
}

}  // namespace ps
