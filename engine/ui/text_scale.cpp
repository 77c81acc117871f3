#include "engine/ui/text_scale.h"

#include <algorithm>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

float& scaleFactor() {
  thread_local float factor = 1;  // per thread: one runtime a thread
  return factor;
}

// Generous widths of an average character and a line of the game's sans-serif face,
// in ems, so an estimate errs towards a smaller text rather than one that spills.
constexpr float kCharWidth = 0.62f, kBoldCharWidth = 0.68f, kLineHeight = 1.2f;

// Characters of the longest line (UTF-8 continuation bytes not counted) and lines.
void measure(std::string_view text, int& longest, int& lines) {
  longest = 0;
  lines = 1;
  int current = 0;
  for (const char c : text) {
    if (c == '\n') {
      longest = std::max(longest, current);
      current = 0;
      ++lines;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++current;
    }
  }
  longest = std::max(longest, current);
}

}  // namespace

float textScale() { return scaleFactor(); }

void setTextScale(Runtime& rt, float scale) {
  scale = std::clamp(scale, 1.0f, 2.0f);
  if (scale == scaleFactor()) return;
  scaleFactor() = scale;
  // Texts of scenes loaded later are drawn with the new factor from the start.
  if (Scene* scene = rt.activeScene())
    forEachInTree(scene->root(), [](SceneObject& o) {
      for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* text = dynamic_cast<Text*>(o.component(i))) text->noteDrawnChange();
    });
}

float drawnFontSize(const Text& text, Vec2 box) {
  const float designed = text.fontSize();
  if (scaleFactor() == 1 || !(designed > 0)) return designed;
  int longest = 0, lines = 1;
  measure(text.text(), longest, lines);
  float size = designed * scaleFactor();
  if (longest > 0 && box.x > 0) size = std::min(size, box.x / (static_cast<float>(longest) * (text.bold() ? kBoldCharWidth : kCharWidth)));
  if (box.y > 0) size = std::min(size, box.y / (static_cast<float>(lines) * kLineHeight));
  return std::max(size, designed);
}

}  // namespace engine
