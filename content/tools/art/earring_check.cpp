// Checks that earrings stay visible with every hairstyle: the earrings layer is drawn
// under the hair, so each hairstyle must leave the ears and the space under the lobes
// open enough. For every hairstyle and every earring it measures, per ear, how much
// of the earring the hair lets through (1 - hair opacity, averaged over the earring's
// opaque pixels) and fails below the minimum.
//   earring_check SPRITE_DIR
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "layout.h"

namespace {

constexpr double kMinShown = 0.5;  // at least half of each earring comes through
constexpr int kEarrings = 14, kHairstyles = 16;

struct Alpha {
  int w = 0, h = 0;
  std::vector<std::uint8_t> a;
  std::uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : a[static_cast<std::size_t>(y * w + x)]; }
};

bool load_alpha(const std::string& file, Alpha& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(s);
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    out.a.resize(static_cast<std::size_t>(out.w * out.h));
    const bool has_alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < out.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < out.w; ++x) out.a[static_cast<std::size_t>(y * out.w + x)] = has_alpha ? static_cast<std::uint8_t>(row[x] >> 24) : 255;
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

// Share of the earring that shows through the hair, for the ear on one side of the
// frame's centre line (left = the viewer's left).
double shown(const Alpha& earring, const art::Box& eb, const Alpha& hair, const art::Box& hb, bool left) {
  double through = 0;
  int pixels = 0;
  for (int y = 0; y < earring.h; ++y)
    for (int x = 0; x < earring.w; ++x) {
      const int fx = eb.x + x, fy = eb.y + y;  // frame coordinates
      if ((fx < 300) != left || earring.at(x, y) < 128) continue;
      through += 1.0 - hair.at(fx - hb.x, fy - hb.y) / 255.0;
      ++pixels;
    }
  return pixels ? through / pixels : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: earring_check SPRITE_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const art::Box& eb = art::box_of(art::Layer::Earring);
  const art::Box& hb = art::box_of(art::Layer::Hair);
  std::vector<std::string> hairs = {"char/hair_default"};
  for (int n = 1; n <= kHairstyles; ++n) hairs.push_back("hair/" + std::to_string(n));
  int failures = 0;
  double worst = 1;
  for (const std::string& hair_name : hairs) {
    Alpha hair;
    if (!load_alpha(dir + "/" + hair_name + ".png", hair)) {
      std::fprintf(stderr, "FAIL cannot read %s\n", hair_name.c_str());
      ++failures;
      continue;
    }
    for (int n = 1; n <= kEarrings; ++n) {
      Alpha earring;
      const std::string earring_name = "earring/" + std::to_string(n);
      if (!load_alpha(dir + "/" + earring_name + ".png", earring)) {
        std::fprintf(stderr, "FAIL cannot read %s\n", earring_name.c_str());
        ++failures;
        continue;
      }
      for (bool left : {true, false}) {
        const double share = shown(earring, eb, hair, hb, left);
        worst = std::min(worst, share);
        if (share < kMinShown) {
          std::fprintf(stderr, "FAIL %s under %s: %.0f%% of the %s earring shows\n", earring_name.c_str(),
                       hair_name.c_str(), share * 100, left ? "viewer's left" : "viewer's right");
          ++failures;
        }
      }
    }
  }
  std::printf("earring_check: %zu hairstyles x %d earrings, least shown %.0f%%, %d problems\n", hairs.size(), kEarrings,
              worst * 100, failures);
  return failures == 0 ? 0 : 1;
}
