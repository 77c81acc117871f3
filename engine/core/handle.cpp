#include "engine/core/handle.h"

#include <cstdlib>
#include <new>

namespace engine {
namespace {

// Made on a thread's first growth of its registry; lets the arrays go when the thread ends.
struct ReleaseAtThreadEnd {
  ~ReleaseAtThreadEnd() { HandleRegistry::instance().release(); }
};
void releaseAtThreadEnd() { thread_local ReleaseAtThreadEnd once; }

}  // namespace

template <class T>
void HandleRegistry::grow(T*& items, std::uint32_t& capacity) {
  releaseAtThreadEnd();
  const std::uint32_t wanted = capacity == 0 ? 256 : capacity * 2;
  void* grown = std::realloc(items, sizeof(T) * wanted);  // T is trivially copyable
  if (!grown) throw std::bad_alloc();
  items = static_cast<T*>(grown);
  capacity = wanted;
}

Handle HandleRegistry::add(Entity* entity) {
  std::uint32_t index;
  if (freeCount_ > 0) {
    index = free_[--freeCount_];
  } else {
    if (slotCount_ == slotCapacity_) grow(slots_, slotCapacity_);
    index = slotCount_++;
    slots_[index] = Slot{};
  }
  Slot& s = slots_[index];
  s.entity = entity;
  if (++s.generation == 0) s.generation = 1;  // skip the "no entity" generation on wrap
  return {index, s.generation};
}

void HandleRegistry::remove(Handle h) {
  if (h.index >= slotCount_ || slots_[h.index].generation != h.generation) return;
  slots_[h.index].entity = nullptr;
  if (freeCount_ == freeCapacity_) grow(free_, freeCapacity_);
  free_[freeCount_++] = h.index;
}

void HandleRegistry::release() {
  std::free(slots_);
  std::free(free_);
  *this = HandleRegistry{};
}

}  // namespace engine
