/*
 * Turns each co_await in a routine into state on its RoutineTask. Awaiting another routine pushes
 * the child's frame and raises childPushed_; the other awaitables store a RoutineWait. Nothing
 * here resumes a coroutine: control falls back to the scheduler's loop, which reads that state to
 * decide what runs next.
 */
#include "engine/routines/routine.h"

#include "engine/routines/scheduler.h"

namespace ps {

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineTask* task = parent.promise().task;
  task_ = task;
  // Release passes ownership of the frame to the task, so this Routine's destructor will not
  // destroy it as well.
  Handle child = Release();
  child.promise().task = task;
  task->frames_.push_back(child);
  task->childPushed_ = true;
  task->wait_ = {};
}

void Routine::await_resume() {
  if (task_ && task_->childError_) std::rethrow_exception(std::exchange(task_->childError_, nullptr));
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineTask* task = h.promise().task;
  task->wait_ = std::move(wait);
}

namespace {
WaitAwaiter Make(WaitKind kind, double until) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.until = until;
  if (RoutineScheduler* s = CurrentScheduler()) a.wait.sinceFrame = s->frame;
  return a;
}
double GameNow() { return CurrentScheduler() ? CurrentScheduler()->gameTime : 0.0; }
double RealNow() { return CurrentScheduler() ? CurrentScheduler()->realTime : 0.0; }
}  // namespace

// At game time 12.0, Seconds(0.5) stores 12.5, and the first later frame whose clock has reached
// 12.5 resumes it.
WaitAwaiter Seconds(double seconds) { return Make(WaitKind::GameTime, GameNow() + seconds); }
WaitAwaiter RealSeconds(double seconds) { return Make(WaitKind::RealTime, RealNow() + seconds); }
WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame, 0); }
WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame, 0); }

WaitAwaiter Until(std::function<bool()> condition) {
  WaitAwaiter a = Make(WaitKind::Until, 0);
  // If the condition already holds, ready skips the suspension altogether.
  a.ready = condition();
  a.wait.condition = std::move(condition);
  return a;
}

}  // namespace ps
