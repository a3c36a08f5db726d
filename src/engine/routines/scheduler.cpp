/*
 * Keeps one RoutineTask per started routine, each a stack of coroutine frames, and drives them
 * with a loop instead of nested resumes. Start takes the first step through Resume; after that
 * Tick sets the clocks, checks each task's wait and calls Resume where it is over. Resume works on
 * the innermost frame until the task waits, ends or is stopped. Compact erases finished tasks only
 * after Tick's loop, so the indices stay valid during it.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace ps {

namespace {
RoutineScheduler* g_current = nullptr;

// Restores the previous scheduler instead of null, so a routine that starts another from its own
// body still finds its clocks afterwards.
struct CurrentScope {
  RoutineScheduler* previous;
  explicit CurrentScope(RoutineScheduler* s) : previous(g_current) { g_current = s; }
  ~CurrentScope() { g_current = previous; }
};
}  // namespace

RoutineScheduler* CurrentScheduler() { return g_current; }

RoutineTask::~RoutineTask() { DestroyFrames(); }

void RoutineTask::DestroyFrames() {
  // Innermost first, so a child never outlives the routine that awaits it.
  while (!frames_.empty()) {
    frames_.back().destroy();
    frames_.pop_back();
  }
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& t : tasks_) t->stopped_ = true;
  tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto task = std::unique_ptr<RoutineTask>(new RoutineTask());
  task->owner_ = Ref<Component>(owner);
  task->order_ = nextOrder_++;
  Routine::Handle h = routine.Release();
  h.promise().task = task.get();
  task->frames_.push_back(h);
  RoutineTask& ref = *task;
  // The task is listed before its first step, so a StopAll made during that step finds it. The
  // reference survives growth of the vector, since only the unique_ptr moves.
  tasks_.push_back(std::move(task));
  RoutineHandle handle(ref);
  Resume(ref);
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineTask* task = handle.Get();
  if (!task) return;
  task->stopped_ = true;
  // A count above zero means the call came from inside the routine's own step. Destroying a frame
  // that is executing is undefined, so Resume does it once the step has returned.
  if (task->running_ == 0) task->DestroyFrames();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& t : tasks_) {
    if (t->owner_.Identity() != &owner || t->stopped_) continue;
    t->stopped_ = true;
    if (t->running_ == 0) t->DestroyFrames();
  }
}

void RoutineScheduler::Resume(RoutineTask& task) {
  CurrentScope scope(this);
  ++task.running_;
  // When A awaits B, A's step pushes B, the loop runs B, and if B ends without waiting it is
  // popped and A goes on, all within one call.
  while (!task.stopped_ && !task.frames_.empty()) {
    Routine::Handle h = task.frames_.back();
    task.childPushed_ = false;
    task.wait_ = {};
    h.resume();
    if (task.stopped_) break;
    if (h.done()) {
      // Copied out first, because the promise that holds the error is destroyed with the frame.
      std::exception_ptr error = h.promise().error;
      task.frames_.pop_back();
      h.destroy();
      if (error && !task.frames_.empty()) {
        task.childError_ = error;  // the awaiting routine sees it when it resumes
        continue;
      }
      if (error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          LogError("Routine of {}: {}", task.owner() ? task.owner()->gameObject().name() : "a destroyed object",
                   e.what());
        } catch (...) {
          LogError("Routine: unknown exception");
        }
        task.stopped_ = true;
        break;
      }
      continue;  // the awaiting routine goes on at once
    }
    if (task.childPushed_) continue;  // a child routine takes its first step now
    break;                            // waiting
  }
  --task.running_;
  if (task.stopped_ && task.running_ == 0) task.DestroyFrames();
}

bool RoutineScheduler::Ready(const RoutineTask& task, bool endOfFrame) const {
  const RoutineWait& w = task.wait_;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  if (w.kind == WaitKind::EndOfFrame || w.kind == WaitKind::None) return false;
  // A Seconds(0) begun in frame 10 has already reached its time, yet this holds it back until
  // frame 11.
  if (frame <= w.sinceFrame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return gameTime >= w.until;
    case WaitKind::RealTime:
      return realTime >= w.until;
    case WaitKind::Until:
      return w.condition && w.condition();
    default:
      return false;
  }
}

void RoutineScheduler::Tick(double game, double real, uint64_t frameNumber, bool endOfFrame) {
  gameTime = game;
  realTime = real;
  frame = frameNumber;
  ticking_ = true;
  // Routines started during this tick are appended and wait for their next frame.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index each time, since a resumed routine may start others and make the vector
    // reallocate.
    RoutineTask& t = *tasks_[i];
    if (t.stopped_ || t.frames_.empty() || t.running_ > 0) continue;
    if (!t.owner_) {
      t.stopped_ = true;
      t.DestroyFrames();
      continue;
    }
    if (t.wait_.kind == WaitKind::Until && !endOfFrame && frame > t.wait_.sinceFrame) {
      bool holds = false;
      // The condition runs outside Resume, so the current scheduler has to be set here for it too.
      CurrentScope scope(this);
      try {
        holds = t.wait_.condition && t.wait_.condition();
      } catch (const std::exception& e) {
        LogError("Routine condition: {}", e.what());
        t.stopped_ = true;
        t.DestroyFrames();
        continue;
      }
      // Resumed directly, not through Ready, which would call the condition a second time.
      if (holds) Resume(t);
      continue;
    }
    if (Ready(t, endOfFrame)) Resume(t);
  }
  ticking_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
    return t->running_ == 0 && (t->stopped_ || t->frames_.empty());
  });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->IsRunning(); }));
}

}  // namespace ps
