#pragma once
// Lines of text rasterised with stb_truetype in DejaVu Sans (regular and bold),
// for the browser build, which has no Cairo or SDL_ttf. Glyphs are white with
// coverage in alpha, so a line is tinted when drawn and a colour tween reuses
// one picture. Lines are cached, the least recently used dropped when full.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/image.h"

namespace engine {

struct LineMetrics {
  int ascent = 0, descent = 0, lineSkip = 0;  // pixels, descent positive below the baseline
};

class TrueTypeText {
 public:
  static constexpr std::size_t kDefaultLineCap = 256;
  static constexpr int kMaxPixelSize = 1024;

  explicit TrueTypeText(std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu",
                        std::size_t lineCap = kDefaultLineCap);
  ~TrueTypeText();
  TrueTypeText(const TrueTypeText&) = delete;
  TrueTypeText& operator=(const TrueTypeText&) = delete;

  // False when the font cannot be read (logged once per file).
  bool metrics(int pixelSize, bool bold, LineMetrics& out);
  // `utf8` must be valid UTF-8 without newlines. The image (RGBA, white, its
  // height ascent + descent, the baseline at ascent) stays valid until trim()
  // drops it; nullptr for an empty line or a missing font.
  const Image* line(std::string_view utf8, int pixelSize, bool bold);
  // Drops the least recently used lines beyond the cap: called between frames, so
  // no line of the frame being drawn goes.
  void trim();
  // Called with a line's image just before it is dropped (a GPU copy goes with it).
  void setOnDrop(std::function<void(const Image*)> onDrop) { onDrop_ = std::move(onDrop); }
  std::size_t lineCount() const { return lines_.size(); }

 private:
  struct Font;
  struct Entry {
    std::string key;
    std::unique_ptr<Image> image;
  };
  Font* font(bool bold);
  Image rasterise(Font& f, std::string_view utf8, int pixelSize);

  std::filesystem::path fontDir_;
  std::size_t lineCap_;
  std::unique_ptr<Font> fonts_[2];
  bool tried_[2] = {false, false};
  std::list<Entry> lines_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::function<void(const Image*)> onDrop_;
  std::string key_;
};

}  // namespace engine
