#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the runtime.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};       // scaled game time: stops while the time scale is 0
//     co_await WaitRealSeconds{0.5f};   // real time: ignores the time scale
//     co_await NextFrame{};             // resumes in the next frame's routine phase
//     co_await EndOfFrame{};            // resumes at the end of this frame
//     co_await WaitUntil{[&] { return ready; }};
//     co_await OtherRoutine();          // runs a nested routine to its end
//   }
//   startRoutine(Blink());
//
// A routine runs at once up to its first wait. A wait is never over in the frame it
// began. A routine ends when it returns, when it is stopped, or when its owner is
// deactivated or destroyed; its frame is then destroyed without resuming it.
#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    std::int64_t deadlineMicros = 0;   // for Scaled/Real
    std::uint64_t startFrame = 0;      // a wait is never over in the frame it began
    std::function<bool()> until;
    std::unique_ptr<Routine> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(std::coroutine_handle<promise_type> parent);  // runs the child to its first wait
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Wait awaitables. They read the clock through the scheduler that resumes them.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace engine
