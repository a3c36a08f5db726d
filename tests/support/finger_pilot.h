#pragma once
// Plays a scene the way a person does: with one finger on the screen. The pilot may look at the scene to
// decide where to go and what to tap, but it only ever pushes finger events; it never calls a game operation
// or sets a value. Header-only: only the game's tests use it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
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

  World& world() const { return world_; }

  // Looks for a screen that stands in the way (a level-up, an offer) and taps through it; answers whether it did.
  // Walks and waits call it before each step, so they go on once the screen is gone.
  std::function<bool()> screens;
  // Walks and waits look for screens only every this many frames: a player takes a moment to see one too, and
  // a look that reads the whole scene every frame costs more than the frame itself.
  int screensEveryFrames = 1;
  // Called after every frame the pilot steps (a recorder, a clock that follows the frames).
  std::function<void()> afterFrame;
  // When it holds, every walk, wait and run ends at its next frame (a run that has reached its limit).
  std::function<bool()> halt;
  // The length of one frame, in seconds.
  double frameSeconds = kFrame;
  // Walks follow the navigation mesh's way round walls and counters instead of heading straight for the target.
  bool followPaths = false;

  void Frames(int count) {
    for (int i = 0; i < count && !Halted(); ++i) Step();
  }
  // Frames until `done` holds or `seconds` have passed; answers whether it held. Time is counted unscaled, so
  // that a frozen game (an advert) does not stop the count.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    double end = Now() + seconds;
    while (Now() < end && !Halted()) {
      if (done()) return true;
      if (HandleScreens()) {
        end = Now() + seconds;
        continue;
      }
      Step();
    }
    return done();
  }
  bool Halted() const { return halt && halt(); }

  // Drags towards a point on the floor until the walker stands within `tolerance` of it (on the floor plane),
  // or `reached` answers yes on the way (the walker stepped into what it came for), then lifts the finger.
  // Answers whether it got there within `seconds` of game time.
  // A walker destroyed on the way (its scene left, e.g. through a portal's pad) ends the walk short.
  bool WalkTo(const Transform& walker, Vec3 target, float tolerance = 0.4f, double seconds = 20,
              const std::function<bool()>& reached = {}) {
    const Ref<const Transform> alive(walker);
    const auto gone = [&alive] { return !alive; };
    const double end = Now() + seconds;
    path_.clear();
    float best = FlatDistance(walker.position(), target);
    double lastProgress = Now();
    int side = 1;
    while (Now() < end && !Halted()) {
      if (gone()) return false;
      if (HandleScreens()) {
        if (gone()) return false;
        best = FlatDistance(walker.position(), target);
        lastProgress = Now();
        continue;
      }
      const float distance = FlatDistance(walker.position(), target);
      if (distance <= tolerance || (reached && reached())) {
        Lift();
        return true;
      }
      if (distance < best - 0.1f) {
        best = distance;
        lastProgress = Now();
      } else if (Now() - lastProgress > 0.75) {
        // Blocked by something: step aside, a different way each time, and try again.
        const Vec3 to = target - walker.position();
        const Vec2 across = Vec2{-to.z, to.x} * static_cast<float>(side);
        const double stepEnd = Now() + 0.5;
        while (Now() < stepEnd && !Halted() && !gone()) {
          Hold(ScreenDirection(across), 1);
          Step();
        }
        if (gone()) return false;
        side = -side;
        path_.clear();
        best = FlatDistance(walker.position(), target);
        lastProgress = Now();
        continue;
      }
      Steer(walker, Aim(walker, target), distance);
      Step();
    }
    Lift();
    if (gone()) return false;
    return FlatDistance(walker.position(), target) <= tolerance || (reached && reached());
  }

  // Drags in a direction on the floor (world x and z) for a time, then lifts the finger.
  void Drag(Vec2 floorDirection, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end && !Halted()) {
      Hold(ScreenDirection(floorDirection), 1);
      Step();
    }
    Lift();
  }

  // Stands still: no finger on the screen for a time.
  void Wait(double seconds) {
    Lift();
    const double end = Now() + seconds;
    while (Now() < end && !Halted()) Step();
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
    Step();
    input.PushFingerUp(kFinger, screenPoint);
    Step();
  }

  // Whether the finger is on the screen now.
  bool FingerDown() const { return down_; }

  void Lift() {
    if (!down_) return;
    world_.Get<Input>().PushFingerUp(kFinger, last_);
    down_ = false;
  }

 private:
  double Now() const { return world_.time().realTime; }
  void Step() {
    world_.Frame(frameSeconds);
    if (afterFrame) afterFrame();
  }

  bool HandleScreens() {
    if (!screens || inScreens_) return false;
    if (screensEveryFrames > 1 && screenLooks_++ % screensEveryFrames != 0) return false;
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

  // Heads for `aim`; `distance` is what is left to the walk's end: full pull far away, a gentler one close by,
  // so the walker does not overshoot.
  void Steer(const Transform& walker, Vec3 aim, float distance) {
    const Vec3 to = aim - walker.position();
    Hold(ScreenDirection({to.x, to.z}), std::clamp(distance / 1.5f, 0.35f, 1.0f));
  }

  // The next corner of the mesh's way to the target, planned again every half second; the target itself when
  // paths are not followed, near the end, or when the mesh knows no way.
  Vec3 Aim(const Transform& walker, Vec3 target) {
    constexpr float kCornerReached = 0.4f;
    constexpr double kReplanSeconds = 0.5;
    Navigation* navigation = followPaths ? world_.TryGet<Navigation>() : nullptr;
    if (!navigation || FlatDistance(walker.position(), target) < 1.5f) return target;
    if (path_.empty() || Now() - plannedAt_ > kReplanSeconds) {
      const NavMeshPath path = navigation->CalculatePath(walker.position(), target);
      path_ = path.status == NavPathStatus::Invalid ? std::vector<Vec3>{} : path.corners;
      next_ = 1;  // the first corner is where the walker stood
      plannedAt_ = Now();
    }
    while (next_ < path_.size() && FlatDistance(walker.position(), path_[next_]) <= kCornerReached) ++next_;
    return next_ + 1 < path_.size() ? path_[next_] : target;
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
  int screenLooks_ = 0;
  Vec2 origin_{0, 0};
  Vec2 last_{0, 0};
  std::vector<Vec3> path_;  // the corners of the walk's way, from the walker's position when planned
  size_t next_ = 1;         // the corner being walked to
  double plannedAt_ = 0;
};

}  // namespace ps
