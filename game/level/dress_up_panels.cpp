// The description panel that opens every level, and the short help panel.
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/level/dress_up.h"
#include "game/level/scene_helpers.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

constexpr engine::Vec3 kOpenScale{0.95f, 0.95f, 0.95f};
constexpr engine::Vec3 kClosedScale{0, 0, 0};
constexpr float kPanelTweenSeconds = 0.6f;
constexpr float kFreeModeSelfCloseSeconds = 1.5f;

// Scales the panel's first child; `done` runs when the tween completes (never, if
// the controller or the child is gone by then).
void scalePanelContent(const DressUp& owner, engine::SceneObject* panel, engine::Vec3 to,
                       std::function<void()> done) {
  engine::SceneObject* content = level_detail::firstChild(panel);
  if (!content) {
    if (panel) engine::log().error("DressUp: panel '" + panel->name() + "' has no child to scale");
    return;
  }
  engine::tween::scale(*content, to, kPanelTweenSeconds).ease(engine::Ease::OutBack).owner(owner).onComplete(std::move(done));
}

}  // namespace

void DressUp::DescriptionOpen() {
  level_detail::setShown(DescriptionPanel.get(), true);
  scalePanelContent(*this, DescriptionPanel.get(), kOpenScale, [this] { onDescriptionOpened(); });
}

void DressUp::onDescriptionOpened() {
  if (isMultiplayer()) {
    // The multiplayer description panel starts the opponent search on this signal
    // and stays open until the player closes it.
    if (DesrcriptionTrue) {
      iconchangcounter = 0;
      GameManager::instance().DescriptionBool = true;
      TimeStart = true;
      DesrcriptionTrue = false;
    }
    return;
  }
  // Free mode: the description closes by itself, once. The call is scheduled by
  // name so it still runs after a manual close or when routines are stopped.
  if (gameplaycount == 0) {
    invoke("DescriptionCross", kFreeModeSelfCloseSeconds);
    gameplaycount = 1;
  }
}

void DressUp::DescriptionCross() {
  scalePanelContent(*this, DescriptionPanel.get(), kClosedScale, [this] { onDescriptionClosed(); });
}

void DressUp::onDescriptionClosed() {
  level_detail::setShown(DescriptionPanel.get(), false);
  level_detail::setShown(MainGrid.get(), true);
  level_detail::setShown(CoinsPanel.get(), true);
  level_detail::setShown(Homebtn.get(), true);
  const int tab = DressGridCheck ? 0 : 7;
  MainSelectionButton(tab);
  if (isMultiplayer()) {
    if (TimeStart) {
      startClocks();
      TimeStart = false;
    }
    MainSelectionButton(tab);
  }
}

void DressUp::SimpleDescriptionOpen() {
  level_detail::setShown(SimpleDescription.get(), true);
  scalePanelContent(*this, SimpleDescription.get(), kOpenScale, {});
}

void DressUp::SimpleDescriptionCross() {
  scalePanelContent(*this, SimpleDescription.get(), kClosedScale,
                    [this] { level_detail::setShown(SimpleDescription.get(), false); });
}

}  // namespace game
