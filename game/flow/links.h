#pragma once
// The addresses the game opens in the browser: all of them are product settings
// under "links" (privacy policy, the app's store page, the developer's page, the
// video channel, promoted games), never built from anything a player or a file
// outside the settings supplies.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
class Settings;
}  // namespace engine

namespace game {

inline constexpr std::string_view kPrivacyPolicyLink = "links.privacyPolicy";
inline constexpr std::string_view kStorePageLink = "links.storePage";
inline constexpr std::string_view kDeveloperPageLink = "links.developerPage";

// Every address text held under "links" (nested lists and groups included).
std::vector<std::string> settingsLinks(const engine::Settings& settings);
// Opens the address of the settings key `key` (e.g. kPrivacyPolicyLink) on the device.
void openSettingsLink(engine::Runtime& rt, std::string_view key);

}  // namespace game
