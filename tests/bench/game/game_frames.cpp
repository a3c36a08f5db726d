// The game's frames without drawing, in the fully bought buffet: against a bare DetourCrowd, under a money rain,
// and at their worst while the buffet is bought room by room with the periodic saves running.
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "bench/game/bare_crowd.h"
#include "bench/game/full_buffet.h"
#include "bench/game/measures.h"
#include "bench/game/statistics.h"
#include "engine/navigation/navigation.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "progression/money_rain.h"
#include "support/temp_dir.h"

namespace ps::bench {
namespace {

constexpr uint64_t kSeed = 7;
constexpr int kEatingTables = 3;       // customers eating at once: the buffet is in full swing
constexpr double kWarmUpLimit = 600;   // game seconds the customers have to get there
constexpr double kSwingSeconds = 120;  // of full swing after the warm-up, still counted for the worst frames
constexpr int kRoundFrames = 300;      // a round: five seconds of game at 60 frames a second
constexpr int kRainPieces = 4000;
constexpr int kRainRoundFrames = 120;   // the pieces are collected as the rounds go on: short rounds
constexpr double kRainLandSeconds = 1;  // after the last piece has fallen, for it to settle
constexpr double kBudget = 1.0 / 60;    // s, a frame at 60 frames a second

constexpr double kWalkerCountSeconds = 0.5;  // of game between two counts while in full swing

double MeanFrame(FullBuffet& buffet, int frames) {
  double sum = 0;
  for (int i = 0; i < frames; ++i) sum += buffet.Frame();
  return sum / frames;
}

// The rain of a money box worth `pieces`, one piece per unit of money.
void StartRain(int pieces) {
  MoneyRain* rain = MoneyRain::Instance();
  if (!rain) throw std::runtime_error("the buffet has no money rain");
  rain->maxPiecesPerTable = pieces;  // with the amount as the cap, exactly `pieces` fall
  rain->StartRoutine(rain->RainMoney(pieces));
}

// The rain's pieces on the floor, not those the customers paid with.
int RainLying() {
  const ObjectPooler* pool = MoneyRain::Instance() ? MoneyRain::Instance()->pooler.Get() : nullptr;
  int lying = 0;
  if (pool)
    for (const Ref<GameObject>& copy : pool->pooledObjects())
      if (const Money* piece = copy ? copy->GetComponent<Money>() : nullptr; piece && piece->collectable) ++lying;
  return lying;
}

std::string CrowdLine(const Crowd& c) {
  return fmt::format("{} customers ({} eating at that moment), {} staff, {} walkers on the mesh, {} money pieces lying",
                     c.customers, c.eating, c.staff, c.agents, c.moneyLying);
}

}  // namespace

void MeasureFrames(const BenchOptions& options, Report& report) {
  TempDir data;
  FullBuffet buffet(data.path(), kSeed);
  FrameTimes buying;
  buffet.BuyEverything(options.secondsPerLock, &buying);
  const size_t openingFrames = buying.wall.size();
  const bool swinging = buffet.RunUntilEating(kEatingTables, kWarmUpLimit, &buying);
  // The walkers come and go as customers sit, eat and leave, so the crowd takes as many as walked on average
  // in full swing rather than as many as walk at one moment.
  std::vector<double> walkers;
  for (double t = 0; t < kSwingSeconds; t += kWalkerCountSeconds) {
    buffet.Run(kWalkerCountSeconds, FullBuffet::kFrame, &buying);
    walkers.push_back(buffet.Count().agents);
  }
  const Crowd swing = buffet.Count();
  const int agents = static_cast<int>(std::lround(Mean(walkers)));
  const auto [fewest, most] = std::minmax_element(walkers.begin(), walkers.end());
  report.Detail(fmt::format("full swing{}: {}; {} to {} walkers over its last {:g} s, {} on average",
                            swinging ? "" : " NOT REACHED", CrowdLine(swing), *fewest, *most, kSwingSeconds, agents));
  if (swing.lockedLeft > 0) report.Detail(fmt::format("{} locks were left closed", swing.lockedLeft));

  // The whole frame against the bare crowd, round by round in turn, so that both see the same load.
  const dtNavMesh* mesh = buffet.world().Get<Navigation>().detourMesh();
  if (!mesh) throw std::runtime_error("the buffet has no navigation mesh");
  BareCrowd crowd(buffet.world(), *mesh, agents);
  for (int i = 0; i < kRoundFrames; ++i) crowd.Update(static_cast<float>(FullBuffet::kFrame));
  std::vector<double> frames, updates, ratios;
  for (int round = 0; round < options.rounds; ++round) {
    const double frame = MeanFrame(buffet, kRoundFrames);
    double update = 0;
    for (int i = 0; i < kRoundFrames; ++i) update += crowd.Update(static_cast<float>(FullBuffet::kFrame));
    update /= kRoundFrames;
    frames.push_back(frame);
    updates.push_back(update);
    ratios.push_back(frame / update);
  }
  report.Figure("frame_vs_crowd", Median(ratios), Aim::AtMost, 1,
                fmt::format("median of {} rounds of {} frames: game frame {:.3f} ms / crowd update {:.3f} ms ({} "
                            "agents, {} walking)",
                            options.rounds, kRoundFrames, Median(frames) * 1e3, Median(updates) * 1e3, crowd.agents(),
                            crowd.walking()));

  // Under a rain: the ordinary frame is the one just measured.
  StartRain(kRainPieces);
  const MoneyRain& rain = *MoneyRain::Instance();
  buffet.Run(rain.rainDuration + MoneyRain::kFallSeconds + kRainLandSeconds, FullBuffet::kFrame, nullptr);
  const int lyingBefore = RainLying();
  std::vector<double> rainFrames;
  for (int round = 0; round < options.rounds; ++round) rainFrames.push_back(MeanFrame(buffet, kRainRoundFrames));
  const int lyingAfter = RainLying();
  report.Figure(
      "rain_vs_frame", Median(rainFrames) / Median(frames), Aim::AtMost, 5,
      fmt::format("median of {} rounds of {} frames: {:.3f} ms with {} -> {} of its {} pieces lying / {:.3f} ms",
                  options.rounds, kRainRoundFrames, Median(rainFrames) * 1e3, lyingBefore, lyingAfter, rain.PaidOut(),
                  Median(frames) * 1e3));

  // The worst frames by the game's own work: on a shared machine the real time's worst are other programs'.
  const double worst = Percentile(buying.cpu, 0.999);
  report.Figure("worst_vs_budget", worst / kBudget, Aim::AtMost, 0.25,
                fmt::format("99.9th percentile {:.2f} ms of the game's processor time in {} frames, {} of them while "
                            "every lock was opened {:g} s apart, with the periodic saves; worst {:.2f} ms",
                            worst * 1e3, buying.cpu.size(), openingFrames, options.secondsPerLock,
                            Percentile(buying.cpu, 1) * 1e3));
  report.Detail(fmt::format("the same frames in real time: 99.9th percentile {:.2f} ms, worst {:.2f} ms",
                            Percentile(buying.wall, 0.999) * 1e3, Percentile(buying.wall, 1) * 1e3));
}

}  // namespace ps::bench
