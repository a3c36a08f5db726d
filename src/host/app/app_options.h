#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace ps {

struct AppOptions {
  std::string dataDir;  // empty: the user's data folder (see DefaultDataDir)
  int width = 540;      // window size in points, 200..8192
  int height = 960;
  std::optional<uint64_t> seed;  // empty: one is drawn from the clock
  bool log = false;
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // set when the game should run
  int exitCode = 0;                   // otherwise, exit with this
  std::string text;                   // and print this: help and version to standard output, errors to standard error
};

inline constexpr const char* kAppName = "platestack";
inline constexpr const char* kAppVersion = "0.1.0";

ParsedOptions ParseAppOptions(int argc, const char* const* argv);

}  // namespace ps
