/*
 * Suspends a coroutine by writing the wait's kind, starting frame and deadline or condition into
 * its promise, where the scheduler later reads them. Frame and time come from the current
 * scheduler; with none set, both count as 0.
 */
#include "engine/core/routine.h"

#include "engine/core/clock.h"
#include "engine/core/routine_scheduler.h"

namespace engine {
namespace {

void beginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
  auto& p = h.promise();
  p.wait = kind;
  const RoutineScheduler* s = RoutineScheduler::current();
  p.startFrame = s ? s->clock().frameCount() : 0;
}

std::int64_t nowMicros(bool scaled) {
  const RoutineScheduler* s = RoutineScheduler::current();
  if (!s) return 0;
  return scaled ? s->clock().scaledMicros() : s->clock().realMicros();
}

}  // namespace

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  handle_.resume();
  // Throwing here resumes the parent with the exception raised at its co_await, where it can be
  // caught.
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  if (handle_.done()) return false;  // finished without waiting: the parent goes on at once
  beginWait(parent, WaitKind::Child);
  // The parent's promise takes over the child's handle, so the child outlives the awaited
  // temporary and is destroyed along with the parent.
  parent.promise().child = std::make_unique<Routine>(std::move(*this));
  return true;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  beginWait(h, WaitKind::Scaled);
  h.promise().deadlineMicros = nowMicros(true) + secondsToMicros(seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  beginWait(h, WaitKind::Real);
  h.promise().deadlineMicros = nowMicros(false) + secondsToMicros(seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const { beginWait(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const { beginWait(h, WaitKind::EndOfFrame); }
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  beginWait(h, WaitKind::Until);
  h.promise().until = condition;
}

}  // namespace engine
