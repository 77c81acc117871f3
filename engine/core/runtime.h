#pragma once
// The runtime: one clock, one random source, the preference store, the device, the
// scenes and everything that runs each frame. It only ever sees advance(dt): the
// window front-end measures wall time, the headless runner passes fixed steps.
//
// Order of work in one frame (advance):
//   1. the clock moves on (real time, and scaled time by the global time scale);
//   2. input: queued keys and pointer events become this frame's input; systems
//      dispatch pointer presses, drags and releases to the objects under them;
//   3. start phase: start() of every component enabled since the last start phase;
//   4. delayed calls whose time has come, in the order of their due times;
//   5. update() of every started, active and enabled component, in the order they
//      were enabled;
//   6. routines whose wait is over (scaled, real, next frame, condition, child);
//   7. late systems: tweens, animators, trigger contacts, audio;
//   8. routines waiting for the end of the frame;
//   9. deferred destroys (whole subtrees; onDisable then onDestroy);
//  10. a requested scene change: the old scene's objects are destroyed (except those
//      kept on load), stored preferences are flushed, the new scene goes live
//      (awake and onEnable of all its objects; start() comes in the next frame);
//  11. changed preferences are flushed when the last such flush was a second ago
//      or more (PreferenceStore::flushIfDue), so a change is on disk within a second.
// So a delayed call, an update and a routine due in the same frame run in that order.
//
// While the app is covered (setCovered: a full-screen advert over it, as a phone
// covers an app) the game stands still: its real and scaled time do not move, and
// steps 3 to 6 and 8 run only for objects inside a PlatformView (platform_view.h);
// of the late systems only those that run while covered do. Input still reaches
// the platform's views, and steps 9 to 11 run, so a scene load asked for in the
// action that covered the app still happens at the end of that frame.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_observer.h"
#include "engine/core/input.h"
#include "engine/core/invoker.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device_services.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"

