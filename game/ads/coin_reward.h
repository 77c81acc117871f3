#pragma once
// What every coin reward of the advert and link hooks does besides adding the
// coins: the coin burst of the scene object named "CoinsParticle" and a coin sound.
#include <string_view>

namespace engine {
class Runtime;
class AudioSource;
}  // namespace engine

namespace game {

inline constexpr std::string_view kCoinsParticle = "CoinsParticle";

// Adds `amount` to "TotalCoins".
void addToCoinBalance(engine::Runtime& rt, int amount);
// Plays the "CoinsParticle" burst (a warning when the scene has none) and `sound`, if any.
void playCoinEffects(engine::Runtime& rt, engine::AudioSource* sound);

}  // namespace game
