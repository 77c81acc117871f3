/*
 * Two stacks of looks, newest at the back: undo and redo each take a look from one and put the
 * caller's current look on the other.
 */
#include "game/looks/look_history.h"

namespace game::looks {

void LookHistory::record(Look before) {
  undo_.push_back(std::move(before));
  // The 65th look pushes out the oldest, at the front.
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

std::optional<Look> LookHistory::undo(Look current) {
  if (undo_.empty()) return std::nullopt;
  Look back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(current));
  return back;
}

std::optional<Look> LookHistory::redo(Look current) {
  if (redo_.empty()) return std::nullopt;
  Look forward = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(current));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  return forward;
}

void LookHistory::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace game::looks
