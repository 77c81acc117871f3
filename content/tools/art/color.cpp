/*
 * Colour arithmetic, a seeded random stream and fixed palettes. The palette lookups wrap an index
 * into a table of packed values and unpack it with hex, so equal indices give equal colours. Item
 * variety comes from item_rng, which hashes a tag and number into a seed; its stream then advances
 * with each draw, so the order of draws is part of an item's look.
 */
#include "color.h"

#include <array>
#include <cmath>

namespace art {

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b, and values outside that range
// extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb hsv(double h, double s, double v) {
  // The second fmod brings negative hues into range: -30 becomes 330, then 5.5, which lands in
  // sector 5.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double m = v - c;
  Rgb out;
  switch (static_cast<int>(h)) {
    case 0: out = {c, x, 0}; break;
    case 1: out = {x, c, 0}; break;
    case 2: out = {0, c, x}; break;
    case 3: out = {0, x, c}; break;
    case 4: out = {x, 0, c}; break;
    default: out = {c, 0, x}; break;
  }
  return {out.r + m, out.g + m, out.b + m};
}

std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// stays below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

// For n <= 0 the stream does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

Rng item_rng(std::string_view tag, int n) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : tag) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return Rng(h ^ (static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull));
}

namespace {
// Ordered so that stepping by one jumps across the colour wheel.
constexpr std::array<std::uint32_t, kFashionColors> kFashion = {
    0xFF5FA2, 0x3FB8AF, 0xFFC145, 0x8E6CFF, 0xFF6B5E, 0x4AA8FF, 0xF7A8D8, 0x2E3A87,
    0xC8E66B, 0xD6336C, 0x7FDBDA, 0xFF9F43, 0xB388EB, 0xE84A5F, 0x5CC9F5, 0xFFE066,
    0x1B998B, 0xF25F9A, 0x9BC1FF, 0xE0B0FF, 0xA4243B, 0x6BCB77, 0xFFB3C6, 0x222831};
constexpr std::array<std::uint32_t, 3> kMetal = {0xF2C14E, 0xD7DCE2, 0xE8A798};
constexpr std::array<std::uint32_t, 8> kGems = {0xE63971, 0x3A86FF, 0x2EC4B6, 0x9D4EDD,
                                                0xFF006E, 0x06D6A0, 0xFFBE0B, 0xFB5607};
constexpr std::array<std::uint32_t, 12> kHair = {0x2B1B17, 0x5A3825, 0x8B4A2B, 0xB5562F,
                                                 0xE3B65E, 0xF1E0B0, 0xF48FB1, 0xB39DDB,
                                                 0x4FA3E0, 0xD64545, 0x1A1A2E, 0xC98F5A};
constexpr std::array<std::uint32_t, 6> kSkin = {0xFBE3D3, 0xF2CBAE, 0xDDA57F,
                                                0xBA7F57, 0x8D5A3B, 0x5E3A26};
}  // namespace

// Adding the size before the second modulo makes negative indices wrap too: -1 gives entry 23.
Rgb fashion_color(int i) { return hex(kFashion[static_cast<std::size_t>(((i % kFashionColors) + kFashionColors) % kFashionColors)]); }
Rgb metal_color(int i) { return hex(kMetal[static_cast<std::size_t>(i % 3)]); }
Rgb gem_color(int i) { return hex(kGems[static_cast<std::size_t>(i % 8)]); }
Rgb hair_color(int i) { return hex(kHair[static_cast<std::size_t>(i % 12)]); }
// Tones count from 1, so n must be at least 1; 7 wraps back to the first.
Rgb skin_tone(int n) { return hex(kSkin[static_cast<std::size_t>((n - 1) % 6)]); }

}  // namespace art
