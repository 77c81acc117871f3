#pragma once
// AddCoins: coin rewards that scenes bind to completed adverts or buttons. The three
// AddCoinsAsReward... operations are the same 100-coin reward under the names the
// scenes of each mode bind; DoubleREward pays twice the amount shown in `txt` and
// shows the doubled amount (the shown amount is not subtracted first). Every reward
// plays the "CoinsParticle" burst and `CoinSound`.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class AddCoins : public engine::Behaviour {
 public:
  static constexpr int kRewardCoins = 100;

  engine::Ref<engine::Text> txt;             // the coin amount on screen
  engine::Ref<engine::AudioSource> CoinSound;
  int DoubledValue = 0;                      // the last amount read from txt

  static void describe(engine::TypeBuilder<AddCoins>& t);

  void AddCoinsAsReward();
  void AddCoinsAsRewardOnFreeMode() { AddCoinsAsReward(); }
  void AddCoinsAsRewardOnMultiPlayMode() { AddCoinsAsReward(); }
  void DoubleREward();
};

}  // namespace game
