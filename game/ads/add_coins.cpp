/*
 * Pays coins into the stored balance and then plays the coin effects. The fixed reward always
 * pays, while the doubling one first has to read a valid amount from the label and otherwise logs
 * an error and leaves balance, label and effects alone.
 */
#include "game/ads/add_coins.h"

#include <charconv>
#include <climits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/ads/coin_reward.h"

namespace game {

DRESSUP_COMPONENT(AddCoins, "AddCoins")

void AddCoins::describe(engine::TypeBuilder<AddCoins>& t) {
  t.field("txt", &AddCoins::txt)
      .field("CoinSound", &AddCoins::CoinSound)
      .field("DoubledValue", &AddCoins::DoubledValue)
      .op("AddCoinsAsReward", &AddCoins::AddCoinsAsReward)
      .op("AddCoinsAsRewardOnFreeMode", &AddCoins::AddCoinsAsRewardOnFreeMode)
      .op("AddCoinsAsRewardOnMultiPlayMode", &AddCoins::AddCoinsAsRewardOnMultiPlayMode)
      .op("DoubleREward", &AddCoins::DoubleREward);
}

void AddCoins::AddCoinsAsReward() {
  addToCoinBalance(runtime(), kRewardCoins);
  playCoinEffects(runtime(), CoinSound.get());
}

void AddCoins::DoubleREward() {
  engine::Text* shown = txt.get();
  if (!shown) {
    engine::log().error("AddCoins on " + object().path() + ": txt is not set; no coins doubled");
    return;
  }
  // A shown amount that is not a whole number (or too large to double) pays nothing.
  const std::string& s = shown->text();
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" leaves `end` short and is
  // refused, while "250" passes. The INT_MAX / 2 limit keeps the doubling below from overflowing.
  if (ec != std::errc() || end != s.data() + s.size() || value < 0 || value > INT_MAX / 2) {
    engine::log().error("AddCoins on " + object().path() + ": '" + s + "' is not a coin amount; no coins doubled");
    return;
  }
  DoubledValue = value;
  addToCoinBalance(runtime(), 2 * DoubledValue);
  // The label now holds the doubled amount, so a second call starts from it: 250 pays 500, then
  // 500 pays 1000.
  shown->setText(std::to_string(2 * DoubledValue));
  playCoinEffects(runtime(), CoinSound.get());
}

}  // namespace game
