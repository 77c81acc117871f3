#pragma once
// The game's settings (product name, links, ad-unit ids, share text), read once at
// start from content/settings.json and held by the runtime.
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"

namespace game {

class GameSettings : public engine::System {
 public:
  explicit GameSettings(engine::Settings s) : settings_(std::move(s)) {}
  const engine::Settings& settings() const { return settings_; }

 private:
  engine::Settings settings_;
};

// The runtime's settings; throws engine::SettingsError if setUpGame did not load them.
const engine::Settings& settings(engine::Runtime& rt);

// Warns, naming the file, the key and what was expected, about every key the game
// does not know and every value of the wrong type ("_" keys are notes). The game
// still starts: a key it needs is reported again, with its use, when read.
void checkSettings(const engine::Settings& s);

}  // namespace game
