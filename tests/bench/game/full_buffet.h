#pragma once
// The buffet as the benchmark measures it: at its top level, every room and sign opened in the order a player
// meets them, every desk's staff hired and upgraded to the full, and customers coming, eating and paying. The
// game runs without a window on a wall clock that follows its frames, and every frame can be timed.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace ps::bench {

// Seconds of real time since `since`.
inline double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The cost of frames: real time, and the time the game's thread itself was on a processor, which leaves out
// the moments the system gave the processor to another program (on a shared machine, most of the worst ones).
struct FrameTimes {
  std::vector<double> wall;  // s
  std::vector<double> cpu;   // s
};

// The processor time this thread has used, in seconds.
double ThreadSeconds();

// What is on the floor at one moment.
struct Crowd {
  int customers = 0;     // inside the restaurant or on their way in
  int eating = 0;        // at a table or a bar table, eating or drinking
  int staff = 0;         // hired and at work
  int agents = 0;        // walkers on the navigation mesh, customers and staff and whatever else walks
  int moneyLying = 0;    // money pieces on the floor waiting to be collected
  int lockedLeft = 0;    // locks not yet opened
  double gameHours = 0;  // game time since the world started
};

class FullBuffet {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // A buffet on its own data folder, empty at first.
  FullBuffet(std::string dataDir, uint64_t seed);
  ~FullBuffet();
  FullBuffet(const FullBuffet&) = delete;
  FullBuffet& operator=(const FullBuffet&) = delete;

  World& world() { return *world_; }

  // Opens the buffet at its top level with the tutorial done, then opens every lock in the finishing order,
  // `secondsPerLock` of game apart, and hires each desk's staff to the full as soon as its desk stands. Every
  // frame's cost is added to `frames` when given.
  void BuyEverything(double secondsPerLock, FrameTimes* frames);
  // Runs until customers eat at `eating` tables at once (or `limitSeconds` of game have passed); answers
  // whether they did.
  bool RunUntilEating(int eating, double limitSeconds, FrameTimes* frames);
  // One frame of `delta` game seconds without drawing; answers the real seconds it took and adds both of its
  // costs to `times` when given.
  double Frame(double delta = kFrame, FrameTimes* times = nullptr);
  // Many frames; each one's cost is added to `frames` when given.
  void Run(double seconds, double delta, FrameTimes* frames);

  // Walks the player to `target` on the floor as a finger would steer it, then lets `settle` game seconds pass
  // (the camera follows); answers whether the player got there.
  bool WalkPlayerTo(Vec3 target, double settle);

  Crowd Count() const;

 private:
  void Open();
  void Tick(double delta);
  void HireEveryDesk();

  std::string dataDir_;
  uint64_t seed_;
  std::shared_ptr<int64_t> ticks_;
  std::unique_ptr<World> world_;
};

}  // namespace ps::bench
