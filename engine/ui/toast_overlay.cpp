#include "engine/ui/toast_overlay.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// About 0.55 em a character at 40 px.
constexpr float kCharWidth = 22.0f;
constexpr float kMaxWidth = 1000.0f;
constexpr float kLineHeight = 50.0f;

// Breaks `text` at spaces into lines of at most `perLine` characters (a longer word keeps its own line).
std::string wrapped(std::string_view text, std::size_t perLine, int& lines) {
  std::string out, line;
  lines = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > perLine) {
      out += (lines++ ? "\n" : "") + line;
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + std::string(word);
    at = end + 1;
  }
  if (!line.empty() || lines == 0) out += (lines++ ? "\n" : "") + line;
  return out;
}

}  // namespace

void addToast(DrawList& list, std::string_view text) {
  // Wide enough for the text, inside the canvas; longer texts take more lines.
  const float width = std::clamp(static_cast<float>(text.size()) * kCharWidth + 80.0f, 300.0f, kMaxWidth);
  int lines = 1;
  const std::string shown = wrapped(text, static_cast<std::size_t>((width - 40.0f) / kCharWidth), lines);
  const float height = 60.0f + kLineHeight * static_cast<float>(lines);
  // The band's lower edge stays where a one-line toast's is.
  const float y = -700.0f + (height - 110.0f) / 2;
  SpriteCmd band;
  band.transform = Affine2::translate(0, y);
  band.width = width;
  band.height = height;
  band.color = Rgba8{30, 20, 40, 215};
  list.addSprite(band);
  TextCmd label;
  label.transform = Affine2::translate(0, y);
  label.width = width - 40;
  label.height = height - 10;
  label.fontSize = 40;
  label.color = Rgba8{255, 255, 255, 255};
  list.addText(label, shown);
}

}  // namespace engine
