/*
 * Moves the level's look back and forth through a history of captured looks. Code about to change
 * the wardrobe finds the live component through instance() and calls recordBefore first; the
 * buttons and keys lead to step(), which trades the current look for a stored one. Whatever alters
 * the history also refreshes the two buttons.
 */
#include "game/looks/wardrobe_undo.h"

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"

namespace game {

DRESSUP_COMPONENT(WardrobeUndo, "WardrobeUndo")

namespace {
engine::Ref<WardrobeUndo>& registration() {
  // One registration per thread, so levels running on different threads do not see each other's
  // component.
  thread_local engine::Ref<WardrobeUndo> live;
  return live;
}

// A button that cannot act is drawn faded as well as refusing taps.
void showUsable(engine::Button* button, bool usable) {
  if (!button) return;
  button->interactable = usable;
  if (engine::UiImage* image = button->object().get<engine::UiImage>()) image->setAlpha(usable ? 1.0f : 0.45f);
}
}  // namespace

void WardrobeUndo::describe(engine::TypeBuilder<WardrobeUndo>& t) {
  t.field("UndoBtn", &WardrobeUndo::UndoBtn)
      .field("RedoBtn", &WardrobeUndo::RedoBtn)
      .op("Undo", &WardrobeUndo::Undo)
      .op("Redo", &WardrobeUndo::Redo);
}

WardrobeUndo* WardrobeUndo::instance() { return registration().get(); }

void WardrobeUndo::start() {
  registration() = engine::Ref<WardrobeUndo>(this);
  showButtons();
}

void WardrobeUndo::onDestroy() {
  // Clears the entry only if it is still this object; a successor that has already started keeps
  // its registration.
  if (registration().get() == this) registration() = {};
}

void WardrobeUndo::update() {
  const engine::Input& input = runtime().input();
  if (input.keyDown("ctrl+z")) Undo();
  if (input.keyDown("ctrl+shift+z")) Redo();
}

void WardrobeUndo::Undo() { step(false); }
void WardrobeUndo::Redo() { step(true); }

void WardrobeUndo::step(bool forward) {
  DressUp* level = DressUp::current();
  if (!level || !dressingShown(*level)) return;
  // The current look is handed to the history with the request, so it must be captured before
  // anything is put on.
  looks::Look now = looks::captureLook(*level);
  std::optional<looks::Look> target = forward ? history_.redo(std::move(now)) : history_.undo(std::move(now));
  if (!target) return;
  putOnLook(*level, std::move(*target));
  showButtons();
}

void WardrobeUndo::recordBefore(DressUp& level) {
  history_.record(looks::captureLook(level));
  showButtons();
}

void WardrobeUndo::forgetSteps() {
  history_.clear();
  showButtons();
}

void WardrobeUndo::showButtons() {
  showUsable(UndoBtn.get(), history_.canUndo());
  showUsable(RedoBtn.get(), history_.canRedo());
}

std::vector<std::string> putOnLook(DressUp& level, looks::Look look) {
  // Locked items are taken out of this function's own copy, before it is applied; the caller's
  // look is not altered.
  std::vector<std::string> leftOff = looks::dropLockedItems(level, look);
  level.changeAsOne([&] { looks::applyLook(level, look); });
  return leftOff;
}

bool dressingShown(const DressUp& level) {
  const engine::SceneObject* grid = level.MainGrid.get();
  // A level without a grid counts as not shown, which also blocks undo and redo.
  return grid && grid->activeInHierarchy();
}

}  // namespace game
