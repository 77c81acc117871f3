#include "engine/platform/key_names.h"

namespace engine {
namespace {

struct BrowserKey {
  std::string_view key, name;
};
// "GoBack" and "BrowserBack" are a phone's or a keyboard's back key.
constexpr BrowserKey kBrowserKeys[] = {
    {"Escape", "escape"}, {"Esc", "escape"},     {"GoBack", "escape"}, {"BrowserBack", "escape"},
    {" ", "space"},       {"Spacebar", "space"}, {"Tab", "tab"},       {"Enter", "enter"},
    {"ArrowUp", "up"},    {"ArrowDown", "down"}, {"ArrowLeft", "left"}, {"ArrowRight", "right"},
};

}  // namespace

std::string composeKeyName(std::string_view base, bool ctrl, bool shift) {
  if (ctrl) return std::string(shift ? "ctrl+shift+" : "ctrl+") + std::string(base);
  if (shift && base == "tab") return "shift+tab";
  return std::string(base);
}

std::optional<std::string> browserKeyName(std::string_view key, bool ctrl, bool shift) {
  for (const BrowserKey& k : kBrowserKeys)
    if (k.key == key) return composeKeyName(k.name, ctrl, shift);
  // A letter arrives as typed: upper case with Shift (or Caps Lock).
  if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
    const char lower = static_cast<char>(key[0] >= 'a' ? key[0] : key[0] - 'A' + 'a');
    return composeKeyName(std::string_view(&lower, 1), ctrl, shift);
  }
  return std::nullopt;
}

}  // namespace engine
