/*
 * Runs a loading screen that loads the next scene in the background and holds it back until it is
 * asked for. start() picks the target name, resets the bar, locks the button and starts Loading(),
 * which fills the bar, unlocks the button, swaps the captions and finally continues by itself. The
 * pending load in sceneToLoad is the state shared with handOver(), which releases it. In
 * cross-promotion mode only the banner request takes effect, since the routine ends at once.
 */
#include "game/flow/loading_handeler_cb.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/flow/ad_requests.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace engine {
// Scene data names the mode: "FromSceneString" or "FromSceneIndex".
template <>
struct FieldTraits<game::SceneUnlocking> {
  static constexpr const char* kind = "string";
  static constexpr bool reference = false;
  static void set(game::SceneUnlocking& m, const nlohmann::json& j, FieldResolver&) {
    // Matching is exact, and any other value is reported as a field type error instead of falling
    // back to a default mode.
    if (j == "FromSceneString") m = game::SceneUnlocking::FromSceneString;
    else if (j == "FromSceneIndex") m = game::SceneUnlocking::FromSceneIndex;
    else detail::throwFieldType("\"FromSceneString\" or \"FromSceneIndex\"", j);
  }
  static nlohmann::json get(const game::SceneUnlocking& m) {
    return m == game::SceneUnlocking::FromSceneString ? "FromSceneString" : "FromSceneIndex";
  }
};
}  // namespace engine

namespace game {

DRESSUP_COMPONENT(LoadingHandeler_CB, "LoadingHandeler_CB")

void LoadingHandeler_CB::describe(engine::TypeBuilder<LoadingHandeler_CB>& t) {
  t.field("IsForCrossPromotion", &LoadingHandeler_CB::IsForCrossPromotion)
      .field("sceneUnloking", &LoadingHandeler_CB::sceneUnloking)
      .field("sceneIndex", &LoadingHandeler_CB::sceneIndex)
      .field("sceneName", &LoadingHandeler_CB::sceneName)
      .field("slider", &LoadingHandeler_CB::slider)
      .field("sliderText", &LoadingHandeler_CB::sliderText)
      .field("loadingObject", &LoadingHandeler_CB::loadingObject)
      .field("TapToContinueObject", &LoadingHandeler_CB::TapToContinueObject)
      .field("loadingButton", &LoadingHandeler_CB::loadingButton)
      .field("progress", &LoadingHandeler_CB::progress)
      .op("LoadNextScene", &LoadingHandeler_CB::LoadNextScene)
      .op("CallToNextScene", &LoadingHandeler_CB::CallToNextScene)
      .leadsOnItsOwn([](const LoadingHandeler_CB& l) {
        // "Loading2" goes on to ScenetoLoad, which the control that chose it names itself.
        if (l.IsForCrossPromotion || l.runtime().activeSceneName().find(scene_names::Loading2) != std::string::npos)
          return std::vector<std::string>{};
        // An index without a scene name falls through to the main selection below.
        if (l.sceneUnloking == SceneUnlocking::FromSceneIndex)
          if (auto name = l.runtime().scenes().nameAt(l.sceneIndex)) return std::vector<std::string>{*name};
        return std::vector<std::string>{std::string(scene_names::MainSelection)};
      });
}

void LoadingHandeler_CB::start() {
  engine::Runtime& rt = runtime();
  requestBanner(rt);
  // Replaces whatever sceneName the scene data set. The name is used only in FromSceneString mode;
  // by index, Loading() ignores it.
  sceneName = rt.activeSceneName().find(scene_names::Loading2) != std::string::npos
                  ? GameManager::instance().ScenetoLoad
                  : std::string(scene_names::MainSelection);
  if (!IsForCrossPromotion) {
    // The fill loop runs only while the bar is below 1, so a bar left full would skip it.
    if (engine::UiImage* bar = slider.get()) bar->setFillAmount(0);
    progress = 0;
    // The button on this behaviour's own object is the one the loading screen taps.
    if (engine::Button* own = object().get<engine::Button>()) loadingButton = engine::Ref<engine::Button>(own);
    if (engine::Button* button = loadingButton.get()) button->interactable = false;
  }
  startRoutine(Loading());
}

engine::Routine LoadingHandeler_CB::Loading() {
  if (IsForCrossPromotion) co_return;
  engine::SceneManager& scenes = runtime().scenes();
  if (sceneUnloking == SceneUnlocking::FromSceneIndex) {
    const auto name = scenes.nameAt(sceneIndex);
    // An unknown index still goes to loadAsync, under a text such as "build index 7" that carries
    // the number.
    sceneToLoad = scenes.loadAsync(name ? *name : std::string("build index ") + std::to_string(sceneIndex));
  } else {
    sceneToLoad = scenes.loadAsync(sceneName);
  }
  // Keeps the loaded scene from taking over while the bar is still filling; handOver() lifts this.
  sceneToLoad->allowSceneActivation = false;
  engine::UiImage* bar = slider.get();
  while (bar && bar->fillAmount() < 1) {
    // This is the amount added per step, not the bar's position: a load progress of 0.9 adds 0.01,
    // so a hundred such steps fill an empty bar.
    progress = sceneToLoad->progress / 90.0f;
    bar->setFillAmount(std::min(1.0f, bar->fillAmount() + progress));
    // Rounded down, so a fill of 0.996 reads 99% and 100% appears only once the bar is full.
    if (engine::Text* label = sliderText.get())
      label->setText(std::to_string(static_cast<int>(std::floor(bar->fillAmount() * 100))) + "%");
    co_await engine::WaitRealSeconds{kStepSeconds};
    // Looked up again after the wait, since the image may have gone in the meantime; the loop then
    // ends and the screen can still continue.
    bar = slider.get();
  }
  co_await engine::WaitRealSeconds{kTapDelaySeconds};
  if (engine::Button* button = loadingButton.get()) button->interactable = true;
  if (engine::SceneObject* caption = loadingObject.get()) caption->setActive(false);
  if (engine::SceneObject* caption = TapToContinueObject.get()) caption->setActive(true);
  // Leaves time for a tap, then goes on without one. Like the waits above it counts real time, so
  // a changed time scale does not stretch it.
  co_await engine::WaitRealSeconds{kSelfContinueSeconds};
  CallToNextScene();
}

// Activation is a switch that stays on, so a tap and the routine may both ask. The
// target is not unloaded first: it is not live until activation, and freeing the
// leaving scene's images is left to the scene switch.
void LoadingHandeler_CB::handOver() {
  requestBanner(runtime());
  // Null until Loading() has begun a load, and it stays so in cross-promotion mode; the call then
  // only requests the banner.
  if (sceneToLoad) sceneToLoad->allowSceneActivation = true;
}

}  // namespace game
