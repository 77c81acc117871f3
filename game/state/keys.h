#pragma once
// Every stored preference key and every scene name the game uses, as named
// constants. Code uses these instead of repeating the text; the texts are part of
// players' saved data and must never change.
#include <string_view>

namespace game::keys {

// Coins and statistics.
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view EarnedCoins = "EarnedCoins";
inline constexpr std::string_view EarnedCoinsMulti = "EarnedCoinsMulti";
inline constexpr std::string_view LevelPlayed = "LevelPlayed";
inline constexpr std::string_view TotalFreeModeRatings = "TotalFreeModeRatings";
inline constexpr std::string_view TotalScoring = "TotalScoring";
inline constexpr std::string_view TotalWins = "TotalWins";
inline constexpr std::string_view TotalRatings = "TotalRatings";
inline constexpr std::string_view MultiLevelPlayed = "MultiLevelPlayed";
// Ranks and best scores.
inline constexpr std::string_view HighSchoolDressLevelPlayed = "HighSchoolDressLevelPlayed";
inline constexpr std::string_view Tagname = "Tagname";
inline constexpr std::string_view TagLevelUpdate = "TagLevelUpdate";
inline constexpr std::string_view HighSchoolDressScore = "HighSchoolDressScore";
inline constexpr std::string_view MultiHighSchoolPlayed = "Multi-HighSchoolPlayed";
inline constexpr std::string_view MultiInternationalCelebrityScore = "Multi-International CelebrityScore";
// Unlocks and pop-ups ("Multi-International Celebrity" is also the scene's name).
inline constexpr std::string_view MultiplayerUnlocked = "Multi-International Celebrity";
inline constexpr std::string_view PopUpTrue = "PopUpTrue";
inline constexpr std::string_view AllEvent1DressUpItems = "AllEvent1DressUpItems";
inline constexpr std::string_view AllEvent4DressUpItems = "AllEvent4DressUpItems";
inline constexpr std::string_view AllEvent5DressUpItems = "AllEvent5DressUpItems";
// Player profile.
inline constexpr std::string_view PicTrue = "PicTrue";
inline constexpr std::string_view PicNo = "PicNo";
inline constexpr std::string_view MyId = "MyId";
// Start-up, adverts and permissions.
inline constexpr std::string_view Show_AppOpen = "Show_AppOpen";
inline constexpr std::string_view AppOpenAd = "AppOpenAd";
inline constexpr std::string_view FirstTimeHack = "FirstTimeHack";
inline constexpr std::string_view IsRamChecked = "IsRamChecked";
inline constexpr std::string_view GameLaunchMisWold = "GameLaunchMisWold";
inline constexpr std::string_view GameScenario = "GameScenario";
inline constexpr std::string_view YoutubeBtnClicked = "YoutubeBtnClicked";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view AppRate = "AppRate";
inline constexpr std::string_view ratePopupCount = "ratePopupCount";  // reads 1 when absent
inline constexpr std::string_view PermissionPopUpTrue = "PermissionPopUpTrue";
inline constexpr std::string_view PermissionAccepted = "PermissionAccepted";
inline constexpr std::string_view PermisionGet = "PermisionGet";
// Daily rewards.
inline constexpr std::string_view LastReward = "LastReward";
inline constexpr std::string_view LastRewardTime = "LastRewardTime";
inline constexpr std::string_view daycount = "daycount";
inline constexpr std::string_view DebugTime = "DebugTime";
inline constexpr std::string_view MY_REWARD_KEY = "MY_REWARD_KEY";

}  // namespace game::keys

namespace game::scene_names {

inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view MainSelection = "MainSelection";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view Loading2 = "Loading2";
inline constexpr std::string_view InternationalCelebrity = "International Celebrity";
inline constexpr std::string_view MultiInternationalCelebrity = "Multi-International Celebrity";
inline constexpr std::string_view SelectionFreeMode = "SelectionFreeMode";
inline constexpr std::string_view SelectionMultiEvents = "SelectionMultiEvents";
// A gameplay scene whose name contains this runs the multiplayer rules.
inline constexpr std::string_view MultiMarker = "Multi";
// A free-mode scene whose name contains this is rated.
inline constexpr std::string_view RatedMarker = "International Celebrity";

}  // namespace game::scene_names
