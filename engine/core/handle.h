#pragma once
// Generational handles: objects and components are referred to across frames by
// an index plus a generation, so a freed slot is never mistaken for its new occupant.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live entity
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(Handle, Handle) = default;
};

// Both halves as one word, for a single compare on hot paths (a memcpy, which
// compilers turn into one load: the browser build's libc++ has no std::bit_cast).
inline std::uint64_t handleBits(Handle h) {
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof h);
  std::memcpy(&bits, &h, sizeof bits);
  return bits;
}

struct HandleHash {
  std::size_t operator()(Handle h) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{h.generation} << 32) | h.index);
  }
};

class Entity;

// Slot map from handles to live entities (scene objects and components), one per
// thread: a thread runs at most one game runtime (the simulator runs one player a
// thread), and handles never cross threads.
//
// Trivially destructible on purpose: a thread_local of such a type is reached
// directly, with no first-use call in between, so the compiler sees that two
// lookups of one handle in a row give the same entity (and find() stays a few
// loads for the per-frame lookups of tweens and routines). Its arrays are let go
// at the thread's end by a helper made on the first growth.
class HandleRegistry {
 public:
  static HandleRegistry& instance();
  Handle add(Entity* entity);
  void remove(Handle h);
  Entity* find(Handle h) const {
    if (h.index >= slotCount_) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.entity : nullptr;
  }
  std::size_t liveCount() const { return slotCount_ - freeCount_; }
  // Lets go of the arrays (at the thread's end): every handle then finds nothing.
  void release();

 private:
  struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 0;
  };
  template <class T>
  void grow(T*& items, std::uint32_t& capacity);
  Slot* slots_ = nullptr;
  std::uint32_t slotCount_ = 0, slotCapacity_ = 0;
  std::uint32_t* free_ = nullptr;  // indices of emptied slots, the last emptied on top
  std::uint32_t freeCount_ = 0, freeCapacity_ = 0;
};
static_assert(std::is_trivially_destructible_v<HandleRegistry>);

namespace detail {
inline constinit thread_local HandleRegistry handleRegistry;
}  // namespace detail

inline HandleRegistry& HandleRegistry::instance() { return detail::handleRegistry; }

// Base of everything a handle can name. Registers itself on construction.
class Entity {
 public:
  Entity() : handle_(HandleRegistry::instance().add(this)) {}
  Entity(const Entity&) : Entity() {}  // a copy is a new entity with its own handle
  Entity& operator=(const Entity&) { return *this; }
  virtual ~Entity() { HandleRegistry::instance().remove(handle_); }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// A weak, typed reference that resolves to nullptr once its target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}  // NOLINT: implicit by design
  explicit Ref(Handle h) : handle_(h) {}
  T* get() const {
    Entity* e = HandleRegistry::instance().find(handle_);
    // A final type has no subclasses, so comparing the exact type is the whole
    // check, and much cheaper than a dynamic_cast (scene objects are final).
    if constexpr (std::is_final_v<T>) return e && typeid(*e) == typeid(T) ? static_cast<T*>(e) : nullptr;
    else return dynamic_cast<T*>(e);
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

}  // namespace engine
