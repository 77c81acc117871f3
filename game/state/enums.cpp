/*
 * Gives each enumerator its text through one overload per enumeration, returning views of string
 * literals that stay valid for the whole run.
 */
#include "game/state/enums.h"

namespace game {

std::string_view valueName(Scenes v) {
  // No default label, so a compiler with switch warnings on can point out an enumerator that has
  // no case.
  switch (v) {
    case Scenes::SplashLoading: return "SplashLoading";
    case Scenes::MainSelection: return "MainSelection";
  }
  // Reached by a number cast into the enum, such as 3 here; the empty view has a null data
  // pointer, so it is no C string.
  return {};
}

std::string_view valueName(selection v) {
  switch (v) {
    case selection::FreeMode: return "FreeMode";
    case selection::MultiPlayermode: return "MultiPlayermode";
  }
  return {};
}

std::string_view valueName(levelState v) {
  switch (v) {
    case levelState::LevelStart: return "LevelStart";
    case levelState::LevelComplete: return "LevelComplete";
    case levelState::Levelleaved: return "Levelleaved";
    case levelState::LevelFailed: return "LevelFailed";
    case levelState::GameExit: return "GameExit";
  }
  return {};
}

std::string_view valueName(privacystate v) {
  switch (v) {
    case privacystate::Accepted: return "Accepted";
    case privacystate::VisitWebsite: return "VisitWebsite";
    case privacystate::AdsPersonalized: return "AdsPersonalized";
    case privacystate::NonPersonalized: return "NonPersonalized";
  }
  return {};
}

}  // namespace game
