/*
 * Converts a prize between its scene-data object and the struct, handing each value to the field
 * traits of its own type.
 */
#include "game/rewards/reward.h"

namespace engine {

void FieldTraits<game::Reward>::set(game::Reward& m, const nlohmann::json& j, FieldResolver& r) {
  if (!j.is_object()) detail::throwFieldType("a prize {\"unit\", \"reward\", \"sprite\"}", j);
  // Filled apart from m, so an exception on a bad value leaves m as it was, and omitted keys take
  // the struct's defaults.
  game::Reward out;
  for (const auto& [key, value] : j.items()) {
    if (key == "unit") FieldTraits<std::string>::set(out.unit, value, r);
    else if (key == "reward") FieldTraits<int>::set(out.reward, value, r);
    else if (key == "sprite") FieldTraits<const Sprite*>::set(out.sprite, value, r);
    else if (!key.starts_with("_")) throw FieldError("a prize has no field '" + key + "' (unit, reward, sprite)");
  }
  m = std::move(out);
}

nlohmann::json FieldTraits<game::Reward>::get(const game::Reward& m) {
  return {{"unit", m.unit}, {"reward", m.reward}, {"sprite", FieldTraits<const Sprite*>::get(m.sprite)}};
}

}  // namespace engine
