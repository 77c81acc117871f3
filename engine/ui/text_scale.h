#pragma once
// The player's text size: one factor over every Text's designed size (1 = as
// designed, 1.25, 1.5). A text is drawn larger only as far as its longest line and
// its lines still fit its box, so layouts made for the designed size keep fitting;
// it is never drawn smaller than designed.
#include "engine/core/math.h"

namespace engine {

class Runtime;
class Text;

float textScale();
// Sets the factor (clamped to 1..2) and redraws the active scene's texts with it.
void setTextScale(Runtime& rt, float scale);
// The size `text` is drawn at in a box of `box` canvas units.
float drawnFontSize(const Text& text, Vec2 box);

}  // namespace engine
