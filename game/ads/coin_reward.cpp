/*
 * Pays coin rewards in two independent steps, one for the stored balance and one for the burst and
 * sound, so a caller that wants both must call both.
 */
#include "game/ads/coin_reward.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/particle_system.h"
#include "game/state/keys.h"

namespace game {

void addToCoinBalance(engine::Runtime& rt, int amount) {
  rt.prefs().addInt(keys::TotalCoins, amount);
}

void playCoinEffects(engine::Runtime& rt, engine::AudioSource* sound) {
  engine::SceneObject* holder = rt.find(kCoinsParticle);
  engine::ParticleSystem* burst = holder ? holder->get<engine::ParticleSystem>() : nullptr;
  if (burst) burst->play();
  else engine::log().warning("coin reward: no scene object '" + std::string(kCoinsParticle) + "' with a ParticleSystem");
  // Played even when the burst was not found.
  if (sound) sound->play();
}

}  // namespace game
