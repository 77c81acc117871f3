#pragma once
// The moods of the emoji reactions and one animated emoji: its frames, in order.
// Scene data writes an emoji as {"sprites": ["emoji/happy/1/0", ...]}.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_info.h"

namespace engine {
class Sprite;
}

namespace game {

enum class EmojiType : int { Happy = 0, Sad = 1, Angry = 2 };

struct Emoji {
  std::vector<const engine::Sprite*> sprites;
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::Emoji> {
  static constexpr const char* kind = "emoji";
  static constexpr bool reference = false;
  // Accepts an object with a "sprites" list (keys starting with "_" are notes).
  static void set(game::Emoji& m, const nlohmann::json& j, FieldResolver& r);
  static nlohmann::json get(const game::Emoji& m);
};

}  // namespace engine
