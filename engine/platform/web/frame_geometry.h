#pragma once
// A draw list as textured triangles in output pixels, for the browser build's two
// drawers: WebGL and the CPU rasteriser of screen pictures. Sprites are their fill
// polygons; text lines are quads of TrueTypeText pictures laid out as the desktop
// lays them out (block centred on the font's ascent and descent, lines a line
// skip apart, placed on whole pixels when the transform has no rotation).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/web/truetype_text.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/draw_list.h"

namespace engine {

struct GeometryVertex {
  float x, y;  // output pixels, y down
  float u, v;  // 0..1, v down from the top row
  Rgba8 color;
};

// Consecutive triangles on one picture: a sprite's texture handle (its pixels
// from the TextureSource, asked only by a drawer that has no copy yet), a text
// line's own picture, or none (the vertex colour alone). A drawer skips a
// batch whose pixels are missing, as the desktop draws no such sprite.
struct GeometryBatch {
  const void* texture = nullptr;
  const Image* line = nullptr;
  std::uint32_t firstIndex = 0, indexCount = 0;
  bool untextured() const { return !texture && !line; }
};

class FrameGeometry {
 public:
  explicit FrameGeometry(TrueTypeText& text) : text_(text) {}

  // Replaces the geometry with `list` drawn into a width x height output.
  void build(const DrawList& list, int width, int height);

  const CanvasFit& fit() const { return fit_; }
  // The canvas rect in whole pixels {x0, y0, x1, y1}: bars outside it, clipped inside.
  const int* canvasRect() const { return canvas_; }
  const std::vector<GeometryVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<GeometryBatch>& batches() const { return batches_; }

 private:
  void addSprite(const SpriteCmd& s);
  void addText(const TextCmd& t, std::string_view utf8);
  void addQuad(const Image* line, const Vec2 (&corners)[4], Rgba8 color);
  void use(const void* texture, const Image* line);

  TrueTypeText& text_;
  CanvasFit fit_;
  Affine2 toPixels_;
  int canvas_[4] = {0, 0, 0, 0};
  std::vector<GeometryVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<GeometryBatch> batches_;
  std::string line_;
};

}  // namespace engine
