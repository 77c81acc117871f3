#pragma once
// Playing the shipped levels from a benchmark: the game's runtime (systems,
// settings, parsed templates, loaded sprites) made once, a level loaded afresh,
// fixed 1/60 s frames, and the level's own operations as a player's taps call them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/runtime_setup.h"
#include "game/game_setup.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"

namespace bench {

// decodeImages: decode a scene's images while it loads, as the window's runtime does.
inline std::unique_ptr<engine::Runtime> makeLevelRuntime(bool decodeImages = false) {
  engine::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-level-bench";
  std::filesystem::create_directories(o.dataDir);
  o.contentDirs = engine::builtInContentDirs();
  o.seed = 7;
  o.logToFile = false;
  o.decodeImagesWhileLoading = decodeImages;
  auto rt = std::make_unique<engine::Runtime>(o, std::make_unique<engine::HeadlessDevice>());
  engine::installStandardSystems(*rt);
  std::string error;
  if (!game::setUpGame(*rt, std::nullopt, error)) throw std::runtime_error(error);
  engine::log().setEcho(false);
  engine::log().setHistoryLimit(256);
  return rt;
}

inline bool shown(const game::DressUp::ObjectRef& o) { return o.get() && o.get()->activeInHierarchy(); }

// Runs a level's frames; `frame` (advanceFixed by default) is one frame, so a caller
// can time or draw each of them.
class LevelPlay {
 public:
  explicit LevelPlay(engine::Runtime& rt) : rt_(rt), frame_([&rt] { rt.advanceFixed(); }) {}
  void setFrame(std::function<void()> frame) { frame_ = std::move(frame); }

  game::DressUp& load(const std::string& scene) {
    game::GameManager::instance() = game::GameManager{};
    if (!rt_.loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    step();
    game::DressUp* d = game::DressUp::current();
    if (!d) throw std::runtime_error("no level in " + scene);
    return *d;
  }
  void seconds(double s) {
    for (int n = static_cast<int>(s * 60 + 0.5); n > 0; --n) step();
  }
  void until(const std::function<bool()>& done) {
    for (int guard = 0; !done(); ++guard) {
      if (guard > 60 * 300) throw std::runtime_error("the level never got there");
      step();
    }
  }
  long frames() const { return frames_; }

 private:
  void step() {
    frame_();
    ++frames_;
  }
  engine::Runtime& rt_;
  std::function<void()> frame_;
  long frames_ = 0;
};

// "Multi-International Celebrity" from its load through the rival search and about
// 100 s of dressing (a change every 5 s) to the look shown, ready to submit: the
// rival is ready by then, so a submission is judged at once.
inline game::DressUp& playChallengeToSubmission(LevelPlay& play) {
  game::DressUp& d = play.load("Multi-International Celebrity");
  play.until([&] { return shown(d.Startbtn); });
  d.DescriptionCross();
  play.seconds(0.7);
  for (int k = 0; k < 20; ++k) {
    switch (k % 4) {
      case 0: d.DressChange(k % 20 + 1); break;
      case 1: d.NecklaceChange(k % 14 + 1); break;
      case 2: d.LipsStickChange(k % 14 + 1); break;
      default: d.ShoesChange(k % 16 + 1); break;
    }
    play.seconds(5);
  }
  d.OkBtnClickCameraOn();
  return d;
}

// From the submission through the three judged stages and the winner's
// announcement to the result button, once the rival has slid off.
inline void playJudging(LevelPlay& play, game::DressUp& d) {
  d.Submitbtnclick();
  play.until([&] { return shown(d.NextbtnMultiEvent) && d.TempChar.get() && d.TempChar.get()->localPosition().x > 199; });
}

// "International Celebrity" from its load until the description has closed by itself.
inline game::DressUp& playFreeToWardrobe(LevelPlay& play) {
  game::DressUp& d = play.load("International Celebrity");
  play.until([&] { return shown(d.MainGrid); });
  return d;
}

// From the wardrobe: four changes a second apart, OK, Done, to the congratulation panel.
inline void playFreeDressingToRating(LevelPlay& play, game::DressUp& d) {
  d.DressChange(3);
  play.seconds(1);
  d.NecklaceChange(2);
  play.seconds(1);
  d.SkinToneChange(2);
  play.seconds(1);
  d.LipsStickChange(4);
  play.seconds(1);
  d.OkBtnClickCameraOn();
  play.seconds(1.5);
  d.DoneBtn();
  play.until([&] { return shown(d.Congo_); });
}

}  // namespace bench
