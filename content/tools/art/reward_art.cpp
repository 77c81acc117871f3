// The daily prize calendar and the star bar: gift box and its glow, prize tiles and
// prize pictures, the star bar and its empty slots.
#include <cmath>
#include <functional>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace {

using Draw = std::function<void(cairo_t*)>;

// Hands the painter to make_sprite with a box of w by h at the origin. The painters use fixed
// coordinates and nothing here rescales them, so a size given in make_rewards must match the
// numbers inside its painter.
void sprite(SpriteSink& sink, const std::string& name, int w, int h, const Draw& draw) {
  make_sprite(sink, name, Box{0, 0, w, h}, draw);
}

// The dark disc sits 0.12 r below the face and shows as a crescent, which gives the coin its
// thickness. Line widths grow with r down to a floor: at r = 26 the outline is 2.08 wide, while at
// r = 9 the product 0.72 is raised to 1.5.
void coin(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y + r * 0.12, r, 0, 2 * kPi);
  set_color(cr, hex(0xC8901E));
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFC93C), std::max(1.5, r * 0.08));
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
  stroke_line(cr, hex(0xE0A020), std::max(1.2, r * 0.08));
  star_path(cr, x, y + r * 0.03, r * 0.42, r * 0.2, 5);
  set_color(cr, hex(0xFFF3B0));
  cairo_fill(cr);
}

// A heap of coins: `rows` rows from the bottom, each one coin narrower.
// A pile of `rows` rows of coins of radius r, centred in the 120 x 120 sprite so
// that no coin of it reaches an edge.
void coin_pile(cairo_t* cr, int rows, double r) {
  // Rows are 0.9 r apart, so they overlap. Three rows of r = 16 give a height of 32 + 28.8 = 60.8,
  // which puts the row centres at 74.4, 60 and 45.6.
  const double height = 2 * r + (rows - 1) * r * 0.9;
  const double bottomRow = 60 + height / 2 - r;
  for (int row = 0; row < rows; ++row) {
    const int coins = rows - row;
    const double y = bottomRow - row * r * 0.9;
    // Centres are 1.5 r apart and symmetric about x = 60: three coins of r = 16 land at 36, 60 and
    // 84. Going from the bottom row up lets higher coins cover lower ones.
    for (int i = 0; i < coins; ++i) coin(cr, 60 + (i - (coins - 1) / 2.0) * r * 1.5, y, r);
  }
}

void gift_box(cairo_t* cr) {
  const Rgb box = hex(0xFF5FA2), lid = hex(0xFF7DB5), ribbon = hex(0xFFD45C);
  rounded_rect(cr, 40, 108, 160, 116, 14);
  paint_solid(cr, box, 4);
  rounded_rect(cr, 28, 80, 184, 42, 12);
  paint_solid(cr, lid, 4);
  cairo_rectangle(cr, 106, 80, 28, 144);
  paint_solid(cr, ribbon, 3);
  // the bow: two loops and a knot
  for (const double side : {-1.0, 1.0}) {
    // A side of -1 mirrors the loop about x = 120. The state is restored before painting because a
    // Cairo path survives cairo_restore, so the loop keeps its mirrored shape while paint_solid
    // works in plain sprite coordinates.
    cairo_save(cr);
    cairo_translate(cr, 120, 74);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 20, -44, 66, -40, 52, -8);
    cairo_curve_to(cr, 44, 8, 18, 6, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    paint_solid(cr, ribbon, 3);
  }
  ellipse_path(cr, 120, 76, 14, 11);
  paint_solid(cr, darker(ribbon, 0.08), 3);
  // shine on the box
  rounded_rect(cr, 52, 120, 40, 12, 6);
  set_color(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
  sparkle(cr, 206, 60, 14, {1, 1, 1});
  sparkle(cr, 30, 150, 10, {1, 1, 1});
}

void glow(cairo_t* cr) {
  // The gradient reaches zero alpha at radius 178, just inside the 180 pixel half width, so the
  // glow fades out before the sprite's edge and the corners stay clear.
  cairo_pattern_t* g = cairo_pattern_create_radial(180, 180, 10, 180, 180, 178);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.85, 0.4, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.4, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Twelve rays, 30 degrees apart and 0.18 radians wide, are gathered into one path and filled
  // once, so their tips do not add up to a brighter spot at the centre.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    cairo_move_to(cr, 180, 180);
    cairo_line_to(cr, 180 + 176 * std::cos(a - 0.09), 180 + 176 * std::sin(a - 0.09));
    cairo_line_to(cr, 180 + 176 * std::cos(a + 0.09), 180 + 176 * std::sin(a + 0.09));
    cairo_close_path(cr);
  }
  set_color(cr, {1, 1, 1}, 0.22);
  cairo_fill(cr);
}

