#pragma once
// The monkey: a player who does anything at any moment, in any scene. Each act is one random thing, done through
// finger events as a person would (a tap on something shown or anywhere, a drag, a second finger while the first
// holds, a pause) or to the device around the game (the window resized, the clock moved either way, the app sent
// to the background and back, a frame that hitches). Some acts are a while of purposeful play, as the test
// player plays, so that the monkey also meets the screens that only progress brings.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/math.h"

namespace ps {

class Autoplayer;
class SceneLookup;
class World;

class Monkey {
 public:
  // `ticks` is the wall clock the world reads; the monkey moves it with every frame and jumps it at random.
  Monkey(World& world, uint64_t seed, std::shared_ptr<int64_t> ticks, double frameSeconds);
  ~Monkey();

  // Called after every frame, the monkey's own and the purposeful player's (a watchdog, a record).
  std::function<void()> afterFrame;
  // When it holds, the act under way ends at its next frame.
  std::function<bool()> halt;

  // One act; answers its name.
  std::string Act();
  // The world's objects by kind, as the monkey's player keeps them.
  SceneLookup& lookup();

 private:
  void Frame();
  void Frames(int count);
  Vec2 AnyPoint();
  void TapShown();
  void TapAnywhere();
  void Drag(int finger, int frames);
  void TwoFingers();
  void Play();

  World& world_;
  std::mt19937_64 random_;
  std::shared_ptr<int64_t> ticks_;
  double frameSeconds_;
  std::unique_ptr<Autoplayer> player_;
};

}  // namespace ps
