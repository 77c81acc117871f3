#include "game/state/game_manager.h"

namespace game {

GameManager& GameManager::instance() {
  // One per thread: each thread runs at most one game (the simulator runs a player a thread).
  thread_local GameManager state;
  return state;
}

nlohmann::json GameManager::toJson() const {
  // Members are listed by hand, so one added to the struct stays out of field() until it gets an
  // entry here.
  return {{"SoundOn", SoundOn},         {"FreeMode", FreeMode},         {"ScenetoLoad", ScenetoLoad},
          {"SubmitIsTrue", SubmitIsTrue}, {"PopOnHandler", PopOnHandler}, {"DescriptionBool", DescriptionBool},
          {"BgCounter", BgCounter},     {"RightCounter", RightCounter}, {"LeftCounter", LeftCounter},
          {"PhotoNo", PhotoNo},         {"PicSelected", PicSelected},   {"EventNo", EventNo}};
}

std::optional<nlohmann::json> GameManager::field(std::string_view name) const {
  // The result is a copy taken from a fresh snapshot; changing it leaves the state untouched.
  const nlohmann::json all = toJson();
  auto it = all.find(std::string(name));
  if (it == all.end()) return std::nullopt;
  return *it;
}

}  // namespace game
