// platestack-bench: measures the fully bought buffet in full swing (every room open, every employee hired,
// customers eating) and prints a table of its figures against their targets, then one line of JSON.
// The timings are medians of repeated rounds, because the machines it runs on are often shared.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game/measures.h"
#include "bench/game/report.h"
#include "engine/core/log.h"

namespace ps::bench {
namespace {

constexpr int kQuickRounds = 3;
// Memory growth counts from hour 1, so a two-hour run leaves one hour of it to measure.
constexpr double kQuickHours = 2;

int Main(int argc, char** argv) {
  CLI::App app{"Measures the fully bought buffet in full swing against its performance targets.", "platestack-bench"};
  BenchOptions o;
  bool quick = false, memoryProcess = false;
  std::vector<std::string> only;
  app.add_option("--rounds", o.rounds, "Repeated measurements of each timing; the median is reported")
      ->check(CLI::Range(1, 100));
  app.add_option("--hours", o.hours, "Game hours of the memory run (its growth is measured from hour 1)")
      ->check(CLI::Range(1.0, 24.0));
  app.add_option("--long-step", o.longStep, "Seconds of game per frame in the memory run")
      ->check(CLI::Range(1.0 / 120, 0.1));
  // BuyEverything spends the first second after each opening before it hires and runs the
  // remainder afterwards, so the lower bound of 1.5 still leaves half a second for that second
  // run.
  app.add_option("--seconds-per-lock", o.secondsPerLock, "Game seconds between two openings while buying")
      ->check(CLI::Range(1.5, 60.0));
  app.add_option("--shots", o.shotsDir, "Folder to write the drawn views into as PNGs");
  app.add_option("--only", only, "Parts to run: frames, drawing, start, memory (default: all)")
      ->check(CLI::IsMember({"frames", "drawing", "start", "memory"}))
      ->delimiter(',');
  app.add_flag("--quick", quick, "Fewer rounds and a memory run of two game hours");
  // The empty group keeps this flag out of the help text.
  app.add_flag("--memory-process", memoryProcess, "Run the memory measurement itself (used by the benchmark)")
      ->group("");
  // On --help or a bad argument this macro returns from Main with CLI11's exit code, so nothing
  // below runs.
  CLI11_PARSE(app, argc, argv);
  // Applied after parsing, so --quick wins over --rounds and --hours even when they are given too.
  if (quick) {
    o.rounds = kQuickRounds;
    o.hours = kQuickHours;
  }
  o.only = {only.begin(), only.end()};
  Log::SetEnabled(false);  // the game's chatter would bury the table
  if (memoryProcess) return RunMemoryProcess(o);
  if (!o.shotsDir.empty()) std::filesystem::create_directories(o.shotsDir);

  Report report;
  // Linux's link to the running executable, which works whatever the working directory or argv[0].
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The captureless lambdas below convert to this one pointer type, so measures with different
  // parameters share a loop. The names must match those --only accepts, and parts run in table
  // order, not in the order asked for.
  struct Part {
    const char* name;
    void (*run)(const BenchOptions&, const std::string&, Report&);
  };
  const Part parts[] = {
      {"frames", [](const BenchOptions& b, const std::string&, Report& r) { MeasureFrames(b, r); }},
      {"drawing", [](const BenchOptions& b, const std::string&, Report& r) { MeasureDrawing(b, r); }},
      {"start", [](const BenchOptions& b, const std::string&, Report& r) { MeasureStart(b, r); }},
      {"memory", [](const BenchOptions& b, const std::string& s, Report& r) { MeasureMemory(b, s, r); }},
  };
  int failed = 0;
  for (const Part& part : parts) {
    if (!o.Runs(part.name)) continue;
    std::fprintf(stderr, "measuring %s ...\n", part.name);
    // A part that throws, as drawing does without a GL window, is noted and counted, and the next
    // one still runs.
    try {
      part.run(o, self, report);
    } catch (const std::exception& e) {
      report.Detail(std::string(part.name) + " failed: " + e.what());
      ++failed;
    }
  }
  report.Print();
  // Only parts that threw make the exit code 1; a figure that misses its target does not change it
  // here.
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ps::bench

int main(int argc, char** argv) { return ps::bench::Main(argc, argv); }
