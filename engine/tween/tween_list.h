#pragma once
// The storage both tween drivers share. Callbacks run while the list is walked and
// may start or cancel tweens, so the walked vector never changes shape during a
// pass: tweens made meanwhile wait in `incoming_` and join after it, cancelled
// ones are only flagged (`dead`) and swept afterwards. Ids grow monotonically
// and both vectors stay sorted by id, so lookups are binary searches.
//
// T needs `std::uint64_t id` and `bool dead`.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class TweenList {
 public:
  std::uint64_t add(T&& t) {
    const std::uint64_t id = nextId_++;
    T& added = (walking_ ? incoming_ : items_).emplace_back(std::move(t));
    added.id = id;
    added.dead = false;
    return id;
  }

  // The live tween with this id, or nullptr once it finished or was cancelled.
  T* find(std::uint64_t id) {
    // The newest tween is the usual one to look up (setters chained onto a start).
    for (std::vector<T>* v : {&incoming_, &items_})
      if (!v->empty() && v->back().id == id) return v->back().dead ? nullptr : &v->back();
    for (std::vector<T>* v : {&incoming_, &items_}) {
      auto it = std::lower_bound(v->begin(), v->end(), id, [](const T& t, std::uint64_t x) { return t.id < x; });
      if (it != v->end() && it->id == id) return it->dead ? nullptr : &*it;
    }
    return nullptr;
  }

  // Calls f(T&) on every live tween present when the pass began, then sweeps,
  // calling removed(const T&) on each tween it drops. f marks a tween finished by
  // setting `dead`.
  // Finished tweens are swept once they make up a quarter of the list, not after
  // every pass: most frames end only a few, and a sweep moves all that follow them.
  template <class F, class R>
  void walk(F&& f, R&& removed) {
    walking_ = true;
    std::size_t dead = 0;
    // items_ keeps its shape while walking_ (add() goes to incoming_), so its
    // start and size are read once, not after every callback.
    T* const items = items_.data();
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!items[i].dead) f(items[i]);
      dead += items[i].dead ? 1 : 0;
    }
    walking_ = false;
    if (dead * 4 >= items_.size())
      std::erase_if(items_, [&](const T& t) {
        if (t.dead) removed(t);
        return t.dead;
      });
    for (T& t : incoming_) {
      if (t.dead) removed(t);
      else items_.push_back(std::move(t));
    }
    incoming_.clear();
  }
  template <class F>
  void walk(F&& f) {
    walk(std::forward<F>(f), [](const T&) {});
  }

  // Every live tween, including those waiting to join (for cancel-by-object).
  template <class F>
  void forEachLive(F&& f) {
    for (std::vector<T>* v : {&items_, &incoming_})
      for (T& t : *v)
        if (!t.dead) f(t);
  }

  // Live and finished-but-not-swept tweens alike.
  std::size_t size() const { return items_.size() + incoming_.size(); }

  std::size_t liveCount() const {
    std::size_t n = 0;
    for (const std::vector<T>* v : {&items_, &incoming_})
      for (const T& t : *v) n += t.dead ? 0 : 1;
    return n;
  }

 private:
  std::vector<T> items_;
  std::vector<T> incoming_;
  std::uint64_t nextId_ = 1;  // 0 never names a tween
  bool walking_ = false;
};

}  // namespace engine
