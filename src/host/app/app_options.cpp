/*
 * Turns the command line into either options to run with or a text and an exit code to stop with.
 * The size and seed are taken as plain strings and checked after CLI11 has parsed the rest, so
 * their errors look like the parser's own: one line and code 2. Help and version stop with code 0.
 */
#include "host/app/app_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <regex>

namespace ps {
namespace {

constexpr int kMinSide = 200;  // points; smaller windows cannot show the HUD
constexpr int kMaxSide = 8192;

// "WxH", each side in range; an error message otherwise.
std::string ParseSize(const std::string& text, AppOptions& o) {
  // Five digits a side at most, so std::stoi below cannot overflow. The whole text has to match:
  // "540x960px" is refused.
  static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, kSize)) return fmt::format("--size: '{}' is not WIDTHxHEIGHT, e.g. 540x960", text);
  const int w = std::stoi(m[1]), h = std::stoi(m[2]);
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
    return fmt::format("--size: each side must lie in {}..{}", kMinSide, kMaxSide);
  // Written once both sides have passed, so a refused size leaves the options untouched.
  o.width = w;
  o.height = h;
  return {};
}

// Keeps a parser message on one line of standard error: "a\nb\n" becomes "a b".
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
  CLI::App app{"Platestack: run a restaurant, one plate at a time.", kAppName};
  AppOptions o;
  std::string size;
  std::string seed;
  app.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: the user's data folder)");
  app.add_option("--size", size, "Window size in points, WIDTHxHEIGHT (default 540x960)");
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random numbers; one seed and one input give one game");
  app.add_flag("--log", o.log, "Print the engine's log to standard error");
  app.set_version_flag("--version", fmt::format("{} {}", kAppName, kAppVersion));
  try {
    // Help and version also arrive as exceptions, of types derived from ParseError, so their
    // handlers must stand before the general one or they would end as errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, fmt::format("{} {}\n", kAppName, kAppVersion)};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, fmt::format("{}: {} (see --help)\n", kAppName, OneLine(e.what()))};
  }
  if (!size.empty()) {
    const std::string error = ParseSize(size, o);
    if (!error.empty()) return {std::nullopt, 2, fmt::format("{}: {} (see --help)\n", kAppName, error)};
  }
  // The count tells a missing --seed, which leaves the option empty, from one given with empty
  // text, which is refused.
  if (seedOption->count() > 0) {
    // Digits only: a stream conversion would wrap "-3" round to a huge number.
    uint64_t value = 0;
    // Conversion stops at the first character that is not a digit, so end must reach the end of
    // the text: "12x" stops after the 2 and is refused. A value above 2^64-1 is reported through
    // ec.
    const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
      return {std::nullopt, 2,
              fmt::format("{}: --seed: '{}' is not a whole number 0..2^64-1 (see --help)\n", kAppName, seed)};
    o.seed = value;
  }
  return {o, 0, {}};
}

}  // namespace ps
