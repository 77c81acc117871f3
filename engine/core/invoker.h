#pragma once
// Delayed calls of named operations on scaled time ("call DescriptionCross in 1.5 s").
// A call belongs to its component: it ends when that component's object is destroyed,
// not when the component's routines are stopped. Calls due in the same frame run in
// the order they were scheduled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"

namespace engine {

class Invoker {
 public:
  explicit Invoker(const Clock& clock) : clock_(clock) {}
  void schedule(Handle component, std::string operation, float delaySeconds);
  void cancel(Handle component, std::string_view operation);  // empty name = all of the component's
  bool pending(Handle component, std::string_view operation) const;
  std::size_t count() const { return calls_.size(); }
  // Runs every call whose time has come; calls scheduled meanwhile wait for a later frame.
  void runDue();

 private:
  struct Call {
    Handle component;
    std::string operation;
    std::int64_t dueMicros;
    std::uint64_t frame;  // never due in the frame it was scheduled
    std::uint64_t order;
  };
  const Clock& clock_;
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