void tile(cairo_t* cr) {
  rounded_rect(cr, 8, 10, 204, 262, 30);
  set_color(cr, hex(0x3A2050), 0.12);
  cairo_fill(cr);
  rounded_rect(cr, 6, 4, 208, 262, 30);
  vertical_gradient(cr, 4, 266, Rgb{1, 1, 1}, Rgb{0.95, 0.92, 0.97});
  stroke_line(cr, hex(0xF7A8D8), 5);
  rounded_rect(cr, 18, 14, 184, 54, 22);
  set_color(cr, hex(0xFFE3F1));
  cairo_fill(cr);
}

void chest(cairo_t* cr) {
  const Rgb wood = hex(0xB86B3A), band = hex(0xFFC93C);
  rounded_rect(cr, 14, 62, 112, 66, 10);
  paint_solid(cr, wood, 3);
  // The control points lie at y = 18, but the curve itself peaks at y = 30, which is where the
  // metal bands start.
  cairo_move_to(cr, 14, 66);
  cairo_curve_to(cr, 14, 18, 126, 18, 126, 66);
  cairo_close_path(cr);
  paint_solid(cr, lighter(wood, 0.12), 3);
  for (const double x : {34.0, 98.0}) {
    cairo_rectangle(cr, x - 6, 30, 12, 98);
    paint_solid(cr, band, 2);
  }
  rounded_rect(cr, 58, 62, 24, 28, 5);
  paint_solid(cr, band, 2);
  for (int i = 0; i < 4; ++i) coin(cr, 40 + i * 20, 46 - (i % 2) * 6, 9);
  sparkle(cr, 118, 22, 12, {1, 1, 1});
  gem(cr, 70, 36, 8, hex(0x9B6BFF));
}

void claimed_badge(cairo_t* cr) {
  cairo_arc(cr, 40, 42, 34, 0, 2 * kPi);
  set_color(cr, hex(0x2A8A82));
  cairo_fill(cr);
  cairo_arc(cr, 40, 39, 34, 0, 2 * kPi);
  paint_solid(cr, hex(0x3FB8AF), 3);
  cairo_move_to(cr, 23, 40);
  cairo_line_to(cr, 35, 52);
  cairo_line_to(cr, 58, 28);
  stroke_line(cr, {1, 1, 1}, 8);
}

void star_bar(cairo_t* cr) {
  rounded_rect(cr, 6, 14, 748, 100, 50);
  set_color(cr, hex(0x3A1F5A), 0.75);
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0xF7A8D8), 5);
  rounded_rect(cr, 40, 22, 680, 18, 9);
  set_color(cr, {1, 1, 1}, 0.18);
  cairo_fill(cr);
}

// Round joins keep the star's points short: with this shape a miter join would push each tip out
// by about 5 pixels instead of 2.
void empty_slot(cairo_t* cr) {
  star_path(cr, 45, 48, 40, 18, 5);
  set_color(cr, {1, 1, 1}, 0.18);
  cairo_fill_preserve(cr);
  set_color(cr, {1, 1, 1}, 0.55);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void make_rewards(SpriteSink& sink) {
  sprite(sink, "rewards/gift", 240, 240, gift_box);
  sprite(sink, "rewards/glow", 360, 360, glow);
  sprite(sink, "rewards/tile", 220, 280, tile);
  sprite(sink, "rewards/chest", 140, 140, chest);
  sprite(sink, "rewards/claimed", 80, 80, claimed_badge);
  sprite(sink, "rewards/coins1", 120, 120, [](cairo_t* cr) { coin_pile(cr, 1, 26); });
  sprite(sink, "rewards/coins2", 120, 120, [](cairo_t* cr) { coin_pile(cr, 2, 20); });
  sprite(sink, "rewards/coins3", 120, 120, [](cairo_t* cr) { coin_pile(cr, 3, 16); });
  sprite(sink, "stars/bar", 760, 128, star_bar);
  sprite(sink, "stars/slot", 90, 96, empty_slot);
}

}  // namespace art
