#pragma once
// A toast drawn over the scene, as a phone shows one: a dark band near the bottom of
// the canvas with the message in white.
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

void addToast(DrawList& list, std::string_view text);

}  // namespace engine
