#pragma once
// Runs every started routine. Routines are resumed in the order they were started, so a run is repeatable.
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace ps {

class Component;
class RoutineScheduler;

// One started routine with the chain of routines it awaits. Held by a checked handle.
class RoutineTask final : public Object {
 public:
  ~RoutineTask() override;
  bool IsRunning() const { return IsAlive() && !stopped_ && !frames_.empty(); }
  Component* owner() const { return owner_.Get(); }

 private:
  friend class RoutineScheduler;
  friend class Routine;
  friend struct WaitAwaiter;
  friend class Routine;
  RoutineTask() = default;
  void DestroyFrames();

  Ref<Component> owner_;
  std::vector<Routine::Handle> frames_;  // the started routine first, the innermost child last
  RoutineWait wait_;
  bool stopped_ = false;
  bool childPushed_ = false;
  std::exception_ptr childError_;  // thrown again in the routine that awaited the failed child
  int running_ = 0;                // depth of resumption; frames are destroyed only when not running
  uint64_t order_ = 0;
};

using RoutineHandle = Ref<RoutineTask>;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the routine's first step at once; returns a handle that reads as absent once it has ended.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);

  // Resumes every routine whose wait is over; endOfFrame selects the end-of-frame waits.
  void Tick(double gameTime, double realTime, uint64_t frame, bool endOfFrame);
  size_t RunningCount() const;

  // The clocks that awaitables read while a routine runs.
  double gameTime = 0;
  double realTime = 0;
  uint64_t frame = 0;

 private:
  void Resume(RoutineTask& task);
  bool Ready(const RoutineTask& task, bool endOfFrame) const;
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextOrder_ = 1;
  bool ticking_ = false;
};

// The scheduler of the routine being resumed; set by the scheduler while it runs one.
RoutineScheduler* CurrentScheduler();

}  // namespace ps
