/*
 * Collects the problems found while loading one scene and throws them together as a single
 * SceneLoadError.
 */
#include "engine/scene/load_errors.h"

#include "engine/core/scene_manager.h"

namespace engine {

std::string LoadErrors::prefix() const { return "scene \"" + scene_ + "\" (" + file_.string() + ")"; }

// Counting continues after lines_ is full, so throwIfAny can state the remainder: 7 errors with 5
// kept end in "... and 2 more".
void LoadErrors::add(const std::string& what) {
  ++count_;
  if (lines_.size() < kMaxLines) lines_.push_back(prefix() + ": " + what);
}

void LoadErrors::throwIfAny() const {
  if (count_ == 0) return;
  std::string text = prefix() + ": " + std::to_string(count_) + (count_ == 1 ? " error" : " errors");
  for (const auto& l : lines_) text += "\n  " + l;
  if (count_ > lines_.size()) text += "\n  ... and " + std::to_string(count_ - lines_.size()) + " more";
  throw SceneLoadError(text);
}

std::string objectWhere(const std::string& path, const std::string& origin) {
  std::string s = "object \"" + path + "\"";
  if (!origin.empty()) s += " (from " + origin + ")";
  return s;
}

}  // namespace engine
