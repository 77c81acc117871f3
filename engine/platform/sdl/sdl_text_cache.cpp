/*
 * Turns a string, pixel size and weight into a texture by looking it up under a text key and
 * rendering it only on a miss. Lines and fonts each sit in a list ordered by last use; lines also
 * have a hash index of list iterators, so list and index must change together. A line miss goes
 * through the font list, which opens the font file on demand. The textures belong to the cache, so
 * the renderer must still exist when the cache is cleared or destroyed.
 */
#include "engine/platform/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/log.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t lineCap, std::filesystem::path fontDir)
    : renderer_(renderer), lineCap_(lineCap == 0 ? 1 : lineCap), fontDir_(std::move(fontDir)) {
  ttfReady_ = TTF_Init() == 0;  // counted: every successful init is matched by TTF_Quit
  if (!ttfReady_) log().error(std::string("text cannot be drawn: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
  // Fonts have to be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
  clear();
  if (ttfReady_) TTF_Quit();
}

// The cache can be used again afterwards, but any TextLine handed out earlier now holds a dangling
// texture pointer.
void SdlTextCache::clear() {
  for (auto& e : lines_) {
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  }
  lines_.clear();
  lineIndex_.clear();
  for (auto& f : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
}

TTF_Font* SdlTextCache::font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  // Size and weight share one int: 16 regular gives 32, 16 bold gives 33.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->key != key) continue;
    fonts_.splice(fonts_.begin(), fonts_, it);
    return it->font;
  }
  const auto file = fontDir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    if (!reportedFailure_[bold ? 1 : 0]) log().error("cannot open font " + file.string() + ": " + TTF_GetError());
    reportedFailure_[bold ? 1 : 0] = true;
    return nullptr;
  }
  // Room is made only after the new font has opened, so a failed open evicts nothing.
  if (fonts_.size() >= kFontCap) {
    TTF_CloseFont(fonts_.back().font);
    fonts_.pop_back();
  }
  fonts_.push_front({key, f});
  return f;
}

bool SdlTextCache::metrics(int pixelSize, bool bold, FontMetrics& out) {
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return false;
  out.ascent = TTF_FontAscent(f);
  out.descent = -TTF_FontDescent(f);
  out.lineSkip = TTF_FontLineSkip(f);
  return true;
}

// The weight letter ends the size, so text that starts with digits cannot be mistaken for it: "7"
// at 16 bold gives "16b|7".
void SdlTextCache::makeKey(std::string& key, std::string_view utf8, int pixelSize, bool bold) {
  key.assign(std::to_string(pixelSize));
  key.push_back(bold ? 'b' : 'r');
  key.push_back('|');
  key.append(utf8);
}

// Leaves the order of use alone, and is also true for a line whose rendering failed.
bool SdlTextCache::cached(std::string_view utf8, int pixelSize, bool bold) const {
  std::string key;
  makeKey(key, utf8, pixelSize, bold);
  return lineIndex_.count(key) > 0;
}

TextLine SdlTextCache::line(std::string_view utf8, int pixelSize, bool bold) {
  if (utf8.empty() || pixelSize <= 0) return {};
  makeKey(keyScratch_, utf8, pixelSize, bold);
  if (auto found = lineIndex_.find(keyScratch_); found != lineIndex_.end()) {
    lines_.splice(lines_.begin(), lines_, found->second);
    return found->second->line;
  }
  TextLine made;
  if (TTF_Font* f = font(pixelSize, bold)) {
    const std::string text(utf8);  // SDL_ttf wants a terminated string
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, s);
      made.width = s->w;
      made.height = s->h;
      SDL_FreeSurface(s);
      if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      }
    }
  }
  if (lines_.size() >= lineCap_) {
    LineEntry& oldest = lines_.back();
    if (oldest.line.texture) SDL_DestroyTexture(oldest.line.texture);
    // The index entry goes first, while the node that owns the key still exists.
    lineIndex_.erase(oldest.key);
    lines_.pop_back();
  }
  // Failures are stored too, so a line without a texture is not retried until it is evicted or
  // cleared.
  lines_.push_front({keyScratch_, made});
  lineIndex_.emplace(keyScratch_, lines_.begin());
  return made;
}

}  // namespace engine
