#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_time.h"

namespace engine {
namespace {

// The transform properties.
SceneObject& asObject(Entity& e) { return static_cast<SceneObject&>(e); }
TweenChannels channels(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 vec(const TweenChannels& c) { return {c[0], c[1], c[2]}; }

const TweenProperty kWorldPosition{
    [](Entity& e) { return channels(asObject(e).position()); },
    [](Entity& e, const TweenChannels& c) { asObject(e).setPosition(vec(c)); }, nullptr};
const TweenProperty kLocalPosition{
    [](Entity& e) { return channels(asObject(e).localPosition()); },
    [](Entity& e, const TweenChannels& c) { asObject(e).setLocalPosition(vec(c)); }, nullptr,
    ObjectVector::LocalPosition};
const TweenProperty kLocalScale{
    [](Entity& e) { return channels(asObject(e).localScale()); },
    [](Entity& e, const TweenChannels& c) { asObject(e).setLocalScale(vec(c)); }, nullptr,
    ObjectVector::LocalScale};

}  // namespace

// ---- TweenRef ---------------------------------------------------------------------

Tweens* TweenRef::system() const {
  // The handle names the Tweens instance it was made by, so the cast is exact.
  return static_cast<Tweens*>(HandleRegistry::instance().find(system_));
}

TweenRef& TweenRef::ease(Ease e) {
  if (Tweens* s = system())
    if (auto* t = s->list_.find(id_)) t->curve = easeCurve(e);
  return *this;
}

TweenRef& TweenRef::delay(float seconds) {
  if (Tweens* s = system())
    if (auto* t = s->list_.find(id_); t && !t->started) t->delay = tweenMicros(seconds);
  return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> callback) {
  if (Tweens* s = system())
    if (auto* t = s->list_.find(id_)) s->callbacksOf(*t).onComplete = std::move(callback);
  return *this;
}

TweenRef& TweenRef::owner(const Component& owner) {
  if (Tweens* s = system())
    if (auto* t = s->list_.find(id_)) t->owner = owner.handle();
  return *this;
}

void TweenRef::cancel() {
  if (Tweens* s = system())
    if (auto* t = s->list_.find(id_)) s->release(*t);
}

bool TweenRef::active() const {
  Tweens* s = system();
  return s && s->list_.find(id_) != nullptr;
}

// ---- Tweens -----------------------------------------------------------------------

Tweens* Tweens::of(const SceneObject& object) {
  Runtime* rt = object.runtime();
  Tweens* s = rt ? rt->system<Tweens>() : nullptr;
  if (!s)
    log().error("tween on '" + object.name() + "' ignored: " +
                (rt ? "the tween systems are not installed (call installTweens at start-up)" : "the object is in no scene"));
  return s;
}

bool Tweens::ownerAlive(Handle owner) {
  if (!owner) return true;  // a tween without an owner ends only with its target
  Entity* e = HandleRegistry::instance().find(owner);
  return e && !static_cast<Component*>(e)->object().destroyRequested();
}

// Inline: it runs for every tween on every step.
inline Entity* Tweens::liveTarget(const Tween& t, OwnerSeen& seen) const {
  Entity* target = HandleRegistry::instance().find(t.target);
  if (!target) return nullptr;
  // A value tween's target is its owner object; a property says how to reach the object.
  SceneObject& object = t.objectOf ? t.objectOf(*target) : static_cast<SceneObject&>(*target);
  if (object.destroyRequested()) return nullptr;
  if (handleBits(t.owner) != handleBits(seen.owner))
    seen = {t.owner, ownerAlive(t.owner)};
  return seen.alive ? target : nullptr;
}

void Tweens::lateUpdate(Runtime& runtime) { step(runtime.clock().deltaTime()); }

void Tweens::step(float dt) { stepMicros(tweenMicros(dt)); }

TweenRef Tweens::add(Tween& t, float seconds) {
  // Zero, negative or broken durations all mean "complete at the next step".
  t.duration = tweenMicros(seconds);
  t.reciprocal = tweenReciprocal(t.duration);
  const std::uint64_t id = list_.add(std::move(t));
  unstarted_.push_back(id);
  return TweenRef(handle(), id);
}

TweenRef Tweens::start(const TweenProperty& property, Entity& target, TweenChannels to, float seconds) {
  Tween t;
  t.property = &property;
  t.objectOf = property.objectOf;
  t.objectVector = property.objectVector;
  t.target = target.handle();
  t.to = to;
  return add(t, seconds);
}

TweenRef Tweens::startValue(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
  Tween t;
  t.target = owner.handle();
  t.from = {from, 0, 0, 0};
  t.to = {to, 0, 0, 0};
  callbacksOf(t).onUpdate = std::move(onUpdate);
  return add(t, seconds);
}

Tweens::Callbacks& Tweens::callbacksOf(Tween& t) {
  if (t.callbacks != kNoCallbacks) return callbacks_[t.callbacks];
  if (freeSlots_.empty()) {
    t.callbacks = static_cast<std::uint32_t>(callbacks_.size());
    return callbacks_.emplace_back();
  }
  t.callbacks = freeSlots_.back();
  freeSlots_.pop_back();
  return callbacks_[t.callbacks];
}

void Tweens::freeCallbacks(const Tween& t) {
  if (t.callbacks == kNoCallbacks) return;
  callbacks_[t.callbacks] = Callbacks{};  // lets go of whatever the callbacks hold
  freeSlots_.push_back(t.callbacks);
}

void Tweens::cancelAll(SceneObject& object) {
  list_.forEachLive([&](Tween& t) {
    bool mine = t.target == object.handle();
    for (std::size_t i = 0; !mine && i < object.componentCount(); ++i) mine = t.target == object.component(i)->handle();
    if (mine) release(t);
  });
}

void Tweens::stepMicros(std::int64_t dt) {
  if (dt < 0) dt = 0;  // time never runs backwards: a started tween is never before its start
  // Tweens whose delay ends inside this step start first, reading their start value
  // before the others move in this step. One whose delay ends exactly at the end of
  // the step starts after the others moved, so it picks up where a tween it follows
  // has just finished. Starting runs no callbacks.
  // The ids are in list order, so this is the order a walk would start them in.
  OwnerSeen seen;  // no callback runs in the start pass
  std::erase_if(unstarted_, [&](std::uint64_t id) {
    Tween* t = list_.find(id);
    if (!t || t->started) return true;
    if (t->elapsed + dt <= t->delay) return false;
    if (Entity* target = liveTarget(*t, seen)) begin(*t, *target);
    else release(*t);
    return true;
  });
  list_.walk([&](Tween& t) { advance(t, dt, seen); }, [&](const Tween& t) { freeCallbacks(t); });
}

void Tweens::begin(Tween& t, Entity& target) {
  t.started = true;
  if (!t.property) return;
  t.from = t.property->read(target);
}

void Tweens::release(Tween& t) { t.dead = true; }

inline void Tweens::advance(Tween& t, std::int64_t dt, OwnerSeen& seen) {
  Entity* target = liveTarget(t, seen);
  if (!target) {
    release(t);
    return;
  }
  t.elapsed += dt;
  if (!t.started) {
    if (t.elapsed < t.delay) return;
    begin(t, *target);
  }
  // As tweenProgress() and applyEase() work them out, with the ends decided once:
  // `into` is never negative here, so a tween of no duration is at its end at once.
  const std::int64_t into = t.elapsed - t.delay;
  float progress = 1.0f, k = 1.0f;
  if (into <= 0 && into < t.duration) {
    progress = k = 0.0f;
  } else if (into < t.duration) {
    progress = std::min(1.0f, static_cast<float>(static_cast<double>(into) * t.reciprocal));
    if (progress < 1.0f) k = t.curve(progress);
  }
  if (t.objectVector != ObjectVector::None) {
    // Only the three channels a vector has, through the object's own setter (which
    // marks the change for the draw list), called inline.
    const Vec3 v{lerp(t.from[0], t.to[0], k), lerp(t.from[1], t.to[1], k), lerp(t.from[2], t.to[2], k)};
    SceneObject& o = asObject(*target);
    if (t.objectVector == ObjectVector::LocalPosition) o.setLocalPosition(v);
    else o.setLocalScale(v);
  } else {
    TweenChannels v;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = lerp(t.from[i], t.to[i], k);
    if (t.property) {
      t.property->write(*target, v);  // property writers only store values
    } else {
      reportValue(t, v[0]);
      seen = {};
    }
  }
  if (progress >= 1.0f) {
    complete(t);
    seen = {};
  }
}

void Tweens::reportValue(Tween& t, float value) {
  if (t.callbacks == kNoCallbacks || !callbacks_[t.callbacks].onUpdate) return;
  try {
    // May destroy or start anything. The slot stays put: slots never move and
    // are freed only when the list is swept.
    callbacks_[t.callbacks].onUpdate(value);
  } catch (const std::exception& e) {
    log().exception(std::string("tween update failed: ") + e.what(), {});
  }
}

void Tweens::complete(Tween& t) {
  if (t.dead) return;  // cancelled from inside its own update
  const bool gone = liveTarget(t) == nullptr;  // the update may have destroyed the target
  release(t);
  if (gone || t.callbacks == kNoCallbacks || !callbacks_[t.callbacks].onComplete) return;
  std::function<void()> done = std::move(callbacks_[t.callbacks].onComplete);
  try {
    done();
  } catch (const std::exception& e) {
    log().exception(std::string("tween completion callback failed: ") + e.what(), {});
  }
}

// ---- the free functions for transforms ---------------------------------------------


namespace tween {

TweenRef move(SceneObject& object, Vec3 worldTo, float seconds) {
  Tweens* s = Tweens::of(object);
  return s ? s->start(kWorldPosition, object, channels(worldTo), seconds) : TweenRef{};
}

TweenRef moveLocal(SceneObject& object, Vec3 to, float seconds) {
  Tweens* s = Tweens::of(object);
  return s ? s->start(kLocalPosition, object, channels(to), seconds) : TweenRef{};
}

TweenRef scale(SceneObject& object, Vec3 localScaleTo, float seconds) {
  Tweens* s = Tweens::of(object);
  return s ? s->start(kLocalScale, object, channels(localScaleTo), seconds) : TweenRef{};
}

TweenRef value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
  Tweens* s = Tweens::of(owner);
  return s ? s->startValue(owner, from, to, seconds, std::move(onUpdate)) : TweenRef{};
}

void cancelAll(SceneObject& object) {
  if (Runtime* rt = object.runtime())
    if (Tweens* s = rt->system<Tweens>()) s->cancelAll(object);
}

}  // namespace tween
}  // namespace engine
