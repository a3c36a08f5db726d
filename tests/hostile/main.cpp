// platestack-hostile: the game under hostile conditions.
//   platestack-hostile monkey --data-dir DIR [--seed N] [--game-hours H]
//   platestack-hostile kills  --data-dir DIR [--seed N] [--kills N] [--longest-life SECONDS]
//   platestack-hostile life   --data-dir DIR [--seed N] [--no-space]   (one life of the kills, in a child)
// Each ends with a line of JSON with its figures and exits 0 when no fault was met.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "hostile/kill_run.h"
#include "hostile/monkey_run.h"

namespace {

int Usage() {
  std::fputs(
      "usage: platestack-hostile monkey|kills|life --data-dir DIR [--seed N] [--game-hours H] [--kills N]\n"
      "                          [--longest-life SECONDS] [--no-space]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view mode = argv[1];
  std::string dataDir;
  uint64_t seed = 1;
  double gameHours = 0.05, longestLife = 4;
  int kills = 10;
  bool noSpace = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--no-space") {
      noSpace = true;
    } else if (arg == "--data-dir" && hasValue) {
      dataDir = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--game-hours" && hasValue) {
      gameHours = std::strtod(argv[++i], nullptr);
    } else if (arg == "--kills" && hasValue) {
      kills = std::atoi(argv[++i]);
    } else if (arg == "--longest-life" && hasValue) {
      longestLife = std::strtod(argv[++i], nullptr);
    } else {
      return Usage();
    }
  }
  if (dataDir.empty()) return Usage();
  if (mode == "monkey") return ps::RunMonkey({.dataDir = dataDir, .seed = seed, .gameHours = gameHours});
  if (mode == "life") return ps::RunLife(dataDir, seed, noSpace);
  if (mode == "kills") {
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    return ps::RunKills({.self = self, .dataDir = dataDir, .seed = seed, .kills = kills, .longestLife = longestLife});
  }
  return Usage();
}
