/*
 * Converts an emoji between scene data and memory, rejecting unknown keys and leaving the frame
 * list itself to the vector's own traits.
 */
#include "game/flow/emoji.h"

namespace engine {

void FieldTraits<game::Emoji>::set(game::Emoji& m, const nlohmann::json& j, FieldResolver& r) {
  if (!j.is_object()) detail::throwFieldType("an emoji {\"sprites\": [...]}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "sprites" && it.key().rfind('_', 0) != 0)
      throw FieldError("an emoji has only \"sprites\", not \"" + it.key() + "\"");
  if (!j.contains("sprites")) throw FieldError("an emoji needs \"sprites\"");
  // Filled apart from m, so a bad sprite list throws before the caller's emoji is changed.
  game::Emoji out;
  try {
    FieldTraits<std::vector<const Sprite*>>::set(out.sprites, j["sprites"], r);
  } catch (const FieldError& e) {
    // Rethrown with the key in front, so the message says where the bad value sits.
    throw FieldError(std::string("sprites: ") + e.what());
  }
  m = std::move(out);
}

nlohmann::json FieldTraits<game::Emoji>::get(const game::Emoji& m) {
  return {{"sprites", FieldTraits<std::vector<const Sprite*>>::get(m.sprites)}};
}

}  // namespace engine
