/*
 * Drives position, scale and rotation tweens built from named arguments. start() turns the
 * arguments into a Tween and queues it without touching the object. A step then makes two passes:
 * the first calls begin() for tweens whose delay ends inside the step, fixing start, goal and
 * duration; the second runs advance(), which moves the clock on, eases the progress, and has
 * valueAt() work out the vector and write() store it. Tweens hold their object by handle and look
 * it up again as they step. They end by having `dead` set, since the list must keep its shape
 * during a pass.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_time.h"

namespace engine {
namespace {

const char* vectorKey(PathTweens::Kind kind) {
  switch (kind) {
    case PathTweens::Kind::Move: return "position";
    case PathTweens::Kind::Scale: return "scale";
    case PathTweens::Kind::Rotate: return "rotation";
  }
  return "position";
}

std::optional<PathTweens::Loop> loopFromName(std::string_view name) {
  std::string k(name);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (k == "none") return PathTweens::Loop::None;
  if (k == "loop") return PathTweens::Loop::Loop;
  if (k == "pingpong") return PathTweens::Loop::PingPong;
  return std::nullopt;
}

// Reads one argument, warning when it is there with the wrong type.
template <class T>
std::optional<T> arg(const PathArgs& args, std::string_view key, const SceneObject& o, const char* expected) {
  const PathValue* v = args.find(key);
  if (!v) return std::nullopt;
  if (const T* t = std::get_if<T>(&v->value)) return *t;
  log().warning("path tween on '" + o.name() + "': '" + std::string(key) + "' should be " + expected + "; ignored");
  return std::nullopt;
}

}  // namespace

PathTweens* PathTweens::of(const SceneObject& object) {
  Runtime* rt = object.runtime();
  PathTweens* s = rt ? rt->system<PathTweens>() : nullptr;
  if (!s)
    log().error("path tween on '" + object.name() + "' ignored: " +
                (rt ? "the tween systems are not installed (call installTweens at start-up)" : "the object is in no scene"));
  return s;
}

void PathTweens::lateUpdate(Runtime& runtime) { step(runtime.clock().deltaTime()); }

void PathTweens::start(Kind kind, SceneObject& o, const PathArgs& args) {
  const std::string whole = vectorKey(kind);
  for (const auto& [key, value] : args.entries()) {
    static const char* const kCommon[] = {"x", "y", "z", "position", "time", "speed", "easetype", "looptype", "islocal", "delay"};
    // A key of another kind counts as unknown: "rotation" given to moveTo is warned about and not
    // read.
    const bool known = std::find(std::begin(kCommon), std::end(kCommon), key) != std::end(kCommon) || key == whole ||
                       (key == "path" && kind == Kind::Move);
    if (!known) log().warning("path tween on '" + o.name() + "': unknown key '" + key + "' ignored");
  }
  Tween t;
  t.kind = kind;
  t.target = o.handle();
  t.whole = arg<Vec3>(args, whole, o, "a vector");
  if (!t.whole) t.whole = arg<Vec3>(args, "position", o, "a vector");
  const char* axes[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) t.axis[i] = arg<float>(args, axes[i], o, "a number");
  if (kind == Kind::Move) t.pathName = arg<std::string>(args, "path", o, "a path name").value_or("");
  t.time = arg<float>(args, "time", o, "a number").value_or(1.0f);
  // 0 stands for no speed: begin() uses `time` unless speed is above 0.
  t.speed = arg<float>(args, "speed", o, "a number").value_or(0.0f);
  t.delay = tweenMicros(arg<float>(args, "delay", o, "a number").value_or(0.0f));
  t.local = arg<bool>(args, "islocal", o, "true or false").value_or(false);
  if (auto name = arg<std::string>(args, "easetype", o, "an easing name")) {
    if (auto e = easeFromName(*name)) t.ease = *e;
    else log().warning("path tween on '" + o.name() + "': unknown easetype '" + *name + "', using linear");
  }
  if (auto name = arg<std::string>(args, "looptype", o, "none, loop or pingPong")) {
    if (auto l = loopFromName(*name)) t.loop = *l;
    else log().warning("path tween on '" + o.name() + "': unknown looptype '" + *name + "', using none");
  }
  list_.add(std::move(t));
}

void PathTweens::stop(SceneObject& o) {
  list_.forEachLive([&](Tween& t) { t.dead = t.dead || t.target == o.handle(); });
}

void PathTweens::pause(SceneObject& o) {
  list_.forEachLive([&](Tween& t) { t.paused = t.paused || t.target == o.handle(); });
}

void PathTweens::resume(SceneObject& o) {
  list_.forEachLive([&](Tween& t) { t.paused = t.paused && t.target != o.handle(); });
}

void PathTweens::step(float dt) { stepMicros(tweenMicros(dt)); }

void PathTweens::stepMicros(std::int64_t dt) {
  // As for value tweens: those whose delay ends inside this step start first, so one
  // they replace does not move once more; one ending exactly at the end of the step
  // starts in advance(), after the others moved.
  list_.forEachLive([&](Tween& t) {
    // With a delay of 100000, a clock of 90000 and a dt of 16000 the sum is 106000, so the tween
    // begins here; its clock becomes -10000 and advance() brings it to 6000, the time past the
    // delay.
    if (t.started || t.paused || t.clock + dt <= t.delay) return;
    auto* o = static_cast<SceneObject*>(HandleRegistry::instance().find(t.target));
    if (!o || o->destroyRequested() || !begin(t, *o)) {
      t.dead = true;
      return;
    }
    t.clock -= t.delay;  // advance() adds this step's time
  });
  list_.walk([&](Tween& t) { advance(t, dt); });
}

Vec3 PathTweens::read(const Tween& t, const SceneObject& o) {
  switch (t.kind) {
    case Kind::Move: return t.local ? o.localPosition() : o.position();
    case Kind::Scale: return o.localScale();
    case Kind::Rotate: return o.localEulerAngles();
  }
  return {};
}

void PathTweens::write(const Tween& t, SceneObject& o, Vec3 v) {
  switch (t.kind) {
    case Kind::Move:
      if (t.local) o.setLocalPosition(v);
      else o.setPosition(v);
      return;
    case Kind::Scale: o.setLocalScale(v); return;
    case Kind::Rotate: o.setLocalEulerAngles(v); return;
  }
}

bool PathTweens::begin(Tween& t, SceneObject& o) {
  t.started = true;
  t.from = read(t, o);
  // Axes that no argument names keep equal ends, so each step writes their start value back over
  // whatever else moved them.
  t.to = t.from;
  if (!t.pathName.empty()) {
    TweenPath* path = o.runtime() ? TweenPath::find(*o.runtime(), t.pathName) : nullptr;
    if (!path) {
      log().error("path tween on '" + o.name() + "': no TweenPath named '" + t.pathName + "'");
      return false;
    }
    // Positions are copied here, so nodes that move later do not bend a running tween. Nodes that
    // no longer resolve are skipped; if none is left, the goal is the start.
    t.points = {t.from};
    for (const Ref<SceneObject>& node : path->nodes)
      if (SceneObject* n = node.get()) t.points.push_back(t.local ? n->localPosition() : n->position());
    t.distances = {0.0f};
    for (std::size_t i = 1; i < t.points.size(); ++i)
      t.distances.push_back(t.distances.back() + (t.points[i] - t.points[i - 1]).length());
    t.to = t.points.back();
  } else {
    if (t.whole) t.to = *t.whole;
    if (t.axis[0]) t.to.x = *t.axis[0];
    if (t.axis[1]) t.to.y = *t.axis[1];
    if (t.axis[2]) t.to.z = *t.axis[2];
  }
  // The newest tween of a kind wins over a running one on the same object.
  list_.forEachLive([&](Tween& other) {
    // Tweens still waiting out their delay are spared, so several can queue on one object. Only
    // the flag is set, as a pass over the list is under way. A missing path has returned by now,
    // so it replaces nothing.
    if (&other != &t && other.started && other.kind == t.kind && other.target == t.target) other.dead = true;
  });
  const float distance = t.points.empty() ? (t.to - t.from).length() : t.distances.back();
  t.duration = tweenMicros(t.speed > 0.0f ? distance / t.speed : t.time);
  // An object already at its goal with a speed set is instant too, its distance being 0. advance()
  // tests this flag before it divides by the duration.
  t.instant = t.duration <= 0;  // decided once, here
  return true;
}

Vec3 PathTweens::valueAt(const Tween& t, float k) const {
  // Tweens without a path have no points, and a path without live nodes has just the start: both
  // blend from `from` to `to`.
  if (t.points.size() < 2) return lerp(t.from, t.to, k);
  const float total = t.distances.back();
  // With all points in one place no segment has length, so `seg` would stay 0 and `seg - 1` would
  // wrap around.
  if (!(total > 0.0f)) return t.points.back();
  // The segment holding distance d; before the start or past the end (overshooting
  // easings) the first or last non-empty segment is extended.
  const float d = k * total;
  std::size_t seg = 0;
  for (std::size_t i = 1; i < t.points.size(); ++i) {
    // An empty segment would divide by zero below. With distances {0, 30, 70} and k 0.5, d is 35,
    // seg is 2 and the blend is (35 - 30) / 40 = 0.125; k 1.1 gives d 77 and a blend of 1.175.
    if (t.distances[i] <= t.distances[i - 1]) continue;
    seg = i;
    if (t.distances[i] >= d) break;
  }
  const float a = t.distances[seg - 1];
  return lerp(t.points[seg - 1], t.points[seg], (d - a) / (t.distances[seg] - a));
}

void PathTweens::advance(Tween& t, std::int64_t dt) {
  auto* o = static_cast<SceneObject*>(HandleRegistry::instance().find(t.target));
  if (!o || o->destroyRequested()) {
    t.dead = true;
    return;
  }
  // Comes after the check on the object, so a paused tween still ends with it. The clock stands
  // still meanwhile, during the delay as well.
  if (t.paused) return;
  t.clock += dt;
  if (!t.started) {
    if (t.clock < t.delay) return;
    t.clock -= t.delay;
    if (!begin(t, *o)) {
      t.dead = true;
      return;
    }
  }
  if (t.instant) {
    write(t, *o, valueAt(t, 1.0f));
    t.dead = true;
    return;
  }
  if (t.clock >= t.duration && t.loop != Loop::None) {
    // Whole legs are taken off and the rest is kept, so loops do not drift. At clock 2500000 and
    // duration 1000000, legs is 2 and the clock 500000; the direction holds, as two turns cancel
    // out.
    const std::int64_t legs = t.clock / t.duration;
    t.clock -= legs * t.duration;
    if (t.loop == Loop::PingPong && legs % 2 != 0) t.forward = !t.forward;
  }
  const float p = tweenProgress(t.clock, t.duration);
  // Progress is turned round before easing, so the way back retraces the same curve: p 0.25 eases
  // 0.75.
  write(t, *o, valueAt(t, applyEase(t.ease, t.forward ? p : 1.0f - p)));
  if (t.loop == Loop::None && p >= 1.0f) t.dead = true;
}

namespace path_tween {

void moveTo(SceneObject& object, const PathArgs& args) {
  if (PathTweens* s = PathTweens::of(object)) s->start(PathTweens::Kind::Move, object, args);
}
void scaleTo(SceneObject& object, const PathArgs& args) {
  if (PathTweens* s = PathTweens::of(object)) s->start(PathTweens::Kind::Scale, object, args);
}
void rotateTo(SceneObject& object, const PathArgs& args) {
  if (PathTweens* s = PathTweens::of(object)) s->start(PathTweens::Kind::Rotate, object, args);
}
void stop(SceneObject& object) {
  // Unlike of(), this logs nothing: without a runtime or the system there is no tween to stop.
  if (Runtime* rt = object.runtime())
    if (PathTweens* s = rt->system<PathTweens>()) s->stop(object);
}
void pause(SceneObject& object) {
  if (Runtime* rt = object.runtime())
    if (PathTweens* s = rt->system<PathTweens>()) s->pause(object);
}
void resume(SceneObject& object) {
  if (Runtime* rt = object.runtime())
    if (PathTweens* s = rt->system<PathTweens>()) s->resume(object);
}

}  // namespace path_tween
}  // namespace engine
