#pragma once
// The monkey's run: game after game on one data folder, each opened in the next scene of the game, played by the
// monkey for a random while, now and then sent to another scene on the way, and ended in order or dropped
// without a word. A watchdog looks at every frame.
#include <cstdint>
#include <string>

namespace ps {

struct MonkeyOptions {
  std::string dataDir;
  uint64_t seed = 1;
  double gameHours = 0.05;
};

// Prints a line of JSON on how the run went; answers the exit code (0: no fault met).
int RunMonkey(const MonkeyOptions& options);

}  // namespace ps
