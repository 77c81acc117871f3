/*
 * Maps the spelling of an ease to its enum value by normalising the name and searching a fixed
 * table.
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <string>

namespace engine {

std::optional<Ease> easeFromName(std::string_view name) {
  struct Entry {
    const char* name;
    Ease ease;
  };
  // Keys must be lower case and without the "ease" prefix, because the name is brought to that
  // form before comparing.
  static constexpr Entry kNames[] = {
      {"linear", Ease::Linear},
      {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},         {"inoutquad", Ease::InOutQuad},
      {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},       {"inoutcubic", Ease::InOutCubic},
      {"insine", Ease::InSine},         {"outsine", Ease::OutSine},         {"inoutsine", Ease::InOutSine},
      {"inback", Ease::InBack},         {"outback", Ease::OutBack},         {"inoutback", Ease::InOutBack},
      {"inbounce", Ease::InBounce},     {"outbounce", Ease::OutBounce},     {"inoutbounce", Ease::InOutBounce},
      {"inelastic", Ease::InElastic},   {"outelastic", Ease::OutElastic},   {"inoutelastic", Ease::InOutElastic},
      {"inexpo", Ease::InExpo},         {"outexpo", Ease::OutExpo},         {"inoutexpo", Ease::InOutExpo},
  };
  std::string key;
  key.reserve(name.size());
  // The unsigned char cast is needed: tolower is undefined for negative char values.
  for (char ch : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // "easeOutBack" becomes "outback". A bare "ease" is left as it is, matches no entry and gives
  // nullopt.
  if (key.size() > 4 && key.starts_with("ease")) key.erase(0, 4);
  for (const Entry& e : kNames)
    if (key == e.name) return e.ease;
  return std::nullopt;
}

}  // namespace engine
