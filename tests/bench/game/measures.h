#pragma once
// The benchmark's measurements, each adding its figures and details to the report.
#include <set>
#include <string>

#include "bench/game/report.h"

namespace ps::bench {

struct BenchOptions {
  int rounds = 7;              // repeated measurements, of which the median is reported
  double hours = 8;            // game hours of the memory run
  double longStep = 1.0 / 30;  // s, the memory run's frame: the game's lower frame rate
  double secondsPerLock = 2;   // game seconds between two openings while the buffet is bought
  std::string shotsDir;        // where the drawn views are written as PNGs; none when empty
  std::set<std::string> only;  // the parts to run (frames, drawing, start, memory); all when empty
  bool Runs(const std::string& part) const { return only.empty() || only.count(part) > 0; }
};

// frame_vs_crowd, rain_vs_frame, worst_vs_budget: the game's frames without drawing.
void MeasureFrames(const BenchOptions& options, Report& report);
// draw_calls, triangles, software_fps: the fully bought buffet drawn with the game's renderer.
void MeasureDrawing(const BenchOptions& options, Report& report);
// start_seconds: the game's own program on a fresh data folder, up to its first drawn restaurant frame.
void MeasureStart(const BenchOptions& options, Report& report);
// peak_mib, growth_percent: a process of its own that runs the buffet for game hours without drawing.
void MeasureMemory(const BenchOptions& options, const std::string& self, Report& report);
// The memory run itself, in that process: prints one JSON line of its figures.
int RunMemoryProcess(const BenchOptions& options);

}  // namespace ps::bench
