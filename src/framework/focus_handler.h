#pragma once
// Lets one menu, camera sequence or scripted moment at a time hold the player's attention. Requests wait in a
// first-in, first-out queue; each says whether the player may move, whether pads may be entered, whether
// interstitial adverts are blocked, and how long a pause follows it. With the queue empty the default focus
// holds. Menus that stay open until closed use held focuses, ended by id.
#include <deque>
#include <functional>
#include <set>

#include "framework/event.h"
#include "framework/singleton.h"

namespace ps {

using RoutineFactory = std::function<Routine()>;

class FocusHandler : public SingletonBehavior<FocusHandler> {
 public:
  struct Request {
    bool controllable;
    bool enterAble;
    bool blockInterstitial;
    float delayAfter;  // seconds of game time after the focus ends
    RoutineFactory routine;
  };

  void Awake() override { RegisterInstance(); }
  void Start() override;

  void RequestFocus(RoutineFactory routine, float delayAfter, bool controllable, bool enterAble,
                    bool blockInterstitial);
  // Waits until no post-focus pause runs, then queues.
  void RequestDelayableFocus(RoutineFactory routine, float holdAfter, bool controllable, bool enterAble,
                             bool blockInterstitial);
  // A focus that lasts until ReleaseFocus(id); id is assigned now, before the request is queued.
  static RoutineFactory HoldFocusUntilReleased(std::function<void()> callback, int& id);
  static void ReleaseFocus(int id);
  void SetFlags(bool controllable, bool enterAble);

  bool IsDelayed() const { return delays_ > 0; }
  bool ShouldBlockInterstitials() const { return blockInterstitial_ || delays_ > 0; }
  bool IsDefaultFocus() const { return defaultFocus_; }
  size_t QueuedCount() const { return focusRequests_.size(); }
  static bool IsHolding(int id) { return holdingFocuses_.count(id) > 0; }

  Event<> OnFocusChanged;
  Event<bool> OnControllableChanged;
  Event<bool> OnEnterChanged;
  Event<> OnDefaultFocusStart;
  Event<> OnDefaultFocusEnd;

 private:
  Routine Handle();
  Routine WaitForDelaysThenQueue(Request request);
  static Routine Hold(std::function<void()> callback, int id);

  std::deque<Request> focusRequests_;
  bool defaultFocus_ = false;
  bool blockInterstitial_ = false;
  int delays_ = 0;
  static inline int nextId_ = 0;
  static inline std::set<int> holdingFocuses_;
  // Ids released before their focus started: such a focus ends as soon as it starts.
  static inline std::set<int> releasedEarly_;
};

}  // namespace ps
