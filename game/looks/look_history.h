#pragma once
// Undo and redo over looks. Before each change the look it replaces is recorded;
// undo steps back to it and keeps the look it left for redo. A new change drops the
// redo steps; the oldest steps go once kMaxSteps are kept.
#include <cstddef>
#include <deque>
#include <optional>

#include "game/looks/look.h"

namespace game::looks {

class LookHistory {
 public:
  static constexpr std::size_t kMaxSteps = 64;

  // `before` is the look the change is about to replace.
  void record(Look before);
  // The look to put on for undo (nullopt when there is none); `current` is kept for redo.
  std::optional<Look> undo(Look current);
  std::optional<Look> redo(Look current);
  // Forgets every step: a confirmed or submitted look is never undone.
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }

 private:
  std::deque<Look> undo_, redo_;
};

}  // namespace game::looks
