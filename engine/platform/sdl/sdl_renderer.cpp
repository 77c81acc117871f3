/*
 * Draws a DrawList through SDL_Renderer in command order, batching sprites on the way. draw starts
 * with drawBackground, which sets the toPixels_ matrix that drawSprite and drawText depend on.
 * drawSprite collects triangles until the texture changes, drawText flushes them before its own
 * quads, and draw flushes the rest. Textures are made by textureFor on first use or by adopt from
 * pixels prepared earlier; textures_ owns them either way.
 */
#include "engine/platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/cairo_text.h"
#include "engine/render/fill_shape.h"
#include "engine/render/png_file.h"
#include "engine/render/image_shrink.h"

namespace engine {
namespace {

constexpr int kMaxFontPixels = 1024;  // beyond this a line's texture would be huge for no visible gain

// Rejects transforms that are not finite or that flatten the shape to almost nothing: a scale of
// 0.00001 on both axes has determinant 1e-10 and is skipped.
bool usable(const Affine2& m) {
  const float det = m.determinant();
  return std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(det) > 1e-9f;
}

SDL_Color toSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }

SDL_Vertex vertex(Vec2 pixel, SDL_Color color, Vec2 uv) { return {{pixel.x, pixel.y}, color, {uv.x, uv.y}}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextureSource& textures)
    : renderer_(renderer), source_(textures), text_(renderer) {}

// The SDL_Renderer is not owned and must still exist here, because the textures belong to it.
SdlRenderer::~SdlRenderer() { forgetAll(); }

void SdlRenderer::forget(const void* texture) {
  auto it = textures_.find(texture);
  // Failed entries are removed as well, so the next draw asks the source for the pixels again.
  if (it == textures_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderer::forgetAll() {
  for (auto& [handle, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  textures_.clear();
}

int SdlRenderer::shrink() const {
  int w = 0, h = 0;
  // Asks for the output size directly instead of using fit_, which is only set once something has
  // been drawn.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return copyShrinkFor(static_cast<double>(CanvasFit::forOutput(w, h).scale));
}

SDL_Texture* SdlRenderer::upload(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return tex;
}

SDL_Texture* SdlRenderer::textureFor(const void* handle) {
  // A stored nullptr is returned too, so unreadable pixels are not requested again on every frame.
  if (auto it = textures_.find(handle); it != textures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (const Image* image = source_.pixels(handle)) {
    const int by = shrink();
    tex = by == 1 ? upload(*image) : upload(shrunkImage(*image, by));
  }
  textures_.emplace(handle, tex);
  // Called after the upload and only on success, because the callback may free the decoded pixels.
  if (tex && uploaded_) uploaded_(handle);
  return tex;
}

TexturePreparation SdlRenderer::texturePreparation() const {
  // The shrink is captured by value and the function touches nothing of this object, so it needs
  // no renderer when it runs; the upload waits for adopt.
  return [by = shrink()](const std::filesystem::path& file, float /*texelSize*/,
                         std::string& error) -> std::optional<PreparedTexture> {
    std::optional<Image> pixels = readPngFile(file, &error);
    if (!pixels) return std::nullopt;
    return PreparedTexture{{}, by == 1 ? std::move(*pixels) : shrunkImage(*pixels, by)};
  };
}

void SdlRenderer::adopt(const void* texture, PreparedTexture&& prepared) {
  // emplace does not replace an existing entry, so without this the old texture would stay in use
  // and the new one would leak.
  forget(texture);
  SDL_Texture* tex = upload(prepared.image);
  textures_.emplace(texture, tex);
  if (tex && uploaded_) uploaded_(texture);
}

void SdlRenderer::keepOnly(const std::function<bool(const void*)>& keep) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep(it->first)) {
      ++it;
    } else {
      if (it->second) SDL_DestroyTexture(it->second);
      it = textures_.erase(it);
    }
  }
}

void SdlRenderer::drawBackground(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  fit_ = CanvasFit::forOutput(w, h);
  toPixels_ = fit_.sceneToPixels();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Both edges are rounded and the size is their difference. With left 10.4 and width 100.4 the
  // edges are 10 and 111, so the width is 101; rounding the width alone would end the canvas at
  // 110.
  const int x0 = static_cast<int>(std::round(fit_.left)), y0 = static_cast<int>(std::round(fit_.top));
  const int x1 = static_cast<int>(std::round(fit_.left + fit_.width));
  const int y1 = static_cast<int>(std::round(fit_.top + fit_.height));
  const SDL_Rect canvas{x0, y0, x1 - x0, y1 - y0};
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  SDL_RenderSetClipRect(renderer_, &canvas);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured triangles blend by this mode
}

void SdlRenderer::draw(const DrawList& list) {
  drawBackground(list);
  for (const DrawCmd cmd : list.commands()) {
    if (cmd.kind == DrawKind::Sprite) {
      drawSprite(list.sprite(cmd));
    } else {
      const TextCmd& t = list.text(cmd);
      drawText(t, list.textOf(t));
    }
  }
  // The last batch has to go out while the canvas clip is still set.
  flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  // batchTexture_ stays as it is, so further sprites of that texture can go on filling the emptied
  // batch.
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::drawSprite(const SpriteCmd& s) {
  if (s.color.a == 0) return;
  // Applied right to left: the sprite's own transform into the scene, then the scene into pixels.
  const Affine2 m = toPixels_ * s.transform;
  if (!usable(m)) return;
  const FillPolygon poly = fillPolygon(s);
  if (poly.count < 3) return;
  SDL_Texture* tex = nullptr;
  if (s.texture) {
    tex = textureFor(s.texture);
    if (!tex) return;  // a sprite whose pixels are missing draws nothing, as in the software renderer
  }
  // One geometry call takes one texture, so a change ends the batch. Colours are stored per vertex
  // and may differ within it; nullptr stands for untextured fills.
  if (tex != batchTexture_) {
    flush();
    batchTexture_ = tex;
  }
  // Indices count from the start of the batch, so this polygon's are offset by the vertices
  // already there.
  const int base = static_cast<int>(vertices_.size());
  const SDL_Color color = toSdl(s.color);
  for (int i = 0; i < poly.count; ++i) {
    const Vec2 local = poly.points[static_cast<std::size_t>(i)];
    vertices_.push_back(vertex(m.apply(local), color, textureCoord(s, local)));
  }
  // Splits the polygon into a fan around its first point, which suits convex shapes: five points
  // give 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < poly.count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

// Lines are rendered at the size they appear on screen, so text stays sharp at
// any window size; the line quads carry the command's full transform.
void SdlRenderer::drawText(const TextCmd& t, std::string_view utf8) {
  // Written as a negated comparison so that a NaN font size is refused too.
  if (t.color.a == 0 || utf8.empty() || !(t.fontSize > 0)) return;
  const Affine2 m = toPixels_ * t.transform;
  if (!usable(m)) return;
  // The square root of the area scale is one average factor for both axes: 2 by 0.5 gives 1. Font
  // size 40 at factor 0.5 opens a 20-pixel font, and each font pixel is then 2 local units.
  const float screenScale = std::sqrt(std::fabs(m.determinant()));
  const int pixelSize = std::clamp(static_cast<int>(std::lround(t.fontSize * screenScale)), 1, kMaxFontPixels);
  FontMetrics fm;
  if (!text_.metrics(pixelSize, t.bold, fm)) return;
  // Sprites queued earlier must be drawn before the text, or they would end up on top of it.
  flush();
  batchTexture_ = nullptr;

  // Local units per font pixel: the font was opened at pixelSize for t.fontSize units.
  const float unit = t.fontSize / static_cast<float>(pixelSize);
  const auto lines = static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
  // The first line takes ascent plus descent, each further one a line skip: 30, 10 and 45 over
  // three lines make 130 font pixels, centred on the local origin.
  const float blockHeight = static_cast<float>(fm.ascent + fm.descent + (lines - 1) * fm.lineSkip) * unit;
  float top = blockHeight / 2;  // y up: the top edge of the current line
  const float halfWidth = t.width / 2;
  const bool axisAligned = m.b == 0 && m.c == 0;
  const SDL_Color color = toSdl(t.color);

  while (true) {
    const std::size_t end = utf8.find('\n');
    utf8Scratch_.clear();
    appendSanitizedUtf8(utf8Scratch_, utf8.substr(0, end));
    const TextLine line = text_.line(utf8Scratch_, pixelSize, t.bold);
    // An empty line may have no texture; it draws nothing, but top still moves down below.
    if (line.texture) {
      const float w = static_cast<float>(line.width) * unit, h = static_cast<float>(line.height) * unit;
      float left = -w / 2;
      // For a width of 400 and a line of 100, left alignment starts at -200, right at 100 and
      // centred at -50.
      if (t.align == TextAlign::Left) left = -halfWidth;
      else if (t.align == TextAlign::Right) left = halfWidth - w;
      Vec2 corners[4] = {m.apply({left, top}), m.apply({left + w, top}), m.apply({left + w, top - h}),
                         m.apply({left, top - h})};
      if (axisAligned) {
        // Whole-pixel placement keeps glyphs crisp: texels then land on pixels.
        const float dx = std::round(corners[0].x) - corners[0].x, dy = std::round(corners[0].y) - corners[0].y;
        // All corners move by the same offset, so the quad keeps its size; a first corner at 10.3
        // shifts everything by -0.3.
        for (Vec2& c : corners) c = {c.x + dx, c.y + dy};
      }
      const SDL_Vertex quad[4] = {vertex(corners[0], color, {0, 0}), vertex(corners[1], color, {1, 0}),
                                  vertex(corners[2], color, {1, 1}), vertex(corners[3], color, {0, 1})};
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer_, line.texture, quad, 4, kQuad, 6);
    }
    if (end == std::string_view::npos) break;
    // Skips the newline as well. Text ending in one leaves an empty last line, which matches the
    // line count above.
    utf8.remove_prefix(end + 1);
    top -= static_cast<float>(fm.lineSkip) * unit;
  }
}

}  // namespace engine
