/*
 * Holds delayed calls in one list and runs them by scaled time, so they wait while the time scale
 * is 0. Each call names its component by handle, which is looked up again just before the call.
 */
#include "engine/core/invoker.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace engine {

void Invoker::schedule(Handle component, std::string operation, float delaySeconds) {
  calls_.push_back({component, std::move(operation), clock_.scaledMicros() + secondsToMicros(delaySeconds),
                    clock_.frameCount(), nextOrder_++});
}

void Invoker::cancel(Handle component, std::string_view operation) {
  std::erase_if(calls_, [&](const Call& c) {
    return c.component == component && (operation.empty() || c.operation == operation);
  });
}

bool Invoker::pending(Handle component, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.component == component && (operation.empty() || c.operation == operation);
  });
}

void Invoker::runDue() {
  // Due calls leave calls_ before any of them runs, because an operation may schedule or cancel
  // and so change that vector; cancel() and pending() no longer see them.
  std::vector<Call> due;
  std::erase_if(calls_, [&](const Call& c) {
    const bool owner_gone = HandleRegistry::instance().find(c.component) == nullptr;
    const bool ready = c.frame < clock_.frameCount() && clock_.scaledMicros() >= c.dueMicros;
    if (ready && !owner_gone) due.push_back(c);
    return owner_gone || ready;
  });
  // The earlier due time goes first; scheduling order only breaks ties.
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
  });
  for (const Call& c : due) {
    auto* comp = dynamic_cast<Component*>(HandleRegistry::instance().find(c.component));
    if (!comp) continue;  // destroyed by an earlier call of this pass
    try {
      comp->call(c.operation);
    } catch (const std::exception& e) {
      // One failing call is logged and the rest still run.
      log().error("delayed call " + c.operation + " failed: " + e.what());
    }
  }
}

}  // namespace engine
