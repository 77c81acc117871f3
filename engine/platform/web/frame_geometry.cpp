/*
 * Flattens a draw list into shared vertex and index arrays, cut into batches that follow the draw
 * order. build() empties them and sets the fit to the output first, because addSprite and addText
 * place everything through toPixels_. Both pick a batch with use() before adding indices, then
 * bring its count up to date. A text batch keeps the pointer that text_ returned, not a copy of
 * the picture.
 */
#include "engine/platform/web/frame_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fill_shape.h"
#include "engine/render/text_utf8.h"

namespace engine {
namespace {

// Turns away transforms that are not finite or that flatten their shape to almost nothing, such as
// a scale of zero.
bool usable(const Affine2& m) {
  const float det = m.determinant();
  return std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(det) > 1e-9f;
}

}  // namespace

void FrameGeometry::build(const DrawList& list, int width, int height) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  fit_ = CanvasFit::forOutput(width, height);
  toPixels_ = fit_.sceneToPixels();
  canvas_[0] = static_cast<int>(std::round(fit_.left));
  canvas_[1] = static_cast<int>(std::round(fit_.top));
  // The far edge is rounded itself, not the size: left 10.4 and width 100.3 end at 111, where
  // rounding each first would give 110.
  canvas_[2] = static_cast<int>(std::round(fit_.left + fit_.width));
  canvas_[3] = static_cast<int>(std::round(fit_.top + fit_.height));
  list.forEach([&](const auto& cmd, auto... text) {
    // A text command arrives with its string and a sprite alone, so the argument count tells them
    // apart at compile time.
    if constexpr (sizeof...(text) == 0) addSprite(cmd);
    else addText(cmd, text...);
  });
}

// Only the last batch can be extended: joining an earlier one would change what is drawn over
// what.
void FrameGeometry::use(const void* texture, const Image* line) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().line != line)
    batches_.push_back({texture, line, static_cast<std::uint32_t>(indices_.size()), 0});
}

void FrameGeometry::addSprite(const SpriteCmd& s) {
  if (s.color.a == 0) return;
  const Affine2 m = toPixels_ * s.transform;
  if (!usable(m)) return;
  const FillPolygon poly = fillPolygon(s);
  if (poly.count < 3) return;
  use(s.texture, nullptr);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < poly.count; ++i) {
    const Vec2 local = poly.points[static_cast<std::size_t>(i)];
    const Vec2 at = m.apply(local), uv = textureCoord(s, local);
    vertices_.push_back({at.x, at.y, uv.x, uv.y, s.color});
  }
  // A fan around the first point: 5 points give (0,1,2), (0,2,3), (0,3,4), each offset by `base`
  // because the vertex array is shared.
  for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(poly.count); ++i)
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  batches_.back().indexCount = static_cast<std::uint32_t>(indices_.size()) - batches_.back().firstIndex;
}

void FrameGeometry::addQuad(const Image* line, const Vec2 (&corners)[4], Rgba8 color) {
  use(nullptr, line);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // Same order as the corners: top left, top right, bottom right, bottom left.
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, kUv[i][0], kUv[i][1], color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().indexCount = static_cast<std::uint32_t>(indices_.size()) - batches_.back().firstIndex;
}

// Lines are rasterised at the size they appear in the output, so text stays sharp.
void FrameGeometry::addText(const TextCmd& t, std::string_view utf8) {
  if (t.color.a == 0 || utf8.empty() || !(t.fontSize > 0)) return;
  const Affine2 m = toPixels_ * t.transform;
  if (!usable(m)) return;
  // One font size has to serve both axes, so this is the geometric mean of the scales: 2 by 8
  // gives 4.
  const float screenScale = std::sqrt(std::fabs(m.determinant()));
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(t.fontSize * screenScale)), 1, TrueTypeText::kMaxPixelSize);
  LineMetrics fm;
  if (!text_.metrics(pixelSize, t.bold, fm)) return;
  // Makes up for the rounding and clamping of pixelSize: size 10 at scale 1.26 uses a 13 pixel
  // font, and 10/13 brings it back to its scene size.
  const float unit = t.fontSize / static_cast<float>(pixelSize);  // local units per font pixel
  const auto lines = static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
  const float blockHeight = static_cast<float>(fm.ascent + fm.descent + (lines - 1) * fm.lineSkip) * unit;
  float top = blockHeight / 2;  // y up: the top edge of the current line
  const float halfWidth = t.width / 2;
  const bool axisAligned = m.b == 0 && m.c == 0;
  while (true) {
    const std::size_t end = utf8.find('\n');
    line_.clear();
    appendSanitizedUtf8(line_, utf8.substr(0, end));
    // Without a picture no quad is added, but `top` still moves down below, so a blank line keeps
    // its height.
    if (const Image* image = text_.line(line_, pixelSize, t.bold)) {
      const float w = static_cast<float>(image->width) * unit, h = static_cast<float>(image->height) * unit;
      float left = -w / 2;
      if (t.align == TextAlign::Left) left = -halfWidth;
      else if (t.align == TextAlign::Right) left = halfWidth - w;
      Vec2 corners[4] = {m.apply({left, top}), m.apply({left + w, top}), m.apply({left + w, top - h}),
                         m.apply({left, top - h})};
      if (axisAligned) {  // whole-pixel placement keeps glyphs crisp: texels land on pixels
        const float dx = std::round(corners[0].x) - corners[0].x, dy = std::round(corners[0].y) - corners[0].y;
        // All corners move by the same amount, so the quad keeps its size.
        for (Vec2& c : corners) c = {c.x + dx, c.y + dy};
      }
      addQuad(image, corners, t.color);
    }
    if (end == std::string_view::npos) break;
    utf8.remove_prefix(end + 1);
    top -= static_cast<float>(fm.lineSkip) * unit;
  }
}

}  // namespace engine
