#include "engine/ui/toast_overlay.h"

#include <algorithm>

namespace engine {

void addToast(DrawList& list, std::string_view text) {
  // Wide enough for the text at 40 px (about 0.55 em a character), inside the canvas.
  const float width = std::clamp(static_cast<float>(text.size()) * 22.0f + 80.0f, 300.0f, 1000.0f);
  SpriteCmd band;
  band.transform = Affine2::translate(0, -700);
  band.width = width;
  band.height = 110;
  band.color = Rgba8{30, 20, 40, 215};
  list.addSprite(band);
  TextCmd label;
  label.transform = Affine2::translate(0, -700);
  label.width = width - 40;
  label.height = 100;
  label.fontSize = 40;
  label.color = Rgba8{255, 255, 255, 255};
  list.addText(label, text);
}

}  // namespace engine
