#pragma once
// The authoring program's commands. Each works on a scene built without a window, or on a shipped asset,
// prints what it did on standard output and throws AuthorError when it cannot do its work.
#include <string>
#include <vector>

#include "tools/author/headless_scene.h"

namespace ps {

struct AuthorContext {
  std::string assetDir;
  SceneRegistry registry;
};

struct ExportOptions {
  std::string scene;
  std::string section = "all";  // one of ExportSections()
  std::string out = ".";        // the project folder the files' paths are relative to
  std::string fileName;         // empty: the scene's name
  int sourceLevel = 5;
  int tablesLevel1 = 0;
  int tablesLevel2 = 0;
};
// The sections the export command knows, as typed on its command line.
const std::vector<std::string>& ExportSections();
void ExportCommand(const AuthorContext& context, const ExportOptions& options);

// The level table of the scene as "Assets/ExportedDataExp.csv" under `out`.
void ExperienceCommand(const AuthorContext& context, const std::string& scene, const std::string& out);

// Turns the absolute authoring price of the scene's locked rooms (all, or those with the given save ids) into
// prices relative to the modifier and prints each room's result.
void ConvertPriceCommand(const AuthorContext& context, const std::string& scene, const std::vector<std::string>& rooms);

// Rebuilds the relative idle-income rows of the restaurant's level table from its per-minute figures and
// prints them; with `write`, stores them into the shipped table.
void ConvertIdleIncomeCommand(const AuthorContext& context, const std::string& scene, bool write);

// Sorts the places the money robot looks, nearest the money pile first, and prints that order.
void ArrangeMoneyChecksCommand(const AuthorContext& context, const std::string& scene);

struct ScreenshotOptions {
  std::string scene;
  std::string dataDir;  // the game's data folder: the saves the scene starts from and where the picture goes
  bool gizmos = false;
  int width = 540;
  int height = 960;
  double seconds = 2;  // of play before the picture, for the loading cover to lift and the camera to settle
};
void ScreenshotCommand(const AuthorContext& context, const ScreenshotOptions& options);

// Creates the folder when missing and proves it writable; throws AuthorError naming it otherwise.
void PrepareFolder(const std::string& dir, const char* what);

}  // namespace ps
