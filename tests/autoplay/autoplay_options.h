#pragma once
// The autoplayer's command line.
#include <optional>
#include <string>

namespace ps {

enum class Adverts { Never, Always };

struct AutoplayOptions {
  std::string dataDir;
  uint64_t seed = 1;
  int fps = 60;
  std::string untilScene;  // empty: no such limit
  int untilLevel = 0;      // the level as the player reads it, from 1
  double minutes = 10;
  Adverts adverts = Adverts::Never;
  bool idle = false;     // only close screens
  bool stay = false;     // a finished restaurant is played on: the portal is never taken
  std::string shotsDir;  // empty: no pictures
  // Quits in order a moment after the tutorial step with this index (from 0) shows: a player who closes the
  // game in the middle of a step. Negative: never.
  int quitAtTutorialStep = -1;
  // Hours the clock is put forward before the game starts: a player who comes back after a while.
  double clockForwardHours = 0;
};

struct ParsedAutoplayOptions {
  std::optional<AutoplayOptions> options;
  std::string text;  // the usage or the error when there are no options
  int exitCode = 0;
};

ParsedAutoplayOptions ParseAutoplayOptions(int argc, const char* const* argv);

}  // namespace ps
