/*
 * Turns the command line into AutoplayOptions in one pass from left to right, stopping at the
 * first error or request for help. Each numeric value goes through one strict parser and is then
 * checked for its range, and an option given twice keeps its last value. Rules that depend on
 * several options, such as the required data directory and the longer time limit, wait until the
 * loop has seen them all. The caller gets either options or a text to print with an exit code.
 */
#include "autoplay/autoplay_options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace ps {
namespace {

constexpr const char* kUsage =
    "usage: platestack-autoplay --data-dir DIR [--seed N] [--fps 60] [--until SCENE:LEVEL] [--minutes M]\n"
    "                           [--adverts never|always] [--idle] [--stay] [--shots DIR] [--quit-at-tutorial-step K]\n"
    "                           [--clock-forward HOURS]\n"
    "Plays the game without a window, with one finger, from the save in DIR, until the first limit.\n";

// Accepts the text only if the whole of it is a number: "60" passes, while "60x" stops before the
// end and fails. Empty text and values too large for T fail through the error code. The type of
// out chooses the format, so a seed, being unsigned, cannot be negative.
template <class T>
bool Number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Exit code 2 marks a wrong command line; a request for help ends with 0.
ParsedAutoplayOptions Error(const std::string& message) {
  return {std::nullopt, "platestack-autoplay: " + message + "\n" + kUsage, 2};
}

}  // namespace

ParsedAutoplayOptions ParseAutoplayOptions(int argc, const char* const* argv) {
  AutoplayOptions o;
  bool minutesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return {std::nullopt, kUsage, 0};
    if (arg == "--idle") {
      o.idle = true;
      continue;
    }
    if (arg == "--stay") {
      o.stay = true;
      continue;
    }
    // Options without a value must be handled above this point, since from here on the next
    // argument is consumed as the value.
    if (i + 1 >= argc) return Error(std::string(arg) + " needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--data-dir") {
      o.dataDir = value;
    } else if (arg == "--seed") {
      if (!Number(value, o.seed)) return Error("--seed takes a whole number");
    } else if (arg == "--fps") {
      if (!Number(value, o.fps) || o.fps < 10 || o.fps > 240) return Error("--fps takes a rate from 10 to 240");
    } else if (arg == "--until") {
      // Splits at the last colon: "Bakery:7" gives the scene "Bakery" and level 7. A missing
      // colon, an empty scene name or a level below 1 is refused.
      const size_t colon = value.rfind(':');
      if (colon == std::string_view::npos || colon == 0 || !Number(value.substr(colon + 1), o.untilLevel) ||
          o.untilLevel < 1)
        return Error("--until takes SCENE:LEVEL, the level from 1");
      o.untilScene = value.substr(0, colon);
    } else if (arg == "--minutes") {
      double m = 0;
      if (!Number(value, m) || m <= 0) return Error("--minutes takes a positive number");
      o.minutes = m;
      // Kept apart from the value, because a given 10 looks the same as the default and must not
      // be raised to 240 when --until is used.
      minutesGiven = true;
    } else if (arg == "--adverts") {
      if (value == "never")
        o.adverts = Adverts::Never;
      else if (value == "always")
        o.adverts = Adverts::Always;
      else
        return Error("--adverts takes never or always");
    } else if (arg == "--quit-at-tutorial-step") {
      if (!Number(value, o.quitAtTutorialStep) || o.quitAtTutorialStep < 0)
        return Error("--quit-at-tutorial-step takes a step index from 0");
    } else if (arg == "--clock-forward") {
      if (!Number(value, o.clockForwardHours) || o.clockForwardHours < 0)
        return Error("--clock-forward takes a number of hours from 0");
    } else if (arg == "--shots") {
      o.shotsDir = value;
    } else {
      return Error("unknown option " + std::string(arg));
    }
  }
  if (o.dataDir.empty()) return Error("--data-dir is needed");
  // A run towards a level has a generous time limit of its own.
  if (!minutesGiven && !o.untilScene.empty()) o.minutes = 240;
  return {o, "", 0};
}

}  // namespace ps
