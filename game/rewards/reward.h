#pragma once
// One prize of the daily calendar, as scene data:
//   {"unit": "Coins", "reward": 100, "sprite": "rewards/coins1"}
// An amount below 1 is a prize shown by its label alone, with no coins.
#include <string>

#include "engine/core/type_info.h"

namespace game {

struct Reward {
  std::string unit;
  int reward = 0;
  const engine::Sprite* sprite = nullptr;
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::Reward> {
  static constexpr const char* kind = "reward";
  static constexpr bool reference = false;
  static void set(game::Reward& m, const nlohmann::json& j, FieldResolver& r);
  static nlohmann::json get(const game::Reward& m);
};

}  // namespace engine