namespace engine {

// What the player is told when the save cannot be written this session.
inline constexpr const char* kReadOnlyAtStart =
    "Your progress cannot be saved this time: the game cannot write its save file. "
    "Close the game and check its data folder (see dressup.log).";
inline constexpr const char* kNotSavedNow =
    "Not saved: coins and items you win now are lost when the game closes. Close the game and check its data folder.";

class Runtime;
class TexturePreparer;

// A per-frame service of the runtime (input dispatch, tweens, animators, ...).
class System {
 public:
  virtual ~System() = default;
  virtual void dispatchInput(Runtime&, const std::vector<PointerInput>&) {}
  virtual void lateUpdate(Runtime&) {}
  virtual void sceneChanged(Runtime&) {}
  // While the app is covered (Runtime::setCovered) only systems that answer true
  // here get lateUpdate: the platform's own services, which go on behind the app.
  virtual bool runsWhileCovered() const { return false; }
  virtual void appCovered(Runtime&, bool /*covered*/) {}
};

namespace detail {
// A small number per system type, handed out on first use, so that finding a
// runtime's system is an index rather than a hash of the type's name.
std::size_t newSystemSlot();
template <class T>
std::size_t systemSlot() {
  static const std::size_t slot = newSystemSlot();
  return slot;
}
}  // namespace detail

struct RuntimeOptions {
  std::filesystem::path dataDir;                  // preference store and log file live here
  std::vector<std::filesystem::path> contentDirs;  // sprites/, sounds/, scenes/ are looked up here
  std::uint64_t seed = 1;
  bool logToFile = true;
  // Background loads also decode the images a scene shows, so its first frame does
  // not stall on them (a window wants this; headless runs never draw).
  bool decodeImagesWhileLoading = false;
  // Scene files expanded once for the process and shared read-only with the other
  // runtimes that set this (engine/scene/shared_expansions.h): the simulator's players.
  bool shareSceneExpansions = false;
  std::string runHeader;  // written to the log file first thing (Log::writeRunHeader), when set
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options, std::unique_ptr<DeviceServices> device = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- frames
  void advance(std::int64_t realMicros);
  void advanceFixed() { advance(clock_.nextFixedStepMicros()); }  // one headless frame of 1/60 s
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) advanceFixed();
  }
  void runSeconds(double seconds);  // whole fixed frames covering `seconds` of real time

  // ---- services
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  PreferenceStore& prefs() { return *prefs_; }
  DeviceServices& device() { return *device_; }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }
  // The window's, while it draws (nullptr headless): background loads hand it the
  // images to get ready, and a scene change tells it which ones are still in use.
  void setTexturePreparer(TexturePreparer* preparer) { texturePreparer_ = preparer; }
  TexturePreparer* texturePreparer() const { return texturePreparer_; }
  RoutineScheduler& routines() { return routines_; }
  Invoker& invoker() { return invoker_; }
  const RuntimeOptions& options() const { return options_; }

  // ---- scenes and objects
  Scene* activeScene() const { return active_.get(); }
  std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
  // Loads a scene at once (start-up and tests). Returns false (and logs) on errors.
  bool loadSceneNow(const std::string& name);
  // Path or unique name, in the active scene first, then among objects kept on load.
  SceneObject* find(std::string_view pathOrName) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* findWithTag(std::string_view tag) const;
  // Copies `original` with its subtree and components under `parent`. References
  // inside the copied subtree point to the copies; references outside stay.
  SceneObject& instantiate(const SceneObject& original, SceneObject& parent);
  // Moves a top-level object of the active scene to the objects kept on load.
  void keepOnLoad(SceneObject& object);
  Scene& persistentScene() { return *persistent_; }

  // ---- scene changes made over several display frames (the window)
  // Off by default: a scene change asked for in a frame is made at the end of that
  // frame, inside advance() (step 10 above). On, advance() stops before making it;
  // the caller then calls continueSceneChange() once a display frame, instead of
  // advance(), until it returns true. The change is made in parts: a direct load's
  // steps (reading, expanding and building the scene, getting its images ready),
  // the old scene's release, the preferences' flush, the new scene going live, the
  // drawer letting go of unused images; then the rest of the frame (step 11). The
  // game sees the same frames as with the change made at once (a recorded session
  // replays alike); only the display, which keeps its last picture meanwhile, sees
  // the work spread out. Turning it off makes a pending change at once.
  void setSceneChangesInParts(bool on);
  bool sceneChangePending() const { return pending_ != nullptr; }
  // Parts are begun until `until`; each takes a few milliseconds at most (getting a
  // direct load's images ready has a budget of its own). True once the change and
  // its frame are done.
  bool continueSceneChange(std::chrono::steady_clock::time_point until);

  // ---- recording and replaying sessions
  // Which frames the observer is told of. Every: each frame's start and end.
  // WithNews: a frame's start only when input was queued since the last start it
  // was told of, or when this frame or that one did not take the fixed step; a
  // frame's end only when stateChanges() moved since the last end it was told of
  // (and the first of each). The session recorder's choice: it writes nothing for
  // the frames left out, which then cost it two compares instead of two calls.
  enum class ObservedFrames { Every, WithNews };
  void setFrameObserver(FrameObserver* observer, ObservedFrames frames = ObservedFrames::Every) {
    observer_ = observer;
    observeEvery_ = frames == ObservedFrames::Every;
    observedFixedStep_ = false;
    observedInput_ = ~std::uint64_t{0};
    observedState_ = ~std::uint64_t{0};
  }
  FrameObserver* frameObserver() const { return observer_; }
  // How often what a replay compares after each frame (state_digest.h: the random
  // source, the stored data, which components update, which scene is live) has
  // changed: a sum of counts that only grow, so it moves whenever one of them does.
  std::uint64_t stateChanges() const { return random_.changes() + prefs_->changes() + liveChanges_; }
  // While held, advance() does nothing: a replay runs a recorded command's direct
  // effect, and its frames come from the recording instead.
  void holdFrames(bool held) { framesHeld_ = held; }
  bool framesHeld() const { return framesHeld_; }

  // ---- app lifecycle
  void setPaused(bool paused);  // onAppPause to every live component; pausing flushes preferences
  bool paused() const { return paused_; }
  // The platform's full-screen view covers the app (see above); systems are told.
  void setCovered(bool covered);
  bool covered() const { return covered_; }
  void shutdown();              // flushes preferences; idempotent

  // ---- systems
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    const std::size_t slot = detail::systemSlot<T>();
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  // The system of exactly type T, or nullptr.
  template <class T>
  T* system() const {
    const std::size_t slot = detail::systemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // ---- used by scene objects and components
  void queueDestroy(SceneObject& o);
  void componentEnabled(Component& c);
  void componentDisabled(Component& c);
  std::size_t updatingCount() const { return updateList_.size() - updateHoles_; }

 private:
  void runStarts();
  void runUpdates();
  // While covered, only components inside a PlatformView start and update.
  bool runsNow(const Component& c) const;
  void compactUpdateList();
  void flushDestroyed();
  void destroyNow(SceneObject& o);
  void destroyChildren(SceneObject& root);  // every top-level object of a scene
  void applySceneRequests();
  // Replaces the active scene with `prepared` (built by a background load) or, without
  // one, with the scene built now.
  bool switchTo(const std::string& name, std::unique_ptr<Scene> prepared = nullptr);
  // The parts of a switch, in their order.
  std::unique_ptr<Scene> buildScene(const std::string& name);  // nullptr (logged) when it cannot be built
  void leaveActiveScene();                                      // its objects destroyed, but those kept on load
  void enterScene(std::unique_ptr<Scene> next);                 // live, and the systems told
  void releaseUnusedTextures();                                 // the drawer keeps what the scenes now show
  // Marks a background load done once its scene became active (or failed to).
  static void finishActivation(AsyncLoad& op, bool ok);
  void dropFinishedLoads();
  void endFrame();  // what follows a frame's scene change: step 11, the observer
  bool frameStartIsNews(std::int64_t realMicros);  // for an observer of ObservedFrames::WithNews
  // Made in parts (scene_change_in_parts.cpp): `activate` or, without one, `direct`.
  struct PendingChange;
  void beginChangeInParts(AsyncLoad* activate, const std::optional<std::string>& direct);
  bool runChangePart(PendingChange& change);
  void advanceLoad(AsyncLoad& op);
  static std::unique_ptr<SceneObject> cloneTree(const SceneObject& src, CloneMap& map, std::vector<Component*>& copies);
  void forEachLiveComponent(const std::function<void(Component&)>& f);

  RuntimeOptions options_;
  Clock clock_;
  Random random_;
  std::unique_ptr<DeviceServices> device_;
  std::unique_ptr<PreferenceStore> prefs_;
  Input input_;
  Resources resources_;
  SceneManager scenes_;
  RoutineScheduler routines_;
  Invoker invoker_;
  TexturePreparer* texturePreparer_ = nullptr;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemsBySlot_;  // by detail::systemSlot<T>()
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> destroysRunning_;  // the queue being worked by flushDestroyed()
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> startsRunning_;  // the queue being worked by runStarts()
  std::vector<Component*> updateList_;
  std::size_t updateHoles_ = 0;
  bool updating_ = false;
  bool paused_ = false;
  bool covered_ = false;
  bool shutDown_ = false;
  bool framesHeld_ = false;
  FrameObserver* observer_ = nullptr;
  bool observeEvery_ = true;
  bool observedFixedStep_ = false;   // the last frame start told of took the fixed step
  std::uint64_t observedInput_ = 0;  // input_.queuedSoFar() then
  std::uint64_t observedState_ = 0;  // stateChanges() at the last frame end told of
  std::uint64_t liveChanges_ = 0;    // counts changes of updateList_'s members and of active_
  bool changesInParts_ = false;
  std::unique_ptr<PendingChange> pending_;
};

}  // namespace engine
