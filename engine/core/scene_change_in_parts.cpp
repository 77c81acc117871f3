// A scene change made over several display frames: the parts of Runtime::switchTo,
// one or more a call, with the frame's end once the new scene is live. Each part
// is short: a frame of the window spends a few milliseconds on it and still shows
// its 60 frames a second, where the whole change in one frame would miss some.
#include <chrono>

#include "engine/core/scene_change_in_parts.h"
#include "engine/log/log.h"

namespace engine {

void Runtime::setSceneChangesInParts(bool on) {
  if (!on && pending_) continueSceneChange(std::chrono::steady_clock::time_point::max());
  changesInParts_ = on;
}

void Runtime::beginChangeInParts(AsyncLoad* activate, const std::optional<std::string>& direct) {
  auto change = std::make_unique<PendingChange>();
  if (activate) {
    change->name = activate->scene;
    change->next = std::move(activate->prepared);
    for (auto& op : scenes_.asyncLoads())
      if (op.get() == activate) change->activated = op;
  } else {
    change->name = *direct;
    SceneSource* source = scenes_.source(*direct);
    if (!source || !scenes_.index(*direct)) {  // as switchTo says it
      log().error("Scene '" + *direct + "' couldn't be loaded because it has not been added to the build settings");
      return;
    }
    change->next = std::make_unique<Scene>(*direct, *scenes_.index(*direct), this);
    try {
      change->steps = source->loadSteps(*change->next, *this);
    } catch (const std::exception& e) {
      log().error(std::string("scene '") + *direct + "' not loaded: " + e.what());
      return;
    }
  }
  pending_ = std::move(change);
}

bool Runtime::continueSceneChange(std::chrono::steady_clock::time_point until) {
  while (pending_) {
    if (!runChangePart(*pending_)) return false;  // waiting (for images on the workers): next display frame
    if (pending_ && std::chrono::steady_clock::now() >= until) return false;
  }
  return true;
}

// One part; false when the part is waiting and the display frame should end.
bool Runtime::runChangePart(PendingChange& c) {
  using Part = PendingChange::Part;
  switch (c.part) {
    case Part::Build:
      if (c.nextStep < c.steps.size()) {
        try {
          if (!c.steps[c.nextStep].run()) return false;
          ++c.nextStep;
        } catch (const std::exception& e) {
          log().error(std::string("scene '") + c.name + "' not loaded: " + e.what());
          c.ok = false;
          c.next.reset();
          c.part = Part::End;
        }
        return true;
      }
      c.steps.clear();
      c.part = Part::Leave;
      return true;
    case Part::Leave:
      leaveActiveScene();
      c.part = Part::Flush;
      return true;
    case Part::Flush:
      prefs_->flushInBackground();
      c.part = Part::Enter;
      return true;
    case Part::Enter:
      enterScene(std::move(c.next));
      c.part = Part::Release;
      return true;
    case Part::Release:
      releaseUnusedTextures();
      c.part = Part::End;
      return true;
    case Part::End: {
      std::unique_ptr<PendingChange> done = std::move(pending_);
      if (done->activated) finishActivation(*done->activated, done->ok);
      done->activated.reset();
      dropFinishedLoads();
      endFrame();
      return true;
    }
  }
  return true;
}

}  // namespace engine
