#pragma once
// The names the game reads keys by, the same from every platform layer: "escape"
// (the back key), "space", "tab", "enter", "up", "down", "left", "right" and
// "a".."z"; with Ctrl held "ctrl+" (and "shift+") before the key ("ctrl+shift+z"),
// with Shift alone only "shift+tab" (elsewhere Shift changes nothing the game reads).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The full name of `base` (one of the names above, without modifiers) with the
// modifiers held.
std::string composeKeyName(std::string_view base, bool ctrl, bool shift);

// A browser key event by its `key` value ("Escape", "Tab", "ArrowUp", "z", "Z"
// with Shift): the name the desktop window gives the same key, or nullopt for a
// key the game does not read.
std::optional<std::string> browserKeyName(std::string_view key, bool ctrl, bool shift);

}  // namespace engine
