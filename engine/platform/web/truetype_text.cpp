/*
 * Turns a line of UTF-8 text into a white picture whose alpha is the glyph coverage, and keeps
 * those pictures in a cache. A request forms a key from weight, clamped size and text; on a miss
 * the font is loaded if need be, the glyphs are laid out along a pen and their bitmaps are added
 * into one buffer. The recency list owns the pictures and the map holds iterators into it, so both
 * must change together. Nothing is evicted during a request: the cache may exceed its cap until
 * trim() runs.
 */
#include "engine/platform/web/truetype_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include "stb/stb_truetype.h"
#pragma clang diagnostic pop

namespace engine {
namespace {

// The next code point of valid UTF-8, advancing `i`.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[k])); };
  const std::uint32_t b0 = b(i);
  // The lead byte gives the length: for C3 A9, 0xC3 is below 0xE0, so two bytes, and (0x03 << 6) |
  // 0x29 gives 0xE9. The cut on the next line keeps a sequence broken off at the end from reading
  // past the view.
  std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  len = std::min(len, s.size() - i);
  std::uint32_t cp = len == 1 ? b0 : len == 2 ? b0 & 0x1F : len == 3 ? b0 & 0x0F : b0 & 0x07;
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
  i += len;
  return cp;
}

}  // namespace

struct TrueTypeText::Font {
  std::vector<unsigned char> data;
  // Keeps a raw pointer into `data`, so the bytes must stay unchanged for as long as this is used.
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

TrueTypeText::TrueTypeText(std::filesystem::path fontDir, std::size_t lineCap)
    : fontDir_(std::move(fontDir)), lineCap_(std::max<std::size_t>(1, lineCap)) {}

TrueTypeText::~TrueTypeText() = default;

TrueTypeText::Font* TrueTypeText::font(bool bold) {
  const int k = bold ? 1 : 0;
  // A failed load leaves the slot null but marked as tried, so later calls return nullptr without
  // reading the file or logging again.
  if (fonts_[k] || tried_[k]) return fonts_[k].get();
  tried_[k] = true;
  const std::filesystem::path file = fontDir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::ifstream in(file, std::ios::binary);
  auto f = std::make_unique<Font>();
  f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that did not open gives no bytes, and this is tested first because the stb calls read
  // from the buffer straight away.
  if (f->data.empty() || !stbtt_InitFont(&f->info, f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0))) {
    log().error("text: cannot read the font " + file.string() + ": text in " + (bold ? "bold" : "regular") +
                " is not drawn");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
  fonts_[k] = std::move(f);
  return fonts_[k].get();
}

bool TrueTypeText::metrics(int pixelSize, bool bold, LineMetrics& out) {
  Font* f = font(bold);
  if (!f) return false;
  const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
  out.ascent = static_cast<int>(std::ceil(static_cast<float>(f->ascent) * scale));
  // The font's descent is negative below the baseline, hence the sign change; rounding up keeps a
  // partly covered row inside the line.
  out.descent = static_cast<int>(std::ceil(static_cast<float>(-f->descent) * scale));
  out.lineSkip = static_cast<int>(std::lround(static_cast<float>(f->ascent - f->descent + f->lineGap) * scale));
  return true;
}

Image TrueTypeText::rasterise(Font& f, std::string_view utf8, int pixelSize) {
  const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
  LineMetrics m;
  // The weight is recovered by comparing addresses with the bold slot; `f` is already loaded, so
  // this reads no file.
  metrics(pixelSize, &f == fonts_[1].get(), m);
  // Pen positions first, for the width.
  std::vector<std::pair<int, float>> glyphs;  // glyph index, pen x
  float pen = 0;
  int previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const int glyph = stbtt_FindGlyphIndex(&f.info, static_cast<int>(nextCodePoint(utf8, i)));
    // Zero means no previous glyph. It is also the index stb returns for a character the font
    // lacks, so no kerning follows one of those.
    if (previous) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, previous, glyph)) * scale;
    glyphs.emplace_back(glyph, pen);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    previous = glyph;
  }
  // The spare column leaves room for the fractional pen shift, and the minimum of 1 avoids an
  // empty picture.
  const int width = std::max(1, static_cast<int>(std::ceil(pen)) + 1);
  const int height = std::max(1, m.ascent + m.descent);
  std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<unsigned char> glyphBitmap;
  for (const auto& [glyph, x] : glyphs) {
    // The pen's fraction goes into the glyph's rendering and its whole part into the column: at x
    // = 12.25 the glyph is drawn shifted by 0.25 and placed from column 12 + x0.
    const float shift = x - std::floor(x);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&f.info, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A space has an empty box; its advance is already in the pen positions.
    if (gw <= 0 || gh <= 0) continue;
    glyphBitmap.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
    stbtt_MakeGlyphBitmapSubpixel(&f.info, glyphBitmap.data(), gw, gh, gw, scale, scale, shift, 0, glyph);
    // y0 counts from the baseline and is negative above it: with an ascent of 15 and y0 = -11 the
    // glyph starts at row 4.
    const int left = static_cast<int>(std::floor(x)) + x0, top = m.ascent + y0;
    for (int gy = 0; gy < gh; ++gy) {
      const int y = top + gy;
      if (y < 0 || y >= height) continue;
      for (int gx = 0; gx < gw; ++gx) {
        const int px = left + gx;
        if (px < 0 || px >= width) continue;
        unsigned char& c = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
        // Neighbouring glyphs can share pixels, so coverage adds up and stops at 255: 200 + 100
        // would otherwise wrap to 44.
        c = static_cast<unsigned char>(std::min(255, c + glyphBitmap[static_cast<std::size_t>(gy * gw + gx)]));
      }
    }
  }
  Image image(width, height);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    image.pixels[i * 4] = image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 255;
    image.pixels[i * 4 + 3] = coverage[i];
  }
  return image;
}

const Image* TrueTypeText::line(std::string_view utf8, int pixelSize, bool bold) {
  if (utf8.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // Bold "Hi" at 24 gives "b24:Hi". The colon ends the digits, so size 2 with "4a" and size 24
  // with "a" get different keys.
  key_.assign(bold ? "b" : "r").append(std::to_string(pixelSize)).append(":").append(utf8);
  if (auto it = index_.find(key_); it != index_.end()) {
    // Splicing moves the list node itself, so the iterator in the map and image pointers handed
    // out earlier stay valid.
    lines_.splice(lines_.begin(), lines_, it->second);
    return lines_.front().image.get();
  }
  Font* f = font(bold);
  if (!f) return nullptr;
  lines_.push_front({key_, std::make_unique<Image>(rasterise(*f, utf8, pixelSize))});
  index_.emplace(key_, lines_.begin());
  return lines_.front().image.get();
}

void TrueTypeText::trim() {
  while (lines_.size() > lineCap_) {
    // The callback comes first, while the image still exists, and the map entry goes before the
    // list entry that holds its key.
    if (onDrop_) onDrop_(lines_.back().image.get());
    index_.erase(lines_.back().key);
    lines_.pop_back();
  }
}

}  // namespace engine
