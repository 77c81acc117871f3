/*
 * Runs one game, frame by frame. Each frame moves the clock, hands queued input to the systems,
 * then runs starts, delayed calls, updates, routines and late updates, and only after them
 * destroys what was queued and makes at most one scene change. Callbacks may create, disable or
 * destroy things at any moment, so the lists they touch are worked by index, swapped out first or
 * reached through handles. Objects live in the active scene, which a switch replaces, or in the
 * persistent one, which lasts as long as the runtime.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "engine/core/platform_view.h"
#include "engine/core/scene_change_in_parts.h"
#include "engine/core/scene_sprites.h"
#include "engine/device/child_processes.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/resources/texture_preparer.h"

namespace engine {

// Hands out 0, 1, 2 and so on, and takes no number back; the atomic increment keeps two threads
// from getting the same one.
std::size_t detail::newSystemSlot() {
  static std::atomic<std::size_t> next{0};  // slots are numbered once for the process, from any thread
  return next++;
}

// The initializers read options_ because the parameter has been moved from by then, which needs
// options_ to be declared before the members that use it. The routines and the invoker keep
// references to clock_.
Runtime::Runtime(RuntimeOptions options, std::unique_ptr<DeviceServices> device)
    : options_(std::move(options)),
      random_(options_.seed),
      device_(device ? std::move(device) : std::make_unique<HeadlessDevice>()),
      resources_(options_.contentDirs),
      routines_(clock_),
      invoker_(clock_),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, this)) {
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (options_.logToFile) log().setFile(options_.dataDir / "dressup.log");
    if (options_.logToFile && !options_.runHeader.empty()) log().writeRunHeader(options_.runHeader);
  }
  // With no data directory the preferences go to prefs.json in the working directory.
  prefs_ = std::make_unique<PreferenceStore>(options_.dataDir.empty() ? std::filesystem::path("prefs.json")
                                                                      : options_.dataDir / "prefs.json");
  // A session that cannot save says so on screen, not only in the log: coins won
  // now would be gone at the next start.
  if (!prefs_->writable()) {
    device_->showToast(kReadOnlyAtStart, true);
    prefs_->setOnRefused([this] { device_->showToast(kNotSavedNow, true); });
  }
  persistent_->goLive();
}

Runtime::~Runtime() {
  shutdown();
  // Scenes still being built go first: a behaviour may hold its load's record.
  pending_.reset();
  for (auto& op : scenes_.asyncLoads()) {
    op->steps.clear();
    op->prepared.reset();
  }
  scenes_.asyncLoads().clear();
  // Objects go before the services their callbacks use.
  if (active_) destroyChildren(active_->root());
  destroyChildren(persistent_->root());
  active_.reset();
  persistent_.reset();
}

// On the device's time, which also runs while the app is covered.
void Runtime::runSeconds(double seconds) {
  // The target is fixed once and whole frames run until it is reached, so the last one may pass it
  // by part of a step. Zero or negative seconds run no frame.
  const std::int64_t target = clock_.deviceMicros() + secondsToMicros(seconds);
  while (clock_.deviceMicros() < target) advanceFixed();
}

// The order of the phases is a contract: a component starts before its first update, late updates
// see what updates and routines did, and destruction waits until no phase is walking the objects.
void Runtime::advance(std::int64_t realMicros) {
  if (framesHeld_) return;
  // A caller that does not know of parts gets the change made before the next frame.
  if (pending_) continueSceneChange(std::chrono::steady_clock::time_point::max());
  // This must come before the clock moves and beginFrame() empties the queues: the observer reads
  // that input, and frameStartIsNews() compares realMicros with the step the clock would take
  // next.
  if (observer_ && (observeEvery_ || frameStartIsNews(realMicros))) observer_->beforeFrame(*this, realMicros);
  clock_.advance(realMicros, !covered_);
  const std::vector<PointerInput> pointer = input_.beginFrame();
  // Index loops: a callback may add a system (it joins at once, at the end).
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->dispatchInput(*this, pointer);
  runStarts();
  // Each phase looks at covered_ as it begins: an advert shown by a button covers
  // the app from the next phase on.
  if (!covered_) invoker_.runDue();
  runUpdates();
  if (!covered_) routines_.resumeDue();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (!covered_ || systems_[i]->runsWhileCovered()) systems_[i]->lateUpdate(*this);
  if (!covered_) routines_.resumeEndOfFrame();
  // An object queued for destruction earlier in the frame can still be found up to here. Clearing
  // the queue before the scene requests means the old scene's own destroys are done before it is
  // left.
  flushDestroyed();
  applySceneRequests();
  if (!pending_) endFrame();
}

void Runtime::endFrame() {
  // Changed data reaches the disk within about a second (a purchase survives a crash).
  prefs_->flushIfDue(clock_.deviceMicros());
  reapEndedChildren();
  if (observer_ && (observeEvery_ || stateChanges() != observedState_)) {
    // Noted before the observer is called, so a change it makes itself counts as news at the next
    // frame's end.
    observedState_ = stateChanges();
    observer_->afterFrame(*this);
  }
}

// A frame is predictable, and so not news, when it takes the clock's own fixed step, the last
// noted frame did too, and no input came since. In a run of fixed frames with the input count at
// 5, the first is reported and the rest are silent until a key press makes it 6.
bool Runtime::frameStartIsNews(std::int64_t realMicros) {
  const bool fixed = realMicros == clock_.nextFixedStepMicros();
  const std::uint64_t queued = input_.queuedSoFar();
  if (fixed && observedFixedStep_ && queued == observedInput_) return false;
  observedFixedStep_ = fixed;
  observedInput_ = queued;
  return true;
}

// Systems hear only of real changes, and covered_ already has its new value when they do.
void Runtime::setCovered(bool covered) {
  if (covered_ == covered) return;
  covered_ = covered;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->appCovered(*this, covered);
}

// The walk up the ancestors is made only while the app is covered.
bool Runtime::runsNow(const Component& c) const { return !covered_ || inPlatformView(c.object()); }

void Runtime::runStarts() {
  // The queue is worked from a second vector, so that starts may queue more (for
  // the next frame) and both vectors keep their capacity from frame to frame.
  std::vector<Ref<Component>>& queue = startsRunning_;
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    if (!runsNow(*c)) {  // starts once the app is uncovered
      // startQueued_ stays true here, so being disabled and enabled again while it waits does not
      // queue the component twice.
      startQueue_.push_back(ref);
      continue;
    }
    c->startQueued_ = false;
    // A component disabled before its turn leaves the queue unstarted; componentEnabled() queues
    // it again later.
    if (c->started_ || !c->enabledDelivered_) continue;
    // Set before the call, so a start() that throws is not tried again and the component still
    // gets its updates.
    c->started_ = true;
    try {
      c->start();
    } catch (const std::exception& e) {
      log().exception(c->type().name + ".start failed: " + e.what(), {});
    }
    // start() may have disabled the component, or disabled and enabled it again, in which case
    // componentEnabled() has already given it a slot. Checking both keeps it from being listed
    // twice.
    if (c->enabledDelivered_ && c->type().hasUpdate && c->updateSlot_ == SIZE_MAX) {
      c->updateSlot_ = updateList_.size();
      updateList_.push_back(c);
      ++liveChanges_;
    }
  }
  queue.clear();
}

void Runtime::runUpdates() {
  updating_ = true;
  const std::size_t n = updateList_.size();  // components joining now update next frame
  for (std::size_t i = 0; i < n; ++i) {
    // The list holds plain pointers, so a component must go through componentDisabled() before it
    // is freed. That leaves a null here, even when an earlier update in this same pass did it.
    Component* c = updateList_[i];
    if (!c || !runsNow(*c)) continue;
    try {
      c->update();
    } catch (const std::exception& e) {
      log().exception(c->type().name + ".update failed: " + e.what(), {});
    }
  }
  updating_ = false;
  if (updateHoles_ > 0) compactUpdateList();
}

// Closes the holes in place and keeps the order of updates: [A, null, B] becomes [A, B], and B's
// slot changes from 2 to 1. It must not run during the update pass, whose index would then skip
// components.
void Runtime::compactUpdateList() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < updateList_.size(); ++r) {
    if (Component* c = updateList_[r]) {
      c->updateSlot_ = w;
      updateList_[w++] = c;
    }
  }
  updateList_.resize(w);
  updateHoles_ = 0;
}


// A component that has not started goes through the start queue and joins the update list from
// runStarts(). One that has started joins directly, at the end, so disabling and enabling it moves
// it behind the others.
void Runtime::componentEnabled(Component& c) {
  if (!c.started_) {
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else if (c.type().hasUpdate && c.updateSlot_ == SIZE_MAX) {
    c.updateSlot_ = updateList_.size();
    updateList_.push_back(&c);
    ++liveChanges_;
  }
}

void Runtime::componentDisabled(Component& c) {
  if (c.updateSlot_ != SIZE_MAX) {
    // The slot is emptied rather than erased, which keeps every other component's updateSlot_
    // right and costs no shifting. Outside a pass the list is closed up at the 65th hole; a pass
    // closes any holes when it ends.
    updateList_[c.updateSlot_] = nullptr;
    c.updateSlot_ = SIZE_MAX;
    ++updateHoles_;
    ++liveChanges_;
    if (!updating_ && updateHoles_ > 64) compactUpdateList();
  }
}

// Kept as a handle, so an object queued twice, or freed along with its parent first, resolves to
// null in flushDestroyed() and is passed over.
void Runtime::queueDestroy(SceneObject& o) { destroyQueue_.push_back(o.handle()); }

void Runtime::flushDestroyed() {
  // Destroys queued while destroying join the next round; the two vectors keep their capacity.
  std::vector<Handle>& queue = destroysRunning_;
  while (!destroyQueue_.empty()) {
    queue.swap(destroyQueue_);
    for (Handle h : queue)
      if (SceneObject* o = Ref<SceneObject>(h).get()) destroyNow(*o);
    queue.clear();
  }
}

// The whole subtree gets its destroy callbacks before any of it is freed, so a callback can still
// reach its relatives. One that throws is logged and does not stop the rest.
void Runtime::destroyNow(SceneObject& o) {
  forEachInTree(o, [](SceneObject& x) {
    for (std::size_t i = 0; i < x.componentCount(); ++i) {
      Component* c = x.component(i);
      try {
        c->deliverDestroy();
      } catch (const std::exception& e) {
        log().exception(c->type().name + ".onDestroy failed: " + e.what(), {});
      }
    }
  });
  if (SceneObject* p = o.parent()) p->detachChild(o);  // the subtree is freed here
}

void Runtime::destroyChildren(SceneObject& root) {
  // Goes from the last child to the first, because each destroyed child is detached and those
  // after it would shift down.
  for (std::size_t i = root.childCount(); i-- > 0;)
    if (SceneObject* c = root.child(i)) destroyNow(*c);
}

// Switches at once rather than at the frame's end: on success the old scene's objects are gone
// when this returns, so the caller must not be one of them or use them afterwards.
bool Runtime::loadSceneNow(const std::string& name) { return switchTo(name); }

// Does one piece of work a frame: the first call makes the scene and its list of steps, and each
// later call runs the current step, which is called again until it returns true. An exception ends
// the load as failed and leaves the active scene alone.
void Runtime::advanceLoad(AsyncLoad& op) {
  try {
    if (!op.started) {
      SceneSource* source = scenes_.source(op.scene);
      op.prepared = std::make_unique<Scene>(op.scene, scenes_.index(op.scene).value_or(-1), this);
      op.steps = source->loadSteps(*op.prepared, *this);
      op.started = true;
    } else if (op.nextStep < op.steps.size()) {
      if (op.steps[op.nextStep].run()) ++op.nextStep;
    }
  } catch (const std::exception& e) {
    log().error(std::string("scene '") + op.scene + "' not loaded: " + e.what());
    op.failed = true;
    op.isDone = true;
    // The steps go before the scene they were made for, since they may refer to it.
    op.steps.clear();
    op.prepared.reset();
    return;
  }
  const std::size_t n = op.steps.size();
  float done = static_cast<float>(op.nextStep);
  // With 4 steps the bar shows 0.18 once started, 0.36 after one step and 0.72 after three. A last
  // step almost finished would bring it to 0.9, which the cap holds at 0.89 until the load is
  // ready.
  if (op.nextStep < n && op.steps[op.nextStep].fraction) done += std::clamp(op.steps[op.nextStep].fraction(), 0.0f, 1.0f);
  // The first frame only starts the load; the bar never claims more than 0.9 before activation.
  op.progress = n == 0 || !op.ready() ? std::min(0.89f, 0.9f * done / static_cast<float>(n + 1) + 0.9f / static_cast<float>(n + 1))
                                      : 0.9f;
}

void Runtime::applySceneRequests() {
  std::optional<std::string> next = scenes_.takeDirectRequest();
  auto& async = scenes_.asyncLoads();
  AsyncLoad* activate = nullptr;
  for (auto& op : async) {
    if (op->isDone) continue;
    if (!op->ready()) advanceLoad(*op);
    // A direct request wins over a ready load, and of several ready loads the first is taken. The
    // others stay in the list and are considered again in a later frame.
    if (!op->isDone && op->ready() && op->allowSceneActivation && !next && !activate) activate = op.get();
  }
  if (changesInParts_ && (activate || next)) {
    beginChangeInParts(activate, next);
    if (pending_) return;  // the loads are looked at again once it is made
  } else if (activate) {
    finishActivation(*activate, switchTo(activate->scene, std::move(activate->prepared)));
  } else if (next) {
    switchTo(*next);
  }
  dropFinishedLoads();
}

void Runtime::finishActivation(AsyncLoad& op, bool ok) {
  op.isDone = true;
  op.failed = !ok;
  op.progress = ok ? 1.0f : op.progress;
  op.steps.clear();
}

void Runtime::dropFinishedLoads() {
  // A held-back load that nobody holds any more can never be allowed to activate:
  // drop it with the scene it built.
  std::erase_if(scenes_.asyncLoads(),
                [](auto& op) { return op->isDone || (op.use_count() == 1 && !op->allowSceneActivation); });
}

// The next scene is built in full before the old one is touched, so an unknown name or a failed
// build returns false with the game still in its current scene.
bool Runtime::switchTo(const std::string& name, std::unique_ptr<Scene> prepared) {
  SceneSource* source = scenes_.source(name);
  auto index = scenes_.index(name);
  if (!source || !index) {
    log().error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  std::unique_ptr<Scene> next = prepared ? std::move(prepared) : buildScene(name);
  if (!next) return false;
  leaveActiveScene();
  // Comes after the old scene's destroy callbacks, so preferences they changed are part of this
  // write.
  prefs_->flushInBackground();
  enterScene(std::move(next));
  releaseUnusedTextures();
  return true;
}

std::unique_ptr<Scene> Runtime::buildScene(const std::string& name) {
  auto next = std::make_unique<Scene>(name, scenes_.index(name).value_or(-1), this);
  try {
    scenes_.source(name)->build(*next, *this);
  } catch (const std::exception& e) {
    log().error(std::string("scene '") + name + "' not loaded: " + e.what());
    return nullptr;
  }
  return next;
}

void Runtime::leaveActiveScene() {
  if (!active_) return;
  destroyChildren(active_->root());
  active_.reset();
  ++liveChanges_;
}

void Runtime::enterScene(std::unique_ptr<Scene> next) {
  // The scene becomes the active one before it goes live, so callbacks that run then already find
  // their own scene's objects; systems are told once that is over.
  active_ = std::move(next);
  ++liveChanges_;
  active_->goLive();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneChanged(*this);
}

// Runs after the new scene is in place, so a sprite used by both scenes, or by a persistent
// object, keeps its prepared texture.
void Runtime::releaseUnusedTextures() {
  if (!texturePreparer_) return;
  std::vector<const Sprite*> inUse;
  std::set<const Sprite*> seen;
  if (active_) collectSprites(active_->root(), resources_, inUse, seen);
  collectSprites(persistent_->root(), resources_, inUse, seen);
  texturePreparer_->keepOnly(inUse);
}

// The active scene is searched first, so its object hides a persistent one of the same name.
SceneObject* Runtime::find(std::string_view pathOrName) const {
  if (active_)
    if (SceneObject* o = active_->find(pathOrName)) return o;
  return persistent_->find(pathOrName);
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out = active_ ? active_->findAllWithTag(tag) : std::vector<SceneObject*>{};
  auto kept = persistent_->findAllWithTag(tag);
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  for (SceneObject* o : all)
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

SceneObject& Runtime::instantiate(const SceneObject& original, SceneObject& parent) {
  CloneMap map;
  std::vector<Component*> copies;
  std::unique_ptr<SceneObject> copy = cloneTree(original, map, copies);
  // References are remapped in a second pass because a field may point to an object cloned later
  // than its own component. The copy joins its parent last, with its references already in place.
  for (Component* c : copies)
    for (const FieldInfo& f : c->type().fields)
      if (f.remap) f.remap(*c, map);
  return parent.addChild(std::move(copy));
}

void Runtime::keepOnLoad(SceneObject& object) {
  if (object.keepOnLoad_) return;
  // The whole top-level branch moves, not just the object: for root/A/B, keeping B moves A and
  // everything under it. The root itself has no parent and is left where it is.
  SceneObject* top = &object;
  while (top->parent() && top->parent()->parent()) top = top->parent();  // its top-level ancestor
  SceneObject* parent = top->parent();
  if (!parent) return;
  std::unique_ptr<SceneObject> moved = parent->detachChild(*top);
  top->keepOnLoad_ = true;
  persistent_->root().addChild(std::move(moved));
}

void Runtime::forEachLiveComponent(const std::function<void(Component&)>& f) {
  // The components are gathered before the first call, since f may change the tree. One destroyed
  // meanwhile resolves to null and is skipped, and one added meanwhile is not visited.
  std::vector<Ref<Component>> all;
  auto collect = [&](SceneObject& root) {
    forEachInTree(root, [&](SceneObject& o) {
      for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (o.component(i)->isActiveAndEnabled()) all.emplace_back(o.component(i));
    });
  };
  if (active_) collect(active_->root());
  collect(persistent_->root());
  for (auto& r : all)
    if (Component* c = r.get()) f(*c);
}

void Runtime::setPaused(bool paused) {
  if (paused_ == paused) return;
  if (observer_) observer_->pauseChanged(*this, paused);
  paused_ = paused;
  forEachLiveComponent([&](Component& c) { c.onAppPause(paused); });
  // Written after the callbacks, so what they save on pausing reaches the disk; a system may end a
  // background app without further notice.
  if (paused) prefs_->flush();
}

void Runtime::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  prefs_->flush();
}

// Copies objects and components parents first, and enters each copy in the map under its source's
// handle. References inside the copies still point at the originals until instantiate() remaps
// them.
std::unique_ptr<SceneObject> Runtime::cloneTree(const SceneObject& src, CloneMap& map, std::vector<Component*>& copies) {
  auto o = std::make_unique<SceneObject>(src.name());
  o->setTag(src.tag());
  o->setLocalPosition(src.localPosition());
  o->setLocalEulerAngles(src.localEulerAngles());
  o->setLocalScale(src.localScale());
  o->setSize(src.size());
  if (!src.activeSelf()) o->setActive(false);
  map.add(src.handle(), o.get());
  o->components_.reserve(src.componentCount());
  o->children_.reserve(src.childCount());
  for (std::size_t i = 0; i < src.componentCount(); ++i) {
    const Component* c = src.component(i);
    std::unique_ptr<Component> dup = c->type().copy(*c);
    map.add(c->handle(), dup.get());
    copies.push_back(dup.get());
    o->adoptComponent(std::move(dup));  // not live yet: no lifecycle calls
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) o->addChild(cloneTree(*src.child(i), map, copies));
  return o;
}

}  // namespace engine
