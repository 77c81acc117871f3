#pragma once
// Resumes routines on the clock. Routines are owned by a component handle; every
// routine of an owner can be stopped at once, and a routine whose owner is gone is
// dropped without being resumed.
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}

  // Runs `routine` at once up to its first wait; returns 0 if it finished already.
  RoutineId start(Handle owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(Handle owner);
  bool running(RoutineId id) const;
  std::size_t count() const;

  // Resumes every routine whose wait is over: all kinds but EndOfFrame.
  void resumeDue();
  // Resumes routines waiting for the end of the frame.
  void resumeEndOfFrame();

  // The scheduler resuming routines right now (awaitables read the clock through it).
  static RoutineScheduler* current() { return current_; }
  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    RoutineId id;
    Handle owner;
    Routine routine;
    bool dead = false;
    // A copy of the routine's own wait, taken whenever it suspends, so that a pass
    // can pass over a routine still waiting on the clock without reaching into its
    // frame.
    WaitKind wait = WaitKind::None;
    std::int64_t deadlineMicros = 0;
    std::uint64_t startFrame = 0;
  };
  // Steps one routine (descending into children); returns true when it finished.
  bool step(Routine& r, bool endOfFrame);
  // The rules of every wait but an Until's condition and a Child's routine: no
  // wait is over in the frame it began; an end-of-frame wait ends only there.
  bool waitOver(WaitKind kind, std::int64_t deadlineMicros, std::uint64_t startFrame, bool endOfFrame) const;
  bool due(const Routine::promise_type& p, bool endOfFrame) const;
  bool stillWaiting(const Entry& e, bool endOfFrame) const;  // judged from the copy alone
  void copyWait(Entry& e);  // takes the copy of the routine's wait after it suspended
  void runPass(bool endOfFrame);
  void run(Entry& e, bool endOfFrame);
  void resume(Entry& e, bool endOfFrame);  // the wait is over: steps the routine
  void finish(Entry& e);
  void sweep();

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // started while resuming; joins after the pass
  std::vector<Entry> spare_;  // empty; keeps the capacity sweep() moves finished routines into
  bool resuming_ = false;
  // How many live (not finished) routines each owner has, by ownerKey().
  std::unordered_map<std::uint64_t, std::uint32_t> liveByOwner_;
  static std::uint64_t ownerKey(Handle h) { return (std::uint64_t{h.index} << 32) | h.generation; }
  bool anyDead_ = false;  // some entry waits to be swept
  bool endOfFrameWaiting_ = false;  // some routine may wait for the end of the frame
  RoutineId nextId_ = 1;
  static inline thread_local RoutineScheduler* current_ = nullptr;  // one runtime a thread
};

}  // namespace engine
