/*
 * Declares the commands and their options with CLI11, parses the command line into local variables
 * and hands these to the command the user named. Failures fall into two groups: bad input ends
 * with exit code 2, a command that throws ends with 1, and both print through Fail. The log
 * switches, the authoring flag and the asset folder are set up between parsing and running, so a
 * help request or a mistyped option returns before any of them is touched.
 */
#include "tools/author/author.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <regex>

#include "engine/core/log.h"
#include "floor/common_level_stats.h"
#include "host/app/data_dir.h"
#include "tools/author/author_error.h"
#include "tools/author/commands.h"

namespace ps {
namespace {

// Kept apart from the 1 of a command that started and failed, so a calling script can tell the two
// cases.
constexpr int kUsageError = 2;
constexpr int kMinSide = 16;  // pixels
constexpr int kMaxSide = 8192;

// Exception texts may span lines, while a failure must stay one line: "bad value\nat 3\n" becomes
// "bad value at 3". A text of newlines alone becomes empty.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Hands the code back so that callers can write "return Fail(...)". The message goes in as an
// argument of the format, so a percent sign in it prints as it is.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kAuthorName, OneLine(message).c_str());
  return code;
}

// "WxH" with each side in range.
void ParseSize(const std::string& text, ScreenshotOptions& o) {
  // At most five digits a side keeps std::stoi from overflowing: 99999x20 matches and converts,
  // then fails the range test below. A sign, a space or a capital X does not match.
  static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, kSize)) throw CLI::ValidationError("--size", "'" + text + "' is not WIDTHxHEIGHT");
  o.width = std::stoi(m[1]);
  o.height = std::stoi(m[2]);
  if (o.width < kMinSide || o.height < kMinSide || o.width > kMaxSide || o.height > kMaxSide)
    throw CLI::ValidationError("--size", fmt::format("each side must lie in {}..{}", kMinSide, kMaxSide));
}

}  // namespace

