#pragma once
// Touch and mouse input. The host pushes raw finger events as they arrive; at the start of each frame the
// service turns them into per-finger Down / Move / Up notifications. Moves within one frame merge into one
// Move with the frame's delta, and a finger that goes down and up within a frame still reports both.
// The UI is offered every Down first; a finger whose Down the UI took stays with the UI until it lifts.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/finger_event.h"
#include "engine/scene/world.h"

namespace ps {

class Input final : public WorldService {
 public:
  static constexpr int kMaxFingers = 10;
  static constexpr int kMouseFinger = 0;
  using Listener = std::function<void(const FingerEvent&)>;

  explicit Input(World& world) : WorldService(world) {}

  // Positions are screen pixels with y from the bottom. Out-of-range finger indices are ignored.
  void PushFingerDown(int finger, Vec2 position);
  void PushFingerMove(int finger, Vec2 position);
  void PushFingerUp(int finger, Vec2 position);
  // The mouse acts as finger 0 while its button is held.
  void PushMouseDown(Vec2 position) { PushFingerDown(kMouseFinger, position); }
  void PushMouseMove(Vec2 position) { PushFingerMove(kMouseFinger, position); }
  void PushMouseUp(Vec2 position) { PushFingerUp(kMouseFinger, position); }
  // Lifts every finger, e.g. when the window loses focus mid-drag, so nothing stays held.
  void ReleaseAll();

  // Returns an id for RemoveListener. With an owner, the listener is dropped once the owner is destroyed.
  uint64_t AddListener(Listener listener, Component* owner = nullptr);
  void RemoveListener(uint64_t id);

  // Tried before the listeners; returns true when the UI takes the event.
  std::function<bool(const FingerEvent&)> uiHook;

  bool IsDown(int finger) const;
  Vec2 Position(int finger) const;  // the last delivered position
  int touchCount() const;

  void Run(FramePhase phase) override;

 private:
  enum class RawKind { Down, Move, Up, ReleaseAll };
  struct Raw {
    RawKind kind;
    int finger;
    Vec2 position;
  };
  struct FingerState {
    bool down = false;
    bool toUi = false;
    bool moved = false;
    Vec2 reported{0};  // position last delivered
    Vec2 latest{0};    // position last pushed
  };
  struct Entry {
    uint64_t id;
    Listener listener;
    Ref<Component> owner;
    bool owned;
  };
  static bool Valid(int finger) { return finger >= 0 && finger < kMaxFingers; }
  void Apply(const Raw& raw);
  void Down(int finger, Vec2 position);
  void Move(int finger, Vec2 position);
  void Up(int finger, Vec2 position);
  void FlushMove(int finger);
  void Deliver(FingerEvent event, FingerState& state);

  std::vector<Raw> queue_;
  FingerState fingers_[kMaxFingers];
  std::vector<Entry> listeners_;
  uint64_t nextListenerId_ = 1;
  float frameDelta_ = 0;
};

}  // namespace ps
