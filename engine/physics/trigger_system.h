#pragma once
// Overlap events between 2D colliders, checked once a frame in lateUpdate.
//
// When two active, enabled colliders on different objects (at least one of them a
// trigger) start overlapping, onTriggerEnter(other) goes to every component of
// both objects: first to those of the collider that joined earlier, each side
// being handed the other side's collider. A pair that keeps overlapping does not
// fire again; once it separates (or either side is switched off) it may fire
// again. Colliders are held by handle, so destroyed ones simply drop out.
//
// Every pair is tested every frame (O(n^2)): fine for the ~100 colliders of a
// screen, not meant for more.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace engine {

class Collider2D;

class TriggerSystem : public System {
 public:
  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t overlapCount() const { return overlapping_.size(); }

  void lateUpdate(Runtime& runtime) override;

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  static std::uint64_t key(Handle h) { return (std::uint64_t{h.generation} << 32) | h.index; }
  static void deliver(Handle from, Handle to);

  std::vector<Handle> colliders_;  // in the order they became active
  std::set<PairKey> overlapping_;
};

// Adds the TriggerSystem unless it is there already, and enrols the colliders that
// are active at that moment. Call it while setting the runtime up, not from inside
// a frame: the runtime's system list must not grow while it is being walked.
TriggerSystem& installPhysics(Runtime& runtime);

}  // namespace engine
