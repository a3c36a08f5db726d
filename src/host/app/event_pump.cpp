/*
 * Feeds the engine from SDL's event queue. Poll drains the queue through Handle, which passes
 * window events on to HandleWindow, and UpdateScreen stores the drawable's size that later
 * positions are converted with. Once a quit or close event has cleared open_, nothing sets it
 * again, so Poll keeps returning false.
 */
#include "host/app/event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr float kDefaultDpi = 96;  // when the display does not say

}  // namespace

bool EventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return open_;
}

void EventPump::UpdateScreen(int pixelWidth, int pixelHeight) {
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  Screen& screen = world_.Get<Screen>();
  // The application loop calls this for each drawn frame, so Resize is kept for a real change of
  // size.
  if (screen.width != pixelWidth || screen.height != pixelHeight) screen.Resize(pixelWidth, pixelHeight);
  float dpi = 0;
  // SDL returns a negative index on failure; the first display stands in then.
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = kDefaultDpi;
  // Scaled from points to drawable pixels: 96 with a window 540 points and 1080 pixels wide gives
  // 192.
  screen.dpi = dpi * PixelsPerPoint();
}

// Drawable width over window width, e.g. 1080 / 540 = 2. If either is not yet known the ratio is
// 1, which avoids a division by zero and a scale that would collapse positions to 0.
float EventPump::PixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 && pixelWidth_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(w) : 1.0f;
}

// Gives a finger one small number from its down to its up. A known id returns its slot, and an
// unknown one gets -1 unless allocate is set. With slots {7, -1, 9} a new id 4 takes slot 1; with
// {7, 9} it is appended as slot 2. Slots are freed but not erased, since erasing would renumber
// the fingers still down.
int EventPump::FingerIndex(int64_t touchFinger, bool allocate) {
  auto it = std::find(touchFingers_.begin(), touchFingers_.end(), touchFinger);
  if (it != touchFingers_.end()) return static_cast<int>(it - touchFingers_.begin());
  if (!allocate) return -1;
  it = std::find(touchFingers_.begin(), touchFingers_.end(), -1);
  if (it != touchFingers_.end()) {
    *it = touchFinger;
    return static_cast<int>(it - touchFingers_.begin());
  }
  touchFingers_.push_back(touchFinger);
  return static_cast<int>(touchFingers_.size()) - 1;
}

void EventPump::Handle(const SDL_Event& e) {
  Input& input = world_.Get<Input>();
  const float scale = PixelsPerPoint();
  // SDL counts y down from the top in points; the engine counts pixels up from the bottom.
  auto mouse = [&](int x, int y) { return Vec2{x * scale, static_cast<float>(pixelHeight_) - y * scale}; };
  // Touch positions are fractions of the window, so they need the drawable's size and not the
  // point scale: on 1080x1920, (0.5, 0.25) becomes (540, 1440).
  auto touch = [&](float x, float y) { return Vec2{x * pixelWidth_, (1 - y) * pixelHeight_}; };
  switch (e.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches are skipped, because the finger events already
      // report the same contact.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushMouseDown(mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushMouseUp(mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.PushMouseMove(mouse(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      input.PushFingerDown(FingerIndex(e.tfinger.fingerId, true), touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      input.PushFingerMove(FingerIndex(e.tfinger.fingerId, false), touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP: {
      // Looked up before the slot is freed, so the up carries the same index as its down. A finger
      // with no recorded down gives -1, which the check below keeps from indexing the list.
      const int finger = FingerIndex(e.tfinger.fingerId, false);
      input.PushFingerUp(finger, touch(e.tfinger.x, e.tfinger.y));
      if (finger >= 0) touchFingers_[static_cast<size_t>(finger)] = -1;
      break;
    }
    default:
      break;
  }
}

void EventPump::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      open_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      world_.SetPaused(true);
      break;
    // A window may come back into view through any of these events, so each one ends the pause.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      world_.SetPaused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      world_.SetFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      world_.Get<Input>().ReleaseAll();  // a drag must not stay held while the window is away
      world_.SetFocused(false);
      break;
    default:
      break;
  }
}

}  // namespace ps
