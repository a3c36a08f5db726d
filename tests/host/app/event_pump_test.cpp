/*
 * Pushes synthetic SDL events onto the queue, lets the pump turn them into world state and checks
 * the result. The input tests follow one order: push, Poll, then a world Frame, after which the
 * recorded finger events are read. Pausing and the screen size are read straight from the world
 * without a frame.
 */
#include "host/app/event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

// Feeds synthetic SDL events through the pump into a world, in an off-screen window.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must precede SDL_Init, which picks the video driver; the final 1 overrides any value already
    // set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    pump = std::make_unique<EventPump>(world, window);
    pump->UpdateScreen(540, 960);
    // Drops what start-up and window creation queued, so that Poll meets only the events a test
    // pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    world.Get<Input>().AddListener([this](const FingerEvent& e) { events.push_back(e); });
  }
  void TearDown() override {
    // The pump goes before the window it was given, and the window before SDL itself. The null
    // check matters because TearDown also runs when an assertion in SetUp fails.
    pump.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event, so a local will do; 1 means queued, 0 filtered out and a negative
    // value an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events lay out the event union differently, so the coordinates must go
    // into the matching member.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.windowID = SDL_GetWindowID(window);
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.windowID = SDL_GetWindowID(window);
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Touch coordinates are fractions of the window, not pixels as for the mouse.
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    Push(e);
  }
  void Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    Push(e);
  }
  World world;
  SDL_Window* window = nullptr;
  std::unique_ptr<EventPump> pump;
  std::vector<FingerEvent> events;
};

TEST_F(EventPumpTest, TheMouseIsFingerZeroWithYFromTheBottom) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 10);
  Mouse(SDL_MOUSEMOTION, 110, 20);
  Mouse(SDL_MOUSEBUTTONUP, 110, 20);
  ASSERT_TRUE(pump->Poll());
  world.Frame(0.016);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, FingerPhase::Down);
  EXPECT_EQ(events[0].finger, 0);
  // 960 - 10 = 950; moving down from 10 to 20 therefore gives a delta of -10.
  EXPECT_EQ(events[0].position, Vec2(100, 950));
  EXPECT_EQ(events[1].delta, Vec2(10, -10));
  EXPECT_EQ(events[2].phase, FingerPhase::Up);
}

TEST_F(EventPumpTest, TouchFingersTakeTheLowestFreeIndex) {
  Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f);
  Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f);  // reuses the index 9001 left
  pump->Poll();
  world.Frame(0.016);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].finger, 0);
  // 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
  EXPECT_EQ(events[0].position, Vec2(270, 720));
  EXPECT_EQ(events[1].finger, 1);
  EXPECT_EQ(events[3].finger, 0);
  EXPECT_EQ(events[3].phase, FingerPhase::Down);
}

TEST_F(EventPumpTest, MinimisingPausesAndCloseEndsTheLoop) {
  Window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(pump->Poll());
  EXPECT_TRUE(world.paused());
  Window(SDL_WINDOWEVENT_RESTORED);
  pump->Poll();
  EXPECT_FALSE(world.paused());
  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);  // a held finger is let go
  pump->Poll();
  world.Frame(0.016);
  // No button release was pushed, so the second event comes from losing the focus.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].phase, FingerPhase::Up);
  Window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(pump->Poll());
}

TEST_F(EventPumpTest, TheScreenTakesTheDrawableSize) {
  // Differs from the size set in SetUp, so stale values would fail.
  pump->UpdateScreen(1080, 1920);
  const Screen& screen = world.Get<Screen>();
  EXPECT_EQ(screen.width, 1080);
  EXPECT_EQ(screen.height, 1920);
  EXPECT_FLOAT_EQ(screen.safeArea.height, 1920);
  EXPECT_GT(screen.dpi, 0);
}

}  // namespace
}  // namespace ps
