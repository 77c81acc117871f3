/*
 * Turns a built FrameGeometry into an Image by way of one float buffer. rasterizeFrame lays down
 * the bars and the clear colour, finds each batch's picture and passes its triangles in index
 * order to fillTriangle, which samples, tints and blends pixel by pixel. Colours stay
 * premultiplied from sampling to blending and are divided back only when the bytes are written.
 * The geometry must have been built for the same width and height, since its vertices are already
 * in output pixels.
 */
#include "engine/platform/web/cpu_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Rgbaf {
  float r, g, b, a;
};

Rgbaf sample(const Image& image, float u, float v) {
  // Texel centres lie at halves, hence the 0.5: in a picture 4 texels wide, u = 0.5 gives x = 1.5,
  // an even mix of texels 1 and 2.
  const float x = u * static_cast<float>(image.width) - 0.5f, y = v * static_cast<float>(image.height) - 0.5f;
  // A plain cast would round towards zero: u = 0 gives x = -0.5, which has to become texel -1
  // (clamped to 0 below) with weight 0.5, not texel 0 with a negative weight.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto texel = [&](int tx, int ty) {
    tx = std::clamp(tx, 0, image.width - 1), ty = std::clamp(ty, 0, image.height - 1);
    const Rgba8 c = image.at(tx, ty);
    // Premultiplied before filtering, as a GPU blending straight textures would not
    // do: it keeps clear texels' colour out of the edges.
    const float a = c.a / 255.0f;
    return Rgbaf{c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
  };
  const Rgbaf p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
  const auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
  const auto row = [&](const Rgbaf& a, const Rgbaf& b) {
    return Rgbaf{mix(a.r, b.r, fx), mix(a.g, b.g, fx), mix(a.b, b.b, fx), mix(a.a, b.a, fx)};
  };
  const Rgbaf top = row(p00, p10), bottom = row(p01, p11);
  return {mix(top.r, bottom.r, fy), mix(top.g, bottom.g, fy), mix(top.b, bottom.b, fy), mix(top.a, bottom.a, fy)};
}

// Twice the signed area of the triangle a, b, p: zero on the line through a and b, with opposite
// signs on its two sides.
float edge(const GeometryVertex& a, const GeometryVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixel centres inside the triangle, clipped to `clip`, blended over `rgba` (premultiplied floats).
void fillTriangle(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c, const Image* image,
                  const int* clip, int width, std::vector<float>& rgba) {
  const float area = edge(a, b, c.x, c.y);
  // Written as a negation so that a NaN area is turned away too, along with triangles too thin to
  // divide by.
  if (!(std::fabs(area) > 1e-6f)) return;
  // The box is half open: corners from 1.2 to 3.4 visit pixels 1, 2 and 3. Cutting it to `clip`
  // also keeps the index into `rgba` in range.
  const int x0 = std::max(clip[0], static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(clip[2], static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(clip[1], static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(clip[3], static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  // Dividing by the signed area makes the weights positive inside for either winding, so mirrored
  // sprites are filled too.
  const float inv = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float wa = edge(b, c, px, py) * inv, wb = edge(c, a, px, py) * inv, wc = edge(a, b, px, py) * inv;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const auto lerp = [&](auto field) { return a.*field * wa + b.*field * wb + c.*field * wc; };
      const auto colour = [&](std::uint8_t Rgba8::*channel) {
        return (static_cast<float>(a.color.*channel) * wa + static_cast<float>(b.color.*channel) * wb +
                static_cast<float>(c.color.*channel) * wc) / 255.0f;
      };
      Rgbaf s{1, 1, 1, 1};
      if (image) s = sample(*image, lerp(&GeometryVertex::u), lerp(&GeometryVertex::v));
      const float tint[4] = {colour(&Rgba8::r), colour(&Rgba8::g), colour(&Rgba8::b), colour(&Rgba8::a)};
      const float alpha = s.a * tint[3];
      if (alpha <= 0) continue;
      float* d = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      // The sample already carries its own alpha, so only the tint's alpha is still to be
      // multiplied in.
      const float src[4] = {s.r * tint[0] * tint[3], s.g * tint[1] * tint[3], s.b * tint[2] * tint[3], alpha};
      // Half-transparent white over opaque black gives 0.5 + 0 * 0.5 = 0.5 in colour and 0.5 + 1 *
      // 0.5 = 1 in alpha.
      for (int k = 0; k < 4; ++k) d[k] = src[k] + d[k] * (1 - alpha);
    }
  }
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image rasterizeFrame(const FrameGeometry& geometry, TextureSource& textures, Rgba8 clear, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Premultiplied RGBA: opaque black bars, the canvas in the clear colour (which may be see-through).
  std::vector<float> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
  for (std::size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 1;
  const int* canvas = geometry.canvasRect();
  // fillTriangle and the clearing loop index the buffer unchecked, so the canvas is cut to the
  // output here.
  const int clip[4] = {std::max(0, canvas[0]), std::max(0, canvas[1]), std::min(width, canvas[2]),
                       std::min(height, canvas[3])};
  const float clearAlpha = clear.a / 255.0f;
  for (int y = clip[1]; y < clip[3]; ++y)
    for (int x = clip[0]; x < clip[2]; ++x) {
      float* d = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      // Replaces the opaque black instead of blending over it; otherwise a see-through clear
      // colour would come out opaque.
      d[0] = clear.r / 255.0f * clearAlpha, d[1] = clear.g / 255.0f * clearAlpha, d[2] = clear.b / 255.0f * clearAlpha;
      d[3] = clearAlpha;
    }
  const auto& v = geometry.vertices();
  const auto& idx = geometry.indices();
  for (const GeometryBatch& batch : geometry.batches()) {
    const Image* image = batch.line ? batch.line : batch.texture ? textures.pixels(batch.texture) : nullptr;
    // A null image means plain vertex colour to fillTriangle, so a sprite with missing pixels
    // would become a solid shape. An empty picture would give sample() a clamp range ending at -1.
    if (!batch.untextured() && (!image || image->width <= 0 || image->height <= 0)) continue;
    const std::uint32_t end = batch.firstIndex + batch.indexCount;
    for (std::uint32_t i = batch.firstIndex; i + 3 <= end; i += 3)
      fillTriangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], image, clip, width, rgba);
  }
  Image out(width, height);
  for (std::size_t p = 0; p < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++p) {
    const float* c = &rgba[p * 4];
    const float a = std::clamp(c[3], 0.0f, 1.0f);
    // Back to straight alpha: 0.25 at alpha 0.5 becomes 0.5, written as 128. A fully clear pixel
    // has nothing to divide by and gets 0.
    for (std::size_t k = 0; k < 3; ++k) out.pixels[p * 4 + k] = toByte(a > 0 ? c[k] / a : 0);
    out.pixels[p * 4 + 3] = toByte(a);
  }
  return out;
}

}  // namespace engine
