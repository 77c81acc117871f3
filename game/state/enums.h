#pragma once
// The game's enumerations. Their numbers and value names are fixed: the names are
// sent as text in analytics events.
#include <optional>
#include <string_view>

namespace game {

enum class Scenes { SplashLoading = 1, MainSelection = 2 };
enum class selection { FreeMode = 1, MultiPlayermode = 2 };
enum class levelState { LevelStart = 1, LevelComplete = 2, Levelleaved = 3, LevelFailed = 4, GameExit = 5 };
enum class privacystate { Accepted = 1, VisitWebsite = 2, AdsPersonalized = 3, NonPersonalized = 4 };

std::string_view valueName(Scenes v);
std::string_view valueName(selection v);
std::string_view valueName(levelState v);
std::string_view valueName(privacystate v);

}  // namespace game
