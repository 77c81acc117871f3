#pragma once
// Links of the advert and link hooks come from the product settings, never from
// scene data or anything a player supplies.
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The text under `key` (e.g. "links.videoChannel"); nullopt, with the reason in the
// log naming `who`, when the settings lack it.
std::optional<std::string> settingsLink(engine::Runtime& rt, const std::string& key, const std::string& who);
// The store link of promoted game number `index` (from 0) of "links.promotedGames".
std::optional<std::string> promotedGameLink(engine::Runtime& rt, int index, const std::string& who);

}  // namespace game
