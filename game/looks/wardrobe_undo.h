#pragma once
// WardrobeUndo: undo and redo in a level, on its two buttons and on Ctrl+Z /
// Ctrl+Shift+Z. Every item change, removal and background change of the level
// records the look it replaces; a confirmed (OK) or submitted look clears the
// steps. A step back never brings back an item that is locked in this level: the
// look is put on without it. Each step counts as one change (one item sound, one
// emoji burst, one step of the advert pacing).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/looks/look_history.h"

namespace engine {
class Button;
}

namespace game {

class WardrobeUndo : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> UndoBtn, RedoBtn;

  static void describe(engine::TypeBuilder<WardrobeUndo>& t);
  // The live one of the running level; nullptr when the scene has none.
  static WardrobeUndo* instance();

  void start() override;
  void update() override;
  void onDestroy() override;

  void Undo();
  void Redo();

  // The current look of `level` becomes an undo step (before a change).
  void recordBefore(DressUp& level);
  void forgetSteps();
  const looks::LookHistory& history() const { return history_; }

 private:
  void step(bool forward);
  void showButtons();

  looks::LookHistory history_;
};

// Puts `look` on in one counted change, without the items locked in this level;
// returns the items left off.
std::vector<std::string> putOnLook(DressUp& level, looks::Look look);
// The dressing screen is up (the wardrobe can be changed by a player now).
bool dressingShown(const DressUp& level);

}  // namespace game