int RunAuthor(int argc, const char* const* argv, const SceneRegistry& registry) {
  CLI::App app{"Platestack's authoring program: balance tables and pictures of the game's scenes.", kAuthorName};
  app.require_subcommand(1);
  bool log = false;
  app.add_flag("--log", log, "Print the engine's log to standard error");

  // CLI11 keeps references to these fields and fills them during the parse, so each option
  // variable must live until then. An option the user leaves out keeps its initializer.
  ExportOptions exportOptions;
  CLI::App* exportCommand = app.add_subcommand("export", "Write a scene's balance tables as semicolon-separated text");
  exportCommand->add_option("scene", exportOptions.scene, "The scene, e.g. Buffet")->required();
  exportCommand->add_option("section", exportOptions.section, "Which table (default all)")
      ->check(CLI::IsMember(ExportSections()));
  exportCommand->add_option("--out", exportOptions.out,
                            "Folder the Assets/ and DataExport/ files go under (default the current folder)");
  exportCommand->add_option("--file-name", exportOptions.fileName, "Base name of the files (default the scene's)");
  // The defaults quoted in these help texts repeat the initializers in ExportOptions; change both
  // together.
  exportCommand->add_option("--source-level", exportOptions.sourceLevel, "Level printed on every source row (5)");
  exportCommand->add_option("--tables-level1", exportOptions.tablesLevel1, "Level printed on the first two seats (0)");
  exportCommand->add_option("--tables-level2", exportOptions.tablesLevel2, "Level printed on the other seats (0)");

  std::string experienceScene, experienceOut = ".";
  CLI::App* experienceCommand =
      app.add_subcommand("experience", "Write a scene's level table as Assets/ExportedDataExp.csv");
  experienceCommand->add_option("scene", experienceScene, "The scene, e.g. Buffet")->required();
  experienceCommand->add_option("--out", experienceOut, "Folder Assets/ goes under (default the current folder)");

  std::string priceScene;
  std::vector<std::string> priceRooms;
  CLI::App* priceCommand =
      app.add_subcommand("convert-price", "Turn locked rooms' absolute authoring prices into relative prices");
  priceCommand->add_option("scene", priceScene, "The scene, e.g. Buffet")->required();
  priceCommand->add_option("rooms", priceRooms, "Save ids of the rooms (default every room)");

  std::string incomeScene;
  bool incomeWrite = false;
  CLI::App* incomeCommand = app.add_subcommand(
      "convert-idle-income", "Rebuild a restaurant's relative idle-income rows from its per-minute figures");
  incomeCommand->add_option("scene", incomeScene, "The restaurant's scene, e.g. JuiceBar")->required();
  incomeCommand->add_flag("--write", incomeWrite, "Store the rows into the shipped level table");

  std::string checksScene;
  CLI::App* checksCommand = app.add_subcommand(
      "arrange-money-checks", "Order the places the money robot looks by their distance to the money pile");
  checksCommand->add_option("scene", checksScene, "The scene, e.g. Buffet")->required();

  ScreenshotOptions shotOptions;
  std::string size;
  CLI::App* shotCommand = app.add_subcommand("screenshot", "Save what a scene's camera sees as output.png");
  shotCommand->add_option("scene", shotOptions.scene, "The scene, e.g. Buffet")->required();
  shotCommand->add_flag("--gizmos", shotOptions.gizmos, "Mark objects with their gizmo icon");
  shotCommand->add_option("--data-dir", shotOptions.dataDir,
                          "The game's data folder: the saves the scene starts from, where output.png goes");
  shotCommand->add_option("--size", size, "Picture size in pixels, WIDTHxHEIGHT (default 540x960)");
  shotCommand->add_option("--seconds", shotOptions.seconds, "Game time played before the picture (default 2)")
      ->check(CLI::Range(0.0, 600.0));

  // CLI11 would only say that a command is missing.
  if (argc > 1 && argv[1][0] != '-') {
    std::vector<std::string> names;
    // The filter accepts every command on purpose: without one, get_subcommands lists just those
    // already parsed, which are none at this point.
    for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; }))
      names.push_back(command->get_name());
    if (std::find(names.begin(), names.end(), argv[1]) == names.end())
      return Fail(kUsageError, fmt::format("unknown command \"{}\" (commands: {})", argv[1], fmt::join(names, ", ")));
  }
  try {
    app.parse(argc, argv);
    // Stays inside the try because ParseSize throws CLI::ValidationError, a kind of ParseError,
    // and so ends as a usage error. With no --size the 540x960 of ScreenshotOptions stands.
    if (!size.empty()) ParseSize(size, shotOptions);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a help request as an exception with exit code 0; app.exit prints the help text
    // and returns that 0.
    if (e.get_exit_code() == 0) return app.exit(e);  // help, of the program or of one command
    return Fail(kUsageError, fmt::format("{} (see --help)", e.what()));
  }

  Log::SetEnabled(log);
  Log::SetAlwaysOn(log);
  // Set before a command can build a scene or read a level table.
  CommonLevelStats::SetInsideAuthoringTool(true);
  const AuthorContext context{FindAssetDir(), registry};
  try {
    if (context.assetDir.empty())
      throw AuthorError("no asset folder found (set PLATESTACK_ASSETS to the game's assets folder)");
    // A command converts to true when it was parsed. Since require_subcommand(1) demands exactly
    // one, a single branch of these runs. A new command needs its own line here as well as its
    // declaration above.
    if (*exportCommand) ExportCommand(context, exportOptions);
    if (*experienceCommand) ExperienceCommand(context, experienceScene, experienceOut);
    if (*priceCommand) ConvertPriceCommand(context, priceScene, priceRooms);
    if (*incomeCommand) ConvertIdleIncomeCommand(context, incomeScene, incomeWrite);
    if (*checksCommand) ArrangeMoneyChecksCommand(context, checksScene);
    if (*shotCommand) ScreenshotCommand(context, shotOptions);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
  return 0;
}

}  // namespace ps
