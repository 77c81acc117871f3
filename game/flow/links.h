#pragma once
// The addresses the game opens in the browser: all of them are product settings
// under "links" (privacy policy, the app's store page, the developer's page, the
// video channel, promoted games), never built from anything a player or a file
// outside the settings supplies. A link is a web address, or the path of a
// document shipped in the content folders ("privacy/policy.html"), which opens
// from there as a file:// address.
#include <filesystem>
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
// The files of the links that name shipped documents (those found in the content folders).
std::vector<std::filesystem::path> shippedDocuments(engine::Runtime& rt);
// What to hand the device for a link: a web address as it is, a shipped
// document's file:// address, or "" for a document the content folders lack.
std::string linkAddress(engine::Runtime& rt, const std::string& link);
// Opens a link (as linkAddress resolves it) on the device.
void openLink(engine::Runtime& rt, const std::string& link);
// Opens the address of the settings key `key` (e.g. kPrivacyPolicyLink) on the device.
void openSettingsLink(engine::Runtime& rt, std::string_view key);

}  // namespace game
