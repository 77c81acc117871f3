#pragma once
// A toast drawn over the scene, as a phone shows one: a dark band near the bottom of
// the canvas with the message in white. Lines too long for the band are wrapped at
// blanks (a word longer than a line is broken), so no text runs off its edges.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

inline constexpr std::size_t kToastLineChars = 43;  // what a line of the band holds

void addToast(DrawList& list, std::string_view text);
// `text` with every line wrapped to at most `lineChars` characters (UTF-8 code points).
std::string wrapToastText(std::string_view text, std::size_t lineChars = kToastLineChars);

}  // namespace engine
