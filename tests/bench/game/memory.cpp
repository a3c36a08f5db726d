// The memory of the fully bought buffet without drawing, in a process of its own so that nothing else the
// benchmark did is counted: its peak, and how much it grows from the first game hour to the last.
#include <fmt/format.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "bench/game/full_buffet.h"
#include "bench/game/measures.h"
#include "support/temp_dir.h"

namespace ps::bench {
namespace {

constexpr uint64_t kSeed = 5;
constexpr double kMiB = 1024.0 * 1024.0;
// The figures taken at this hour are the baseline for growth. The JSON keys and the report's text
// also say hour 1, so they have to change with it.
constexpr double kFirstHour = 1;

// A figure of /proc/self/status in MiB (the kernel gives kB).
double StatusMiB(const std::string& field) {
  // A line such as "VmRSS: 51200 kB" gives 50: stod skips the blanks after the colon and stops at
  // the unit. The colon in the match keeps out longer field names. A field that isn't found gives
  // 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024 / kMiB;
  return 0;
}

// Counts blocks malloc has handed out and not got back. Freed memory it still holds can show in
// the resident figure but not here.
double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / kMiB; }

}  // namespace

int RunMemoryProcess(const BenchOptions& options) {
  // Declared before the buffet, so the folder is removed only after the buffet is destroyed.
  TempDir data;
  FullBuffet buffet(data.path(), kSeed);
  buffet.BuyEverything(options.secondsPerLock, nullptr);
  nlohmann::ordered_json out;
  double hour = 0;
  // A shorter request is raised to the first hour, so that the loop runs far enough to take the
  // baseline.
  const double last = std::max(options.hours, kFirstHour);
  while (buffet.Count().gameHours < last) {
    buffet.Run(60, options.longStep, nullptr);
    const Crowd c = buffet.Count();
    // Only the first check at or past the hour writes the baseline; later ones find the key and
    // leave it.
    if (c.gameHours >= kFirstHour && out.find("rss_first_hour_mib") == out.end()) {
      out["rss_first_hour_mib"] = StatusMiB("VmRSS");
      out["heap_first_hour_mib"] = HeapMiB();
    }
    // Progress goes to stderr because the parent reads stdout. After a check at 2.4 hours the next
    // line comes at 3 or later.
    if (c.gameHours >= hour + 1) {
      hour = std::floor(c.gameHours);
      std::fprintf(stderr, "game hour %.0f: %.1f MiB resident, %.1f MiB heap, %d customers, %d staff\n", hour,
                   StatusMiB("VmRSS"), HeapMiB(), c.customers, c.staff);
    }
  }
  const Crowd c = buffet.Count();
  out["rss_last_hour_mib"] = StatusMiB("VmRSS");
  out["heap_last_hour_mib"] = HeapMiB();
  // The kernel's own high-water mark, so it includes peaks between checks and while buying.
  out["peak_mib"] = StatusMiB("VmHWM");
  out["hours"] = c.gameHours;
  out["customers"] = c.customers;
  out["staff"] = c.staff;
  std::printf("%s\n", out.dump().c_str());
  return 0;
}

void MeasureMemory(const BenchOptions& options, const std::string& self, Report& report) {
  const std::string command = fmt::format("'{}' --memory-process --hours {} --long-step {} --seconds-per-lock {}", self,
                                          options.hours, options.longStep, options.secondsPerLock);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start the memory run");
  std::string last;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) last = line;
  // Closing comes first, so the child is waited for even when it printed nothing. A failed exit
  // discards its figures.
  if (pclose(pipe) != 0 || last.empty()) throw std::runtime_error("the memory run failed");
  const nlohmann::json j = nlohmann::json::parse(last);
  const double first = j.at("rss_first_hour_mib"), end = j.at("rss_last_hour_mib");
  const double hours = j.at("hours");
  report.Figure("peak_mib", j.at("peak_mib"), Aim::AtMost, 50,
                fmt::format("peak resident memory of a process that only runs the buffet, {:.1f} game hours in steps "
                            "of {:.3f} s",
                            hours, options.longStep));
  // From 40 MiB to 41 MiB is 2.5 percent; a process that shrank gives a negative figure, which
  // holds.
  report.Figure("growth_percent", (end - first) / first * 100, Aim::AtMost, 5,
                fmt::format("resident {:.1f} MiB at game hour 1, {:.1f} MiB at hour {:.0f} (heap {:.1f} -> {:.1f} MiB)",
                            first, end, hours, static_cast<double>(j.at("heap_first_hour_mib")),
                            static_cast<double>(j.at("heap_last_hour_mib"))));
  report.Detail(fmt::format("memory run: {} customers and {} staff at the end", static_cast<int>(j.at("customers")),
                            static_cast<int>(j.at("staff"))));
}

}  // namespace ps::bench
