#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace ps {

void Input::PushFingerDown(int finger, Vec2 position) {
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
  std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
  // Events pushed by a listener wait for the next frame, so the queue is taken whole.
  std::vector<Raw> raws = std::exchange(queue_, {});
  for (const Raw& raw : raws) Apply(raw);
  for (int f = 0; f < kMaxFingers; ++f) FlushMove(f);
}

void Input::Apply(const Raw& raw) {
  if (raw.kind == RawKind::ReleaseAll) {
    for (int f = 0; f < kMaxFingers; ++f)
      if (fingers_[f].down) Apply({RawKind::Up, f, fingers_[f].latest});
    return;
  }
  FingerState& s = fingers_[raw.finger];
  switch (raw.kind) {
    case RawKind::Down:
      if (s.down) FlushMove(raw.finger);
      if (s.down) Deliver({FingerPhase::Up, raw.finger, s.reported, {0, 0}, frameDelta_}, s);
      s = FingerState{true, false, false, raw.position, raw.position};
      if (uiHook)
        Guarded("ui finger hook", [&] {
          s.toUi = uiHook({FingerPhase::Down, raw.finger, raw.position, {0, 0}, frameDelta_});
        });
      if (!s.toUi) Deliver({FingerPhase::Down, raw.finger, raw.position, {0, 0}, frameDelta_}, s);
      break;
    case RawKind::Move:
      if (!s.down) break;  // a hovering mouse is not a finger
      s.latest = raw.position;
      s.moved = true;
      break;
    case RawKind::Up:
      if (!s.down) break;
      s.latest = raw.position;
      s.moved = s.latest != s.reported;
      FlushMove(raw.finger);
      Deliver({FingerPhase::Up, raw.finger, raw.position, {0, 0}, frameDelta_}, s);
      s.down = false;
      break;
    case RawKind::ReleaseAll:
      break;
  }
}

void Input::FlushMove(int finger) {
  FingerState& s = fingers_[finger];
  if (!s.down || !s.moved) return;
  s.moved = false;
  if (s.latest == s.reported) return;
  Deliver({FingerPhase::Move, finger, s.latest, s.latest - s.reported, frameDelta_}, s);
}

void Input::Deliver(FingerEvent event, FingerState& state) {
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
