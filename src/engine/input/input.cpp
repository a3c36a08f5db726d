/*
 * Turns queued finger pushes into Down, Move and Up events during the frame's Input phase. Run
 * applies the queue in order and then flushes the moves left over, so a finger's successive moves
 * merge into one event. A press belongs either to the UI hook or to the listeners, as decided at
 * its Down and kept until its Up. For each finger, latest is where it is now and reported is the
 * position last sent out; a move's delta is the difference.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace ps {

void Input::PushFingerDown(int finger, Vec2 position) {
  // Fingers out of range are dropped before queueing, so Apply and the methods it calls can index
  // fingers_ without checking.
  if (Valid(finger)) queue_.push_back({RawKind::Down, finger, position});
}

void Input::PushFingerMove(int finger, Vec2 position) {
  if (Valid(finger)) queue_.push_back({RawKind::Move, finger, position});
}

void Input::PushFingerUp(int finger, Vec2 position) {
  if (Valid(finger)) queue_.push_back({RawKind::Up, finger, position});
}

// Queued, so that it also lifts fingers whose Down is still waiting in the queue.
void Input::ReleaseAll() { queue_.push_back({RawKind::ReleaseAll, 0, {0, 0}}); }

uint64_t Input::AddListener(Listener listener, Component* owner) {
  const uint64_t id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener), Ref<Component>(owner), owner != nullptr});
  return id;
}

void Input::RemoveListener(uint64_t id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool Input::IsDown(int finger) const { return Valid(finger) && fingers_[finger].down; }

Vec2 Input::Position(int finger) const { return Valid(finger) ? fingers_[finger].reported : Vec2{0}; }

int Input::touchCount() const {
  return static_cast<int>(std::count_if(std::begin(fingers_), std::end(fingers_), [](auto& s) { return s.down; }));
}

void Input::Run(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  frameDelta_ = world().time().delta;
  // Drops listeners whose owner is gone; those added without an owner stay until RemoveListener.
  std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
  // Events pushed by a listener wait for the next frame, so the queue is taken whole.
  std::vector<Raw> raws = std::exchange(queue_, {});
  for (const Raw& raw : raws) Apply(raw);
  for (int f = 0; f < kMaxFingers; ++f) FlushMove(f);
}

void Input::Apply(const Raw& raw) {
  switch (raw.kind) {
    case RawKind::Down:
      Down(raw.finger, raw.position);
      break;
    case RawKind::Move:
      Move(raw.finger, raw.position);
      break;
    case RawKind::Up:
      Up(raw.finger, raw.position);
      break;
    case RawKind::ReleaseAll:
      // Up ignores fingers that are not down, so calling it for the whole range is harmless.
      for (int f = 0; f < kMaxFingers; ++f) Up(f, fingers_[f].latest);
      break;
  }
}

void Input::Down(int finger, Vec2 position) {
  FingerState& s = fingers_[finger];
  if (s.down) Up(finger, s.latest);  // the platform lost this finger's Up
  s = FingerState{true, false, false, position, position};
  const FingerEvent down{FingerPhase::Down, finger, position, {0, 0}, frameDelta_};
  // Only the answer to Down counts; Deliver ignores what the hook returns for Move and Up.
  if (uiHook) Guarded("ui finger hook", [&] { s.toUi = uiHook(down); });
  if (!s.toUi) Deliver(down, s);
}

void Input::Move(int finger, Vec2 position) {
  FingerState& s = fingers_[finger];
  if (!s.down) return;  // a hovering mouse is not a finger
  s.latest = position;
  s.moved = true;
}

void Input::Up(int finger, Vec2 position) {
  FingerState& s = fingers_[finger];
  if (!s.down) return;
  // Sends the last stretch as a Move first, so that Up can carry a zero delta and the deltas still
  // add up to the full path.
  Move(finger, position);
  FlushMove(finger);
  Deliver({FingerPhase::Up, finger, position, {0, 0}, frameDelta_}, s);
  s.down = false;
}

void Input::FlushMove(int finger) {
  FingerState& s = fingers_[finger];
  if (!s.down || !s.moved) return;
  s.moved = false;
  // A finger that went away and came back within the frame has nothing to report.
  if (s.latest == s.reported) return;
  // Last reported at (10, 10), then moved to (12, 10) and (15, 10): one Move goes out with delta
  // (5, 0).
  Deliver({FingerPhase::Move, finger, s.latest, s.latest - s.reported, frameDelta_}, s);
}

void Input::Deliver(FingerEvent event, FingerState& state) {
  // Set before the calls, so Position already agrees with the event inside a listener.
  state.reported = event.position;
  if (state.toUi) {
    if (uiHook) Guarded("ui finger hook", [&] { uiHook(event); });
    return;
  }
  // A listener may add or remove listeners: those present when the event began and still present hear it.
  std::vector<uint64_t> ids;
  ids.reserve(listeners_.size());
  for (const Entry& e : listeners_) ids.push_back(e.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end() || (it->owned && !it->owner)) continue;
    const Listener listener = it->listener;  // the entry may go while it runs
    Guarded("finger listener", [&] { listener(event); });
  }
}

}  // namespace ps
