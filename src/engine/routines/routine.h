#pragma once
// Routines: coroutines owned by a component that pause on a wait and are resumed by the frame loop.
//
//   Routine Door::OpenSlowly() {
//     co_await Seconds(0.5f);               // game time: stands still while the time scale is 0
//     while (!IsClear()) co_await NextFrame();
//     co_await Swing();                      // another routine, run to its end
//   }
//
// A routine does nothing until a component starts it (Component::StartRoutine); its first step runs at once.
// It ends silently when its component is destroyed or its object deactivated. Resumption always comes from the
// scheduler's loop, never by symmetric transfer, so deep chains cannot overflow the stack.
// A capturing lambda must never be a coroutine: its captures die before the routine does.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ps {

class RoutineTask;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, EndOfFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;         // for GameTime and RealTime: resume once the clock reaches this
  uint64_t sinceFrame = 0;  // never resume in the frame in which the wait began
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child; the awaiting routine resumes when the child has ended, and an
  // exception that ended the child is thrown again in the awaiting routine.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume();

 private:
  Handle handle_;
  RoutineTask* task_ = nullptr;
};

// The awaitables. Each records what the running routine waits for; the scheduler resumes it.
struct WaitAwaiter {
  RoutineWait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time; 0 or less still waits for the next frame.
WaitAwaiter Seconds(double seconds);
// Waits this many seconds of real time, whatever the time scale.
WaitAwaiter RealSeconds(double seconds);
WaitAwaiter NextFrame();
// Resumes after everything of this frame has been updated and drawn.
WaitAwaiter EndOfFrame();
// Tests the condition once a frame, from now; continues in the frame in which it first holds.
WaitAwaiter Until(std::function<bool()> condition);

}  // namespace ps
