#pragma once
// Plays a scene the way a person does: with one finger on the screen. The pilot may look at the scene to
// decide where to go and what to tap, but it only ever pushes finger events; it never calls a game operation
// or sets a value. Header-only: only the game's tests use it.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_panel.h"
#include "framework/util.h"

namespace ps {

class FingerPilot {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr int kFinger = 0;

  explicit FingerPilot(World& world) : world_(world) {}

  // Looks for a screen that stands in the way (a level-up, an offer) and taps through it; answers whether it did.
  // Walks and waits call it before each step, so they go on once the screen is gone.
  std::function<bool()> screens;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(kFrame);
  }
  // Frames until `done` holds or `seconds` of game time have passed; answers whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    double end = world_.time().time + seconds;
    while (world_.time().time < end) {
      if (done()) return true;
      if (HandleScreens()) {
        end = world_.time().time + seconds;
        continue;
      }
      world_.Frame(kFrame);
    }
    return done();
  }

  // Drags towards a point on the floor until the walker stands within `tolerance` of it (on the floor plane),
  // then lifts the finger. Answers whether it got there within `seconds` of game time.
  bool WalkTo(const Transform& walker, Vec3 target, float tolerance = 0.4f, double seconds = 20) {
    const double end = world_.time().time + seconds;
    float best = FlatDistance(walker.position(), target);
    double lastProgress = world_.time().time;
    int side = 1;
    while (world_.time().time < end) {
      if (HandleScreens()) {
        best = FlatDistance(walker.position(), target);
        lastProgress = world_.time().time;
        continue;
      }
      const float distance = FlatDistance(walker.position(), target);
      if (distance <= tolerance) {
        Lift();
        return true;
      }
      if (distance < best - 0.1f) {
        best = distance;
        lastProgress = world_.time().time;
      } else if (world_.time().time - lastProgress > 0.75) {
        // Blocked by something: step aside, a different way each time, and try again.
        const Vec3 to = target - walker.position();
        const Vec2 across = Vec2{-to.z, to.x} * static_cast<float>(side);
        const double stepEnd = world_.time().time + 0.5;
        while (world_.time().time < stepEnd) {
          Hold(ScreenDirection(across), 1);
          world_.Frame(kFrame);
        }
        side = -side;
        best = FlatDistance(walker.position(), target);
        lastProgress = world_.time().time;
        continue;
      }
      Steer(walker, target);
      world_.Frame(kFrame);
    }
    Lift();
    return FlatDistance(walker.position(), target) <= tolerance;
  }

  // Drags in a direction on the floor (world x and z) for a time, then lifts the finger.
  void Drag(Vec2 floorDirection, double seconds) {
    const double end = world_.time().time + seconds;
    while (world_.time().time < end) {
      Hold(ScreenDirection(floorDirection), 1);
      world_.Frame(kFrame);
    }
    Lift();
  }

  // Stands still: no finger on the screen for a time.
  void Wait(double seconds) {
    Lift();
    const double end = world_.time().time + seconds;
    while (world_.time().time < end) world_.Frame(kFrame);
  }

  // A tap at the middle of a UI element as it is laid out now: down, one frame, up, one frame.
  void Tap(const UiElement& element) {
    const UiPanel& panel = world_.Get<UiPanel>();
    const Rect r = element.worldBound();
    Tap(panel.PanelToScreen({r.x + r.width / 2, r.y + r.height / 2}));
  }
  void Tap(Vec2 screenPoint) {
    Lift();
    Input& input = world_.Get<Input>();
    input.PushFingerDown(kFinger, screenPoint);
    world_.Frame(kFrame);
    input.PushFingerUp(kFinger, screenPoint);
    world_.Frame(kFrame);
  }

  void Lift() {
    if (!down_) return;
    world_.Get<Input>().PushFingerUp(kFinger, last_);
    down_ = false;
  }

 private:
  bool HandleScreens() {
    if (!screens || inScreens_) return false;
    inScreens_ = true;
    const bool handled = screens();
    inScreens_ = false;
    return handled;
  }

  static float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // The screen direction (y up) that walks along a floor direction, given how the main camera is turned.
  Vec2 ScreenDirection(Vec2 floor) const {
    float yaw = 0;
    if (const Camera* camera = Camera::Main(world_)) yaw = camera->transform().eulerAngles().y;
    const Vec2 d = Util::RotateVector2(floor, yaw * kPi / 180);
    const float length = std::hypot(d.x, d.y);
    return length > 1e-5f ? d / length : Vec2{0, 0};
  }

  void Steer(const Transform& walker, Vec3 target) {
    const Vec3 to = target - walker.position();
    const float distance = std::hypot(to.x, to.z);
    // Full pull far away; a gentler one close by, so the walker does not overshoot.
    Hold(ScreenDirection({to.x, to.z}), std::clamp(distance / 1.5f, 0.35f, 1.0f));
  }

  // Keeps the finger down at an offset from where it went down, in a screen direction and strength 0 to 1.
  void Hold(Vec2 direction, float strength) {
    const Screen& screen = world_.Get<Screen>();
    const float width = static_cast<float>(screen.width);
    Input& input = world_.Get<Input>();
    if (!down_) {
      origin_ = {width * 0.5f, static_cast<float>(screen.height) * 0.3f};
      input.PushFingerDown(kFinger, origin_);
      down_ = true;
      last_ = origin_;
      return;
    }
    // The joystick's reach is about 0.07 of the width; a drag of that much is full speed.
    last_ = origin_ + direction * (width * 0.07f * strength);
    input.PushFingerMove(kFinger, last_);
  }

  World& world_;
  bool down_ = false;
  bool inScreens_ = false;
  Vec2 origin_{0, 0};
  Vec2 last_{0, 0};
};

}  // namespace ps
