#pragma once
// Colours, palettes and a small deterministic random source for item variety.
#include <cstdint>
#include <string_view>

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 255u) / 255.0, ((v >> 8) & 255u) / 255.0, (v & 255u) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
Rgb hsv(double h_degrees, double s, double v);

// splitmix64: tiny, fast and the same on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n);  // [0, n)
 private:
  std::uint64_t state_;
};

// Same tag and number always give the same stream.
Rng item_rng(std::string_view tag, int n);

// Curated bright fashion colours; consecutive indices are far apart in hue.
Rgb fashion_color(int i);
constexpr int kFashionColors = 24;
Rgb metal_color(int i);  // gold, silver, rose gold
Rgb gem_color(int i);
Rgb hair_color(int i);
Rgb skin_tone(int n);  // 1 (light) .. 6 (deep)

}  // namespace art
