#pragma once
// Lines of text rendered by SDL2_ttf into textures, cached. Glyphs are rendered
// white and coloured by vertex colour when drawn, so a text whose colour is
// tweened reuses one texture instead of filling the cache with one per shade.
// Fonts are opened per pixel size (DejaVu Sans, regular and bold); both caches
// drop their least recently used entry when full.
#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextLine {
  SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (empty line or a font problem)
  int width = 0, height = 0;       // pixels
};

struct FontMetrics {
  int ascent = 0, descent = 0, lineSkip = 0;  // pixels, descent positive below the baseline
};

class SdlTextCache {
 public:
  static constexpr std::size_t kDefaultLineCap = 256;
  static constexpr std::size_t kFontCap = 12;

  explicit SdlTextCache(SDL_Renderer* renderer, std::size_t lineCap = kDefaultLineCap,
                        std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu");
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // `utf8` must already be valid UTF-8 without newlines. The texture stays valid
  // until `lineCap` other lines have been asked for.
  TextLine line(std::string_view utf8, int pixelSize, bool bold);
  // False when the font cannot be opened (logged once per file).
  bool metrics(int pixelSize, bool bold, FontMetrics& out);

  bool cached(std::string_view utf8, int pixelSize, bool bold) const;
  std::size_t lineCount() const { return lines_.size(); }
  std::size_t fontCount() const { return fonts_.size(); }
  void clear();

 private:
  struct LineEntry {
    std::string key;
    TextLine line;
  };
  struct FontEntry {
    int key;
    TTF_Font* font;
  };
  TTF_Font* font(int pixelSize, bool bold);
  static void makeKey(std::string& key, std::string_view utf8, int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::size_t lineCap_;
  std::filesystem::path fontDir_;
  bool ttfReady_ = false;
  bool reportedFailure_[2] = {false, false};
  std::list<LineEntry> lines_;  // most recently used first
  std::unordered_map<std::string, std::list<LineEntry>::iterator> lineIndex_;
  std::list<FontEntry> fonts_;  // most recently used first
  std::string keyScratch_;
};

}  // namespace engine
