/*
 * Hands out slots to entities and reuses freed ones under a new generation.
 */
#include "engine/core/handle.h"

namespace engine {

Handle HandleRegistry::add(Entity* entity) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    slotCount_ = static_cast<std::uint32_t>(slots_.size());
  }
  Slot& s = slots_[index];
  s.entity = entity;
  // Slot 5, freed at generation 1, comes back as {5, 2}.
  if (++s.generation == 0) s.generation = 1;  // skip the "no entity" generation on wrap
  return {index, s.generation};
}

void HandleRegistry::remove(Handle h) {
  // A handle from an earlier generation must not free the slot under its new occupant.
  if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
  slots_[h.index].entity = nullptr;
  free_.push_back(h.index);
}

}  // namespace engine
