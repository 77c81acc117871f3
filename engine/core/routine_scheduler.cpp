#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {
namespace {

// Sets the current scheduler for the duration of a resume, restoring the outer one.
struct CurrentScope {
  explicit CurrentScope(RoutineScheduler* s, RoutineScheduler*& slot) : slot_(slot), saved_(slot) { slot = s; }
  ~CurrentScope() { slot_ = saved_; }
  RoutineScheduler*& slot_;
  RoutineScheduler* saved_;
};

// True when the routine, or the innermost child it waits on, waits for the end of the frame.
bool waitsForEndOfFrame(const Routine& r) {
  const auto& p = r.handle().promise();
  if (p.wait == WaitKind::Child && p.child && !p.child->done()) return waitsForEndOfFrame(*p.child);
  return p.wait == WaitKind::EndOfFrame;
}

}  // namespace

void RoutineScheduler::copyWait(Entry& e) {
  const auto& p = e.routine.handle().promise();
  e.wait = p.wait;
  e.deadlineMicros = p.deadlineMicros;
  e.startFrame = p.startFrame;
  if ((p.wait == WaitKind::EndOfFrame || p.wait == WaitKind::Child) && waitsForEndOfFrame(e.routine))
    endOfFrameWaiting_ = true;
}

RoutineId RoutineScheduler::start(Handle owner, Routine routine) {
  if (!routine.valid()) return 0;
  Entry e{nextId_++, owner, std::move(routine)};
  {
    CurrentScope scope(this, current_);
    e.routine.handle().resume();  // run to the first wait
  }
  auto& p = e.routine.handle().promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      log().exception(std::string("routine failed: ") + ex.what(), {});
    } catch (...) {
      log().exception("routine failed", {});
    }
    return 0;
  }
  if (e.routine.done()) return 0;
  copyWait(e);
  const RoutineId id = e.id;
  ++liveByOwner_[ownerKey(owner)];
  (resuming_ ? added_ : entries_).push_back(std::move(e));
  return id;
}

void RoutineScheduler::finish(Entry& e) {
  if (!e.dead) {
    auto it = liveByOwner_.find(ownerKey(e.owner));
    if (it != liveByOwner_.end() && --it->second == 0) liveByOwner_.erase(it);
  }
  e.dead = true;
  anyDead_ = true;
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (e.id == id) finish(e);
  if (!resuming_) sweep();
}

void RoutineScheduler::stopAll(Handle owner) {
  // Only an owner with live routines needs the walk: destroying an object whose
  // routines are all over (the usual case) costs no walk over every routine.
  if (liveByOwner_.contains(ownerKey(owner)))
    for (auto* list : {&entries_, &added_})
      for (Entry& e : *list)
        if (e.owner == owner) finish(e);
  if (!resuming_) sweep();
}

bool RoutineScheduler::running(RoutineId id) const {
  for (const auto* list : {&entries_, &added_})
    for (const Entry& e : *list)
      if (e.id == id && !e.dead) return true;
  return false;
}

std::size_t RoutineScheduler::count() const {
  std::size_t n = 0;
  for (const auto* list : {&entries_, &added_})
    for (const Entry& e : *list) n += e.dead ? 0 : 1;
  return n;
}

bool RoutineScheduler::waitOver(WaitKind kind, std::int64_t deadlineMicros, std::uint64_t startFrame,
                                bool endOfFrame) const {
  if (kind == WaitKind::EndOfFrame) return endOfFrame;
  if (endOfFrame || clock_.frameCount() <= startFrame) return false;
  if (kind == WaitKind::Scaled) return clock_.scaledMicros() >= deadlineMicros;
  if (kind == WaitKind::Real) return clock_.realMicros() >= deadlineMicros;
  return true;
}

bool RoutineScheduler::due(const Routine::promise_type& p, bool endOfFrame) const {
  if (!waitOver(p.wait, p.deadlineMicros, p.startFrame, endOfFrame)) return false;
  return p.wait != WaitKind::Until || (p.until && p.until());
}

bool RoutineScheduler::step(Routine& r, bool endOfFrame) {
  auto& p = r.handle().promise();
  if (p.wait == WaitKind::Child) {
    if (p.child && !p.child->done() && !step(*p.child, endOfFrame)) return false;
    p.child.reset();
  } else if (!due(p, endOfFrame)) {
    return false;
  }
  p.wait = WaitKind::None;
  r.handle().resume();
  if (p.error) std::rethrow_exception(p.error);
  return r.done();
}

inline bool RoutineScheduler::stillWaiting(const Entry& e, bool endOfFrame) const {
  switch (e.wait) {
    case WaitKind::Scaled:
    case WaitKind::Real:
    case WaitKind::EndOfFrame: return !waitOver(e.wait, e.deadlineMicros, e.startFrame, endOfFrame);
    default: return false;  // the routine itself must be asked
  }
}

// Inline: it runs for every routine in every pass; most are still waiting.
inline void RoutineScheduler::run(Entry& e, bool endOfFrame) {
  if (e.dead) return;
  if (!HandleRegistry::instance().find(e.owner)) {
    finish(e);
    return;
  }
  if (stillWaiting(e, endOfFrame)) return;
  resume(e, endOfFrame);
}

void RoutineScheduler::resume(Entry& e, bool endOfFrame) {
  try {
    if (step(e.routine, endOfFrame)) finish(e);
    else copyWait(e);
  } catch (const std::exception& ex) {
    finish(e);
    log().exception(std::string("routine failed: ") + ex.what(), {});
  } catch (...) {
    finish(e);
    log().exception("routine failed", {});
  }
}

void RoutineScheduler::runPass(bool endOfFrame) {
  CurrentScope scope(this, current_);
  resuming_ = true;
  // entries_ keeps its shape during the pass (new routines go to added_, finished
  // ones are only flagged), so its start and size are read once.
  Entry* const entries = entries_.data();
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) run(entries[i], endOfFrame);
  resuming_ = false;
  sweep();
}

void RoutineScheduler::resumeDue() { runPass(false); }

void RoutineScheduler::resumeEndOfFrame() {
  // Most frames have no routine waiting for the end of the frame: copyWait() raises
  // the flag when one may be, and only then are the routines looked at.
  if (!endOfFrameWaiting_) return;
  endOfFrameWaiting_ = false;
  const bool any = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    if (e.dead) return false;
    if (e.wait == WaitKind::Child) return waitsForEndOfFrame(e.routine);
    return e.wait == WaitKind::EndOfFrame;
  });
  if (any) runPass(true);
}

void RoutineScheduler::sweep() {
  if (!anyDead_ && added_.empty()) return;
  // Moving finished routines out first means their frames are destroyed only after
  // the vector is consistent again (a frame's destructors may stop other routines,
  // and so sweep again: that sweep finds spare_ taken and uses a vector of its own).
  std::vector<Entry> finished;
  finished.swap(spare_);
  if (anyDead_) {
    anyDead_ = false;
    std::size_t kept = 0;
    while (kept < entries_.size() && !entries_[kept].dead) ++kept;  // the entries before the first finished one stay put
    for (std::size_t i = kept; i < entries_.size(); ++i) {
      if (entries_[i].dead) finished.push_back(std::move(entries_[i]));
      else entries_[kept++] = std::move(entries_[i]);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  }
  for (Entry& e : added_)
    if (!e.dead) entries_.push_back(std::move(e));
  added_.clear();
  finished.clear();
  if (spare_.capacity() == 0) spare_.swap(finished);  // its capacity serves the next sweep
}

}  // namespace engine
