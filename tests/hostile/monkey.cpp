/*
 * Plays a world at random: Act() rolls a number, runs one act and answers its name. The monkey's
 * own choices all come from one generator, so adding or reordering a draw changes what a given
 * seed plays. Frames come about in three ways, through Frame(), inside the test player's pilot and
 * as the single long frame of a hitch, and each way must move the shared wall clock and then call
 * afterFrame. The loops ask halt between frames, so a long act ends early but still lifts its
 * finger.
 */
#include "hostile/monkey.h"

#include <algorithm>
#include <array>

#include "autoplay/autoplayer.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_panel.h"
#include "hostile/watchdog.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int kSecondFinger = 1;

// Window sizes a device or a desktop window takes: phones both ways up, a tablet, a small desktop window and
// one squeezed to almost nothing.
constexpr std::array<std::pair<int, int>, 7> kSizes{
    {{540, 960}, {960, 540}, {1080, 2340}, {1536, 2048}, {800, 600}, {320, 200}, {64, 48}}};

}  // namespace

Monkey::Monkey(World& world, uint64_t seed, std::shared_ptr<int64_t> ticks, double frameSeconds)
    : world_(world), random_(seed), ticks_(std::move(ticks)), frameSeconds_(frameSeconds) {
  AutoplayOptions options;
  options.seed = seed;
  // The half rounds to the nearest whole rate: a frame of 1/30 s gives about 30.5 and so 30, where
  // plain truncation could give 29.
  options.fps = static_cast<int>(1 / frameSeconds + 0.5);
  player_ = std::make_unique<Autoplayer>(world, options);
  FingerPilot& pilot = player_->pilot();
  // Frames the pilot runs do not pass through Frame(), so the clock and the caller's hook are
  // served here as well. At 60 fps a frame adds 166,666 ticks, the fraction being cut off.
  pilot.afterFrame = [this] {
    *ticks_ += static_cast<int64_t>(frameSeconds_ * kTicksPerSecond);
    if (afterFrame) afterFrame();
  };
  // Reads the member at each call, so a halt set after construction still reaches the pilot.
  pilot.halt = [this] { return halt && halt(); };
}

// Defined here because the header only declares Autoplayer, and unique_ptr needs the whole type to
// delete it.
Monkey::~Monkey() = default;

SceneLookup& Monkey::lookup() { return player_->lookup(); }

void Monkey::Frame() {
  world_.Frame(frameSeconds_);
  *ticks_ += static_cast<int64_t>(frameSeconds_ * kTicksPerSecond);
  if (afterFrame) afterFrame();
}

void Monkey::Frames(int count) {
  for (int i = 0; i < count && !(halt && halt()); ++i) Frame();
}

Vec2 Monkey::AnyPoint() {
  const Screen& screen = world_.Get<Screen>();
  // A little beyond the edges too: a finger that slides off the glass still reports where it is.
  std::uniform_real_distribution<float> x(-10, static_cast<float>(screen.width) + 10);
  std::uniform_real_distribution<float> y(-10, static_cast<float>(screen.height) + 10);
  return {x(random_), y(random_)};
}

void Monkey::TapShown() {
  const std::vector<Button*> shown = ShownButtons(world_, &lookup());
  // Without this return, size() - 1 below would wrap round to a huge index.
  if (shown.empty()) return TapAnywhere();
  Button& b = *shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(random_)];
  player_->pilot().Tap(b);
}

void Monkey::TapAnywhere() {
  const Vec2 at = AnyPoint();
  Input& input = world_.Get<Input>();
  input.PushFingerDown(0, at);
  // With 0 frames the press and the release both arrive before the same frame.
  Frames(std::uniform_int_distribution<int>(0, 3)(random_));
  input.PushFingerUp(0, at);
  Frame();
}

void Monkey::Drag(int finger, int frames) {
  Input& input = world_.Get<Input>();
  Vec2 at = AnyPoint();
  input.PushFingerDown(finger, at);
  std::normal_distribution<float> step(0, 12);
  for (int i = 0; i < frames && !(halt && halt()); ++i) {
    at += Vec2{step(random_), step(random_)};
    input.PushFingerMove(finger, at);
    Frame();
  }
  // Reached after a halt too, so that no finger stays down into the next act.
  input.PushFingerUp(finger, at);
  Frame();
}

void Monkey::TwoFingers() {
  Input& input = world_.Get<Input>();
  const Vec2 first = AnyPoint();
  input.PushFingerDown(0, first);
  Frame();
  // Drag() runs the frames while finger 0 is still held, hence the different finger number.
  Drag(kSecondFinger, std::uniform_int_distribution<int>(1, 40)(random_));
  // The first finger lifts as often after the second as before it would have.
  input.PushFingerMove(0, first + Vec2{30, -20});
  Frame();
  input.PushFingerUp(0, first);
  Frame();
}

void Monkey::Play() {
  const int steps = std::uniform_int_distribution<int>(1, 6)(random_);
  for (int i = 0; i < steps && !(halt && halt()); ++i) player_->Step();
  // The steps may stop with the player's finger still down; the next act presses finger 0 itself.
  player_->pilot().Lift();
}

std::string Monkey::Act() {
  // The limits below are running sums, so each act's share is the gap to the limit before it: 25
  // in 100 for a button, 12 for a tap anywhere, and the 23 from 77 up for purposeful play. A new
  // act must shift the limits after it.
  const int act = std::uniform_int_distribution<int>(0, 99)(random_);
  if (act < 25) {
    TapShown();
    return "tap a button";
  }
  if (act < 37) {
    TapAnywhere();
    return "tap anywhere";
  }
  if (act < 52) {
    Drag(0, std::uniform_int_distribution<int>(1, 180)(random_));
    return "drag";
  }
  if (act < 58) {
    TwoFingers();
    return "two fingers";
  }
  if (act < 66) {
    Frames(std::uniform_int_distribution<int>(1, 600)(random_));
    return "pause";
  }
  if (act < 69) {
    const auto [w, h] = kSizes[std::uniform_int_distribution<size_t>(0, kSizes.size() - 1)(random_)];
    world_.Get<Screen>().Resize(w, h);
    Frame();
    return "resize";
  }
  if (act < 72) {
    // Mostly forward (a player back after a while), now and then back (a clock set right, a time zone crossed).
    std::uniform_real_distribution<double> hours(-3, 30);
    *ticks_ += static_cast<int64_t>(hours(random_) * 3600) * kTicksPerSecond;
    Frame();
    return "clock jump";
  }
  if (act < 75) {
    world_.SetFocused(false);
    world_.SetPaused(true);
    Frames(std::uniform_int_distribution<int>(1, 60)(random_));
    world_.SetPaused(false);
    world_.SetFocused(true);
    Frame();
    return "background";
  }
  if (act < 77) {
    const double seconds = std::uniform_real_distribution<double>(0.2, 3)(random_);
    // Frame() has a fixed length, so this one calls the world directly and must do the clock and
    // the hook itself.
    world_.Frame(seconds);
    *ticks_ += static_cast<int64_t>(seconds * kTicksPerSecond);
    if (afterFrame) afterFrame();
    return "hitch";
  }
  Play();
  return "play";
}

}  // namespace ps
