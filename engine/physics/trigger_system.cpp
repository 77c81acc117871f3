/*
 * Finds the pairs of boxes that began to overlap since the last pass and tells the components on
 * both sides. lateUpdate() takes a snapshot of the live colliders, compares the pairs with the set
 * kept from the previous pass, and delivers the new ones after the pair loops are done, so
 * callbacks cannot disturb those loops.
 */
#include "engine/physics/trigger_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

namespace {
Collider2D* resolve(Handle h) {
  Collider2D* c = dynamic_cast<Collider2D*>(HandleRegistry::instance().find(h));
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

void TriggerSystem::add(Collider2D& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider.handle()) == colliders_.end())
    colliders_.push_back(collider.handle());
}

void TriggerSystem::remove(Collider2D& collider) { std::erase(colliders_, collider.handle()); }

void TriggerSystem::lateUpdate(Runtime&) {
  struct Entry {
    Handle handle;
    const SceneObject* object;
    bool trigger;
    Box2 box;
  };
  std::vector<Entry> live;
  live.reserve(colliders_.size());
  // Switched-off colliders are dropped here too and come back through onEnable(). The loop below
  // relies on this step: it uses the result of resolve() without a null test.
  std::erase_if(colliders_, [](Handle h) { return resolve(h) == nullptr; });
  for (Handle h : colliders_) {
    const Collider2D* c = resolve(h);
    live.push_back({h, &c->object(), c->isTrigger, c->worldBox()});
  }

  std::set<PairKey> now;
  std::vector<std::pair<Handle, Handle>> entered;
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      const Entry& a = live[i];
      const Entry& b = live[j];
      if (a.object == b.object || !(a.trigger || b.trigger) || !a.box.overlaps(b.box)) continue;
      // Ordering the keys gives a pair one identity whichever side comes first: 7 and 3 become (3,
      // 7). Keep the explicit type, since std::minmax returns references to temporaries that auto
      // would leave dangling.
      const PairKey k = std::minmax(key(a.handle), key(b.handle));
      now.insert(k);
      if (!overlapping_.contains(k)) entered.emplace_back(a.handle, b.handle);
    }
  }
  overlapping_ = std::move(now);

  // Callbacks may switch objects off or add colliders: every step re-resolves.
  for (const auto& [a, b] : entered) {
    deliver(a, b);
    deliver(b, a);
  }
}

void TriggerSystem::deliver(Handle from, Handle to) {
  // Both ends are looked up again for each component, because the previous callback may have
  // disabled or destroyed either one.
  for (std::size_t i = 0;; ++i) {
    Collider2D* self = resolve(from);
    Collider2D* other = resolve(to);
    if (!self || !other) return;
    Component* c = self->object().component(i);
    if (!c) return;
    c->onTriggerEnter(*other);
  }
}

TriggerSystem& installPhysics(Runtime& runtime) {
  if (TriggerSystem* s = runtime.system<TriggerSystem>()) return *s;
  TriggerSystem& s = runtime.addSystem<TriggerSystem>();
  auto enrol = [&s](SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
      if (auto* c = dynamic_cast<Collider2D*>(o.component(i)); c && c->isActiveAndEnabled()) s.add(*c);
  };
  if (Scene* scene = runtime.activeScene()) forEachInTree(scene->root(), enrol);
  forEachInTree(runtime.persistentScene().root(), enrol);
  return s;
}

}  // namespace engine
