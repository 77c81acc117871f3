/*
 * Plays the versus introduction and fills its two bars. onEnable() registers the panel, puts up
 * the player's picture and starts two independent chains of moves, one per side. The end of the
 * rival's chain triggers the level's search, if DescriptionBool asks for it, and then moves the
 * badge in. BarFillingToshow() is a separate step called from outside that turns the stored count
 * of played levels into both bars' fill.
 */
#include "game/flow/multi_description_panel.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(MultiDescriptionPanel, "MultiDescriptionPanel")

namespace {

engine::Ref<MultiDescriptionPanel>& registration() {
  thread_local engine::Ref<MultiDescriptionPanel> panel;  // weak: nullptr once it is gone
  return panel;
}

constexpr float kLevelsForFullBar = 7;

// One step of a chain: an object, which may be null, and the local position it moves to.
struct Move {
  engine::SceneObject* object;
  engine::Vec3 to;
};

// Moves one object after the other, each starting when the previous completes, and
// calls `done` at the end. Objects missing from the scene are skipped.
void chain(const engine::Component& owner, std::vector<Move> moves, std::size_t next, std::function<void()> done) {
  while (next < moves.size() && !moves[next].object) ++next;
  // Also reached when all the remaining objects are missing, so done runs even for a chain with
  // nothing to move.
  if (next >= moves.size()) {
    if (done) done();
    return;
  }
  // Both are read before the list is moved into the callback below; target refers to the scene
  // object itself, not to the list entry.
  engine::SceneObject& target = *moves[next].object;
  const engine::Vec3 to = moves[next].to;
  engine::tween::moveLocal(target, to, MultiDescriptionPanel::kMoveSeconds)
      .ease(engine::Ease::OutBounce)
      .owner(owner)
      .onComplete([&owner, moves = std::move(moves), next, done = std::move(done)]() mutable {
        // The list and done are passed on from step to step, so a single copy travels down the
        // chain and done is called only by the last step.
        chain(owner, std::move(moves), next + 1, std::move(done));
      });
}

// Gives nullptr when the parent is missing, which chain() then skips.
engine::SceneObject* childOf(const engine::Ref<engine::SceneObject>& parent, std::size_t i) {
  engine::SceneObject* p = parent.get();
  return p ? p->child(i) : nullptr;
}

}  // namespace

void MultiDescriptionPanel::describe(engine::TypeBuilder<MultiDescriptionPanel>& t) {
  t.field("MyPanel", &MultiDescriptionPanel::MyPanel).field("OtherPanel", &MultiDescriptionPanel::OtherPanel)
      .field("Vrs", &MultiDescriptionPanel::Vrs).field("MyBar", &MultiDescriptionPanel::MyBar)
      .field("OtherBar", &MultiDescriptionPanel::OtherBar).field("barvalur", &MultiDescriptionPanel::barvalur)
      .field("OtherVlue", &MultiDescriptionPanel::OtherVlue);
  t.op("BarFillingToshow", &MultiDescriptionPanel::BarFillingToshow);
}

MultiDescriptionPanel* MultiDescriptionPanel::instance() { return registration().get(); }

void MultiDescriptionPanel::onEnable() {
  registration() = engine::Ref<MultiDescriptionPanel>(this);
  showPlayerPhoto();
  // BarFillingToshow() adds to the current fill, so the player's bar has to start from zero each
  // time the panel is shown.
  if (engine::UiImage* bar = MyBar.get()) bar->setFillAmount(0);

  // The children are looked up now, before anything moves, and their targets are relative to their
  // own parent. With three moves of 0.5 s the chain lasts about 1.5 s.
  chain(*this, {{MyPanel.get(), {-270, -116, 0}}, {childOf(MyPanel, 1), {-2, -173, 0}}, {childOf(MyPanel, 2), {8, -258, 0}}}, 0, {});
  engine::Ref<engine::SceneObject> vrs = Vrs;
  const engine::Component& owner = *this;
  // Runs alongside the player's chain rather than after it; only this one has work to do at the
  // end.
  chain(*this,
        {{OtherPanel.get(), {272, -118, 0}}, {childOf(OtherPanel, 1), {-1, -171, 0}}, {childOf(OtherPanel, 2), {-10, -252, 0}}},
        0, [&owner, vrs] {
          GameManager& state = GameManager::instance();
          // The flag is consumed here, so showing the panel again does not start the search a
          // second time unless the flag is set anew.
          if (state.DescriptionBool) {
            if (DressUp* level = DressUp::current()) level->CallIconCouroutin();
            state.DescriptionBool = false;
          }
          // The badge is looked up through the copied reference only when the chain ends, by which
          // time it may be gone.
          if (engine::SceneObject* badge = vrs.get())
            engine::tween::moveLocal(*badge, {0, -149, 0}, kMoveSeconds).ease(engine::Ease::OutBounce).owner(owner);
        });
}

void MultiDescriptionPanel::showPlayerPhoto() {
  DressUp* level = DressUp::current();
  // The photo objects belong to the level, so without a live level there is nothing to fill.
  if (!level) return;
  engine::PreferenceStore& prefs = runtime().prefs();
  // In long long: a stored PicNo of the int minimum must not wrap.
  const long long index = prefs.getInt(keys::PicTrue) == 1 ? static_cast<long long>(prefs.getInt(keys::PicNo)) - 1 : 0;
  if (engine::UiImage* photo = level->MyPhoto.get()) {
    // Stored numbers count from 1: 3 gives entry 2, while 0 gives -1, which is caught before the
    // cast to size_t. When no entry fits, the photo keeps its present sprite and is still shown
    // below.
    if (index >= 0 && static_cast<std::size_t>(index) < level->MyProfilePhotos.size())
      photo->setSprite(level->MyProfilePhotos[static_cast<std::size_t>(index)]);
    else
      engine::log().error("MultiDescriptionPanel: MyProfilePhotos has no element " + std::to_string(index));
    photo->object().setActive(true);
  }
  if (engine::SceneObject* placeholder = level->MyDefaultPhoto.get()) placeholder->setActive(false);
}

// The player's bar shows the challenge levels played, a full bar at seven; the
// rival's share is drawn a little ahead of it (anywhere once the player is near full).
void MultiDescriptionPanel::BarFillingToshow() {
  const float p = static_cast<float>(runtime().prefs().getInt(keys::MultiLevelPlayed)) / kLevelsForFullBar;
  barvalur = p;
  engine::Random& random = runtime().random();
  // With no level played p is 0, and the bar still fills by 0.05 so that something is seen to
  // move.
  if (engine::UiImage* bar = MyBar.get()) engine::tween::fill(*bar, bar->fillAmount() + (p > 0 ? p : 0.05f), kBarSeconds);
  // Three levels give p = 3/7, about 0.43, and a rival share between 0.53 and 0.63. Five give 0.71
  // and at most about 0.91. Six give 0.86, past the limit, where p + 0.2 would exceed a full bar,
  // so the share is drawn from 0.1 to 0.9 instead and may fall behind the player's.
  OtherVlue = p > 0.85f ? random.range(0.1f, 0.9f) : random.range(p + 0.1f, p + 0.2f);
  if (engine::UiImage* bar = OtherBar.get()) engine::tween::fill(*bar, bar->fillAmount() + OtherVlue, kBarSeconds);
  engine::log().info("OTHER VALUE" + std::to_string(OtherVlue));
}

}  // namespace game
