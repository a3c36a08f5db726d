#include "framework/focus_handler.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "framework/util.h"

namespace ps {

namespace {
// The arbiter's own announcements: a listener that fails ends its own call only. Were its error to end the
// arbiter's routine, no menu, reveal or level-up could take the focus again in this scene.
template <class... Args>
void Announce(Event<Args...>& event, Args... args) {
  Guarded("FocusHandler listener", [&] { event.Invoke(args...); });
}
}  // namespace

void FocusHandler::Start() { StartRoutine(Handle()); }

void FocusHandler::RequestFocus(RoutineFactory routine, float delayAfter, bool controllable, bool enterAble,
                                bool blockInterstitial) {
  LogInfo("Requesting focus");
  focusRequests_.push_back({controllable, enterAble, blockInterstitial, delayAfter, std::move(routine)});
}

void FocusHandler::RequestDelayableFocus(RoutineFactory routine, float holdAfter, bool controllable, bool enterAble,
                                         bool blockInterstitial) {
  StartRoutine(WaitForDelaysThenQueue({controllable, enterAble, blockInterstitial, holdAfter, std::move(routine)}));
}

Routine FocusHandler::WaitForDelaysThenQueue(Request request) {
  while (delays_ > 0) co_await NextFrame();
  focusRequests_.push_back(std::move(request));
}

RoutineFactory FocusHandler::HoldFocusUntilReleased(std::function<void()> callback, int& id) {
  id = nextId_++;
  const int held = id;
  return [callback = std::move(callback), held]() { return Hold(callback, held); };
}

Routine FocusHandler::Hold(std::function<void()> callback, int id) {
  if (callback) callback();
  if (releasedEarly_.erase(id) > 0) co_return;
  if (!holdingFocuses_.empty()) LogWarning("FocusHandler: Holding focus started while already holding focus");
  holdingFocuses_.insert(id);
  while (holdingFocuses_.count(id) > 0) co_await NextFrame();
}

void FocusHandler::ReleaseFocus(int id) {
  LogInfo("Releasing focus {}", id);
  if (holdingFocuses_.erase(id) == 0) {
    LogWarning("FocusHandler: Releasing focus that was not held {}", id);
    // An id handed out but not yet started ends its focus the moment it starts.
    if (id >= 0 && id < nextId_) releasedEarly_.insert(id);
  }
}

void FocusHandler::SetFlags(bool controllable, bool enterAble) {
  if (defaultFocus_) {
    LogError("FocusHandler: Setting controllable while in default focus");
    return;
  }
  OnFocusChanged.Invoke();
  OnControllableChanged.Invoke(controllable);
  OnEnterChanged.Invoke(enterAble);
}

Routine FocusHandler::Handle() {
  for (;;) {
    if (focusRequests_.empty()) {
      if (!defaultFocus_) {
        defaultFocus_ = true;
        blockInterstitial_ = false;
        Announce(OnFocusChanged);
        Announce(OnControllableChanged, true);
        Announce(OnEnterChanged, true);
        Announce(OnDefaultFocusStart);
      }
      co_await NextFrame();
      continue;
    }
    Request request = std::move(focusRequests_.front());
    focusRequests_.pop_front();
    blockInterstitial_ = request.blockInterstitial;
    if (defaultFocus_) Announce(OnDefaultFocusEnd);
    Announce(OnFocusChanged);
    Announce(OnControllableChanged, request.controllable);
    Announce(OnEnterChanged, request.enterAble);
    defaultFocus_ = false;
    // A focus that fails must not stop the arbiter: every later menu would wait for ever.
    try {
      if (request.routine) co_await request.routine();
    } catch (const std::exception& e) {
      LogError("FocusHandler: a focus ended with an error: {}", e.what());
    }
    if (request.delayAfter > 0) {
      ++delays_;
      StartRoutine(Util::Schedule(request.delayAfter, [this] {
        if (--delays_ == 0) Announce(OnFocusChanged);
      }));
    }
  }
}

}  // namespace ps
