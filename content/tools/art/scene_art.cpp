// Backgrounds (540 x 960, scaled up at run time) and their picker icons.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace {

// Scenes place things in these units, partly as literal numbers such as 540 / 9 = 60 per locker,
// so a new size means going through each scene.
constexpr int kW = 540, kH = 960;

// Fills a band with colour a at y0 and b at y1, across the full width by default. It is opaque and
// replaces what lies below, which scenes use to hide the lower ends of earlier shapes. The path
// must be empty on entry, since the fill takes in whatever is already there.
void vgrad(cairo_t* cr, double y0, double y1, Rgb a, Rgb b, double x0 = 0, double x1 = kW) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds a reference once the pattern is its source, so the creator's reference must
  // be released here or it leaks.
  cairo_pattern_destroy(g);
}

// The colour stays the same while alpha falls from a to 0 at radius r, so the light fades into the
// background without a visible rim.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A cone of light, 24 wide at the top edge and twice spread at the bottom, that fades to nothing
// at the canvas's lower edge.
void beam(cairo_t* cr, double x_top, double x_bottom, double spread, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_move_to(cr, x_top - 12, 0);
  cairo_line_to(cr, x_top + 12, 0);
  cairo_line_to(cr, x_bottom + spread, kH);
  cairo_line_to(cr, x_bottom - spread, kH);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double x, double y, double s) {
  // Offsets and radii are multiples of s. The first entry names its type so that the loop can
  // deduce it for the rest.
  for (const auto& c : {std::array<double, 3>{0, 0, 1}, {0.9, 0.2, 0.75}, {-0.9, 0.25, 0.7}, {0.4, -0.45, 0.7}}) {
    // Without a new sub-path, cairo_arc would join each circle to the one before with a straight
    // line. One fill of the whole path also keeps overlaps from showing as denser patches, since
    // the white is slightly transparent.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + c[0] * s, y + c[1] * s, c[2] * s, 0, 2 * kPi);
  }
  set_color(cr, {1, 1, 1}, 0.92);
  cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double y, double s, Rgb leaves) {
  // The trunk goes first so that the crown covers its top. For s = 90 at y = 560 it runs from 542
  // to 623, so y marks a point on the trunk and not the ground.
  cairo_rectangle(cr, x - s * 0.12, y - s * 0.2, s * 0.24, s * 0.9);
  paint_solid(cr, hex(0x8D5A3B), 2);
  for (const auto& c : {std::array<double, 3>{0, -0.6, 0.55}, {-0.4, -0.3, 0.4}, {0.4, -0.3, 0.42}, {0, -1.0, 0.4}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + c[0] * s, y + c[1] * s, c[2] * s, 0, 2 * kPi);
  }
  paint_solid(cr, leaves, 2);
}

void pine(cairo_t* cr, double x, double y, double s, Rgb c) {
  for (int i = 0; i < 3; ++i) {
    // Each tier starts 0.35 s lower and is wider than the last, and overlaps it. For s = 110 and y
    // = 600 the tips are at 457, 495.5 and 534. The winter scene's snow caps repeat the top tip's
    // position.
    const double top = y - s * (1.3 - i * 0.35), w = s * (0.35 + i * 0.15);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + w, top + s * 0.55);
    cairo_line_to(cr, x - w, top + s * 0.55);
    cairo_close_path(cr);
    paint_solid(cr, c, 2);
  }
}

void floor_tiles(cairo_t* cr, double horizon, Rgb a, Rgb b) {
  vgrad(cr, horizon, kH, a, b);
  cairo_save(cr);
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  // The outer lines run far past the sides, so they are cut to the floor area. The save and
  // restore around this matter, because a clip can otherwise only get smaller.
  cairo_clip(cr);
  for (int i = -12; i <= 12; ++i) {
    cairo_move_to(cr, kW / 2.0 + i * 18, horizon);
    cairo_line_to(cr, kW / 2.0 + i * 110, kH);
  }
  // The step grows by 1.35 before it is added, so rows widen towards the viewer: a horizon of 620
  // gives y = 630, 646.2 and 668.07.
  for (double y = horizon + 10, d = 12; y < kH; d *= 1.35, y += d) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  // The lines are stroked as one path, so crossings do not come out darker than the rest.
  stroke_line(cr, darker(b, 0.2), 1.5, 0.35);
  cairo_restore(cr);
}

void curtain(cairo_t* cr, bool right, Rgb c) {
  cairo_save(cr);
  // Maps x to 540 - x, so the left curtain's outline and stripes serve mirrored for the right.
  if (right) {
    cairo_translate(cr, kW, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 120, 0);
  cairo_curve_to(cr, 90, 300, 40, 420, 70, 560);
  cairo_curve_to(cr, 40, 700, 20, 860, 0, 960);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = c, .accent = darker(c, 0.25), .pattern = Pattern::Stripes, .scale = 26}, 2.5);
  cairo_restore(cr);
  cairo_save(cr);
  // The band across the top spans the whole width and is painted after the drape, outside the
  // mirroring, to cover its upper edge.
  rounded_rect(cr, 0, 0, kW, 40, 0);
  paint_solid(cr, c, 2.5);
  cairo_restore(cr);
}

void sparkles(cairo_t* cr, int seed, int count, double y0, double y1, Rgb c) {
  // The generator is local and starts from the given seed, so what other scenes draw does not
  // shift these positions.
  Rng rng(static_cast<std::uint64_t>(seed));
  for (int i = 0; i < count; ++i) sparkle(cr, rng.range(0, kW), rng.range(y0, y1), rng.range(3, 9), c, rng.range(0.5, 1));
}

void studio(cairo_t* cr) {
  vgrad(cr, 0, 700, hex(0xF4EEF8), hex(0xFBF8FC));
  vgrad(cr, 700, kH, hex(0xE9E1EF), hex(0xD9CFE3));
  // A shallow curve over the seam between wall and floor, rising from 700 to 692.5 in the middle.
  cairo_move_to(cr, 0, 700);
  cairo_curve_to(cr, 180, 690, 360, 690, kW, 700);
  stroke_line(cr, hex(0xCFC3DB), 2);
  glow(cr, kW / 2.0, 420, 320, {1, 1, 1}, 0.8);
  ellipse_path(cr, kW / 2.0, 870, 170, 30);
  set_color(cr, hex(0xB9A9C9), 0.35);
  cairo_fill(cr);
}

void runway(cairo_t* cr) {
  vgrad(cr, 0, kH, hex(0x2A1B4A), hex(0x120A24));
  // Beams and lamps come before the runway, so its surface covers the parts of the beams that
  // cross it.
  for (int i = 0; i < 5; ++i) beam(cr, 60 + i * 105, 120 + i * 75, 90, hex(0xFFE8F6), 0.18);
  for (int i = 0; i < 9; ++i) glow(cr, 30 + i * 60, 40, 26, hex(0xFFF0B0), 0.9);
  // runway in perspective
  cairo_move_to(cr, 230, 560);
  cairo_line_to(cr, 310, 560);
  cairo_line_to(cr, 470, kH);
  cairo_line_to(cr, 70, kH);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = hex(0xE9E3F5), .accent = hex(0xFF5FA2), .pattern = Pattern::Gradient}, 2);
  for (int i = 0; i < 8; ++i) {
    // Goes from 0 to 1 over the eight lights; the 7.0 avoids integer division. The positions
    // follow the runway's edges, from 230,560 to 70,960 on the left, and the glow doubles in size
    // towards the viewer. Change the runway's corners and these lines together.
    const double t = i / 7.0;
    glow(cr, 230 - t * 160, 560 + t * 400, 8 + t * 8, hex(0xFFE066), 1);
    glow(cr, 310 + t * 160, 560 + t * 400, 8 + t * 8, hex(0xFFE066), 1);
  }
  // audience silhouettes
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 5; ++i) {
      const double x = side ? 520 - i * 22 : 20 + i * 22, y = 640 + i * 70;
      cairo_arc(cr, x, y, 16, 0, 2 * kPi);
      rounded_rect(cr, x - 22, y + 12, 44, 60, 18);
      set_color(cr, hex(0x0A0614));
      cairo_fill(cr);
    }
  sparkles(cr, 11, 40, 0, 500, hex(0xFFFFFF));
}

void garden(cairo_t* cr) {
  vgrad(cr, 0, 560, hex(0x8FD3FF), hex(0xD8F1FF));
  cloud(cr, 110, 120, 40);
  cloud(cr, 420, 200, 32);
  // Starts above the sky's end at 560, so the two overlap and no gap shows between them.
  vgrad(cr, 520, kH, hex(0x8DD67A), hex(0x58B14C));
  for (int i = 0; i < 6; ++i) tree(cr, 20 + i * 100, 560, 90 - (i % 2) * 20, hex(i % 2 ? 0x4CAF50 : 0x66BB6A));
  cairo_move_to(cr, 240, 560);
  cairo_line_to(cr, 300, 560);
  cairo_line_to(cr, 440, kH);
  cairo_line_to(cr, 100, kH);
  cairo_close_path(cr);
  paint_solid(cr, hex(0xF3DDB3), 2);
  // Created inside the scene, so each run of this function starts the sequence again and the
  // background and its icon show the same flowers.
  Rng rng(21);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, kW), y = rng.range(600, kH);
    // Skips flowers that would land on the path. The bounds reduce to 240 - 0.35 (y - 560) and 300
    // + 0.35 (y - 560), the path's own edges, so at y = 760 anything between 170 and 370 is
    // dropped. Fewer than 70 flowers may remain.
    if (x > 90 + (y - 560) * -0.35 + 150 && x < 450 - (y - 560) * -0.35 - 150) continue;
    flower_path(cr, x, y, 9, 5, rng.range(0, 3));
    paint_solid(cr, fashion_color(rng.below(kFashionColors)), 1);
  }
}

void ballroom(cairo_t* cr) {
  vgrad(cr, 0, 620, hex(0xF7E3C6), hex(0xE8C79A));
  for (int i = 0; i < 4; ++i) {
    const double x = 40 + i * 150;
    rounded_rect(cr, x, 90, 40, 540, 6);
    paint_solid(cr, hex(0xFFF4E2), 2);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = 115 + i * 150;
    cairo_move_to(cr, x - 40, 620);
    cairo_line_to(cr, x - 40, 260);
    // With y pointing down, the arc from pi to 2 pi passes over the top, joining the left side of
    // the window to the right.
    cairo_arc(cr, x, 260, 40, kPi, 2 * kPi);
    cairo_line_to(cr, x + 40, 620);
    cairo_close_path(cr);
    paint_solid(cr, hex(0xA7C7E7), 2);
  }
  // Drawn after the pillars, which reach down to 630, so that the floor hides their lower ends.
  floor_tiles(cr, 620, hex(0xC9A36B), hex(0x8E6A3A));
  for (double x : {135.0, 405.0}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 70);
    stroke_line(cr, hex(0xC9A15A), 3);
    // Seven gems 18 apart hang in a shallow bow: the middle one is at y = 90 and the outer ones at
    // 78.
    for (int i = 0; i < 7; ++i) gem(cr, x - 54 + i * 18, 90 + std::abs(3 - i) * -4, 6, hex(0xFFF3C4));
    glow(cr, x, 90, 110, hex(0xFFF3C4), 0.5);
  }
  // The curtains come last and hang in front of the pillars and windows.
  curtain(cr, false, hex(0xB22A4A));
  curtain(cr, true, hex(0xB22A4A));
}

void beach(cairo_t* cr) {
  vgrad(cr, 0, 520, hex(0x6EC6FF), hex(0xCFEFFF));
  glow(cr, 420, 130, 110, hex(0xFFF3A0), 0.9);
  cairo_arc(cr, 420, 130, 50, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFD93D), 2);
  cloud(cr, 120, 160, 36);
  vgrad(cr, 500, 660, hex(0x2FA7D8), hex(0x61D0F0));
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, 0, 540 + i * 22);
    // Nine relative curves of 60 each cross the full width of 540, and each one starts where the
    // last ended.
    for (int k = 0; k < 9; ++k) cairo_rel_curve_to(cr, 15, -6, 45, -6, 60, 0);
    stroke_line(cr, {1, 1, 1}, 2, 0.5);
  }
  // The sand is painted over the sea's lower edge and part of the lowest wave, which makes the
  // shoreline.
  cairo_move_to(cr, 0, 650);
  cairo_curve_to(cr, 200, 630, 340, 660, kW, 640);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = hex(0xF6DFA4), .accent = hex(0xE9C77E), .pattern = Pattern::Dots, .scale = 30}, 2);
  // palm tree
  cairo_move_to(cr, 60, 900);
  cairo_curve_to(cr, 70, 700, 40, 520, 80, 380);
  stroke_line(cr, hex(0x8D5A3B), 18);
  for (int i = 0; i < 6; ++i) {
    // Six fronds fan out from the trunk's top at 80,380, from pointing left to pointing right. The
    // sine is zero or negative, so the curves arch upwards before the tips drop to y = 420.
    const double a = -kPi + i * kPi / 5;
    cairo_move_to(cr, 80, 380);
    cairo_curve_to(cr, 80 + std::cos(a) * 60, 360 + std::sin(a) * 60, 80 + std::cos(a) * 110, 380 + std::sin(a) * 40, 80 + std::cos(a) * 130, 420);
    stroke_line(cr, hex(0x3E9E44), 12);
  }
  // starfish and shell
  star_path(cr, 460, 880, 22, 10, 5);
  paint_solid(cr, hex(0xFF8A5B), 2);
}

void city_night(cairo_t* cr) {
  vgrad(cr, 0, kH, hex(0x141B4A), hex(0x3B2A6B));
  cairo_arc(cr, 430, 110, 40, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFF6C8), 2);
  sparkles(cr, 5, 30, 0, 350, hex(0xFFFFFF));
  Rng rng(55);
  for (int i = 0; i < 8; ++i) {
    // Buildings stand 70 apart and are 60 to 80 wide, so some overlap and others leave a gap.
    // Their feet reach 690 and vanish under the street painted from 680.
    const double x = i * 70 - 10, h = rng.range(260, 480), w = rng.range(60, 80);
    rounded_rect(cr, x, 680 - h, w, h + 10, 4);
    paint_solid(cr, hsv(240 + rng.range(-20, 30), 0.45, 0.32), 2);
    // Windows start 20 below the roof and stop above the street. For h = 300 the roof is at 380
    // and the ten rows run from 400 to 652.
    for (double wy = 700 - h; wy < 660; wy += 28)
      for (double wx = x + 10; wx < x + w - 12; wx += 18) {
        rounded_rect(cr, wx, wy, 10, 14, 2);
        // One random draw per window, about 60% of them lit. The number of windows depends on the
        // building's size, so changing a range here also reshuffles the buildings that follow.
        set_color(cr, rng.uniform() < 0.6 ? hex(0xFFD86B) : hex(0x2A2F5C));
        cairo_fill(cr);
      }
  }
  vgrad(cr, 680, kH, hex(0x3A3F5C), hex(0x23263A));
  for (double x : {70.0, 470.0}) {
    cairo_move_to(cr, x, 900);
    cairo_line_to(cr, x, 600);
    stroke_line(cr, hex(0x1B1E30), 8);
    glow(cr, x, 596, 70, hex(0xFFE9A8), 0.8);
    cairo_arc(cr, x, 596, 14, 0, 2 * kPi);
    paint_solid(cr, hex(0xFFF2C6), 2);
  }
  for (int i = 0; i < 10; ++i) {
    rounded_rect(cr, i * 60 + 5, 806, 34, 6, 3);
    set_color(cr, hex(0xF5F5F5), 0.6);
    cairo_fill(cr);
  }
}

void school_hall(cairo_t* cr) {
  vgrad(cr, 0, 640, hex(0xFFF3D6), hex(0xF8E2B8));
  for (int i = 0; i < 2; ++i) {
    rounded_rect(cr, 40 + i * 330, 90, 130, 200, 8);
    paint_solid(cr, hex(0xBFE6FF), 3);
    // The bars cross at the centre of the 130 by 200 pane: 40 + 65 = 105 and 90 + 100 = 190.
    cairo_move_to(cr, 105 + i * 330, 90);
    cairo_line_to(cr, 105 + i * 330, 290);
    cairo_move_to(cr, 40 + i * 330, 190);
    cairo_line_to(cr, 170 + i * 330, 190);
    stroke_line(cr, hex(0xFFFFFF), 5);
  }
  for (int i = 0; i < 9; ++i) {
    // Nine lockers at a pitch of 60 fill the width, with a 4-pixel gap between them, and end at
    // 640 where the floor begins.
    rounded_rect(cr, i * 60 + 2, 360, 56, 280, 4);
    paint_solid(cr, i % 2 ? hex(0x5C9EE6) : hex(0x4A8AD4), 2);
    for (int k = 0; k < 3; ++k) {
      rounded_rect(cr, i * 60 + 14, 380 + k * 8, 32, 3, 1.5);
      set_color(cr, hex(0x2E5E99));
      cairo_fill(cr);
    }
    rounded_rect(cr, i * 60 + 44, 480, 5, 24, 2);
    set_color(cr, hex(0xD8DEE6));
    cairo_fill(cr);
  }
  rounded_rect(cr, 200, 110, 140, 110, 6);
  paint_solid(cr, hex(0x3C7D5A), 3);
  floor_tiles(cr, 640, hex(0xD7C3A0), hex(0xB99E72));
}

void castle(cairo_t* cr) {
  vgrad(cr, 0, 600, hex(0xFFB6D5), hex(0xFFE6C7));
  cloud(cr, 90, 100, 30);
  cloud(cr, 450, 150, 26);
  // Takes the tower's centre, the top of its wall and its width; the wall runs down to 600. The
  // roof is 1.1 w high and overhangs 8 on each side, with a 30-pixel flagpole on the tip. For top
  // = 200 and w = 90 the roof ends at 101 and the pole at 71.
  auto tower = [&](double x, double top, double w) {
    cairo_rectangle(cr, x - w / 2, top, w, 600 - top);
    paint_solid(cr, hex(0xF3E9FF), 2.5);
    cairo_move_to(cr, x - w / 2 - 8, top);
    cairo_line_to(cr, x, top - w * 1.1);
    cairo_line_to(cr, x + w / 2 + 8, top);
    cairo_close_path(cr);
    paint_solid(cr, hex(0x9D6BE0), 2.5);
    cairo_move_to(cr, x, top - w * 1.1);
    cairo_line_to(cr, x, top - w * 1.1 - 30);
    stroke_line(cr, hex(0x6A4C93), 2);
    cairo_move_to(cr, x, top - w * 1.1 - 30);
    cairo_line_to(cr, x + 22, top - w * 1.1 - 22);
    cairo_line_to(cr, x, top - w * 1.1 - 14);
    cairo_close_path(cr);
    paint_solid(cr, hex(0xFF5FA2), 1.5);
    rounded_rect(cr, x - 8, top + 30, 16, 26, 8);
    paint_solid(cr, hex(0xFFE28A), 1.5);
  };
  cairo_rectangle(cr, 110, 380, 320, 220);
  paint_solid(cr, hex(0xEADCF8), 2.5);
  for (int i = 0; i < 8; ++i) {
    // The last merlon ends at 110 + 7 * 42 + 26 = 430, the wall's right edge. They reach 2 pixels
    // below the wall's top so that no gap shows.
    cairo_rectangle(cr, 110 + i * 42, 364, 26, 18);
    paint_solid(cr, hex(0xEADCF8), 2);
  }
  tower(110, 300, 70);
  tower(430, 300, 70);
  tower(270, 200, 90);
  // Comes after the middle tower, which spans 225 to 315 and would otherwise cover the gate.
  cairo_move_to(cr, 235, 600);
  cairo_line_to(cr, 235, 520);
  cairo_arc(cr, 270, 520, 35, kPi, 2 * kPi);
  cairo_line_to(cr, 305, 600);
  cairo_close_path(cr);
  paint_solid(cr, hex(0x8E5B3C), 2.5);
  // The meadow rises to 585 in the middle and hides the foot of the gate and the tower behind it.
  cairo_move_to(cr, 0, 620);
  cairo_curve_to(cr, 180, 570, 360, 580, kW, 610);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = hex(0x9BDB84), .accent = hex(0xFFF1F5), .pattern = Pattern::Florals, .scale = 46, .seed = 7}, 2);
}

void photo_studio(cairo_t* cr) {
  vgrad(cr, 0, kH, hex(0x3B3F58), hex(0x262838));
  // paper backdrop
  cairo_move_to(cr, 90, 60);
  cairo_line_to(cr, 450, 60);
  cairo_line_to(cr, 450, 700);
  // The sheet flares from its hanging width to the full canvas, so wall and floor run into each
  // other without an edge.
  cairo_curve_to(cr, 450, 800, 520, 840, kW, 850);
  cairo_line_to(cr, 0, 850);
  cairo_curve_to(cr, 20, 840, 90, 800, 90, 700);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = hex(0xFFD6E7), .accent = hex(0xFFF0F6), .pattern = Pattern::Gradient}, 2);
  rounded_rect(cr, 70, 40, 400, 26, 13);
  paint_solid(cr, hex(0x8A8FA8), 2);
  for (int s : {0, 1}) {
    const double x = s ? 490 : 50;
    cairo_move_to(cr, x, 930);
    cairo_line_to(cr, x, 420);
    cairo_move_to(cr, x, 930);
    cairo_line_to(cr, x - 30, 950);
    cairo_move_to(cr, x, 930);
    cairo_line_to(cr, x + 30, 950);
    stroke_line(cr, hex(0x15161F), 5);
    cairo_save(cr);
    cairo_translate(cr, x, 400);
    // The lamp head is drawn centred on the origin and so tilts about its own middle, the two
    // lamps in opposite directions. The glow below uses canvas coordinates and has to wait for the
    // restore.
    cairo_rotate(cr, s ? -0.5 : 0.5);
    rounded_rect(cr, -55, -40, 110, 80, 10);
    paint_solid(cr, hex(0xF5F5FA), 3);
    cairo_restore(cr);
    glow(cr, x + (s ? -40 : 40), 420, 160, {1, 1, 1}, 0.35);
  }
  for (int i = 0; i < 3; ++i) glow(cr, 140 + i * 130, 160, 40, hex(0xFFF6D6), 0.5);
}

void bedroom(cairo_t* cr) {
  vgrad(cr, 0, 680, hex(0xFFE3EE), hex(0xFFD1E3));
  for (int i = 0; i < 12; ++i) {
    cairo_rectangle(cr, i * 46, 0, 20, 680);
    set_color(cr, hex(0xFFFFFF), 0.35);
    cairo_fill(cr);
  }
  // wardrobe and mirror
  rounded_rect(cr, 20, 200, 150, 470, 10);
  paint_solid(cr, hex(0xFFFFFF), 3);
  cairo_move_to(cr, 95, 210);
  cairo_line_to(cr, 95, 660);
  stroke_line(cr, hex(0xD9C6D8), 3);
  for (double x : {82.0, 108.0}) {
    cairo_arc(cr, x, 430, 6, 0, 2 * kPi);
    paint_solid(cr, hex(0xF2C14E), 1.5);
  }
  // The larger ellipse is the frame, and the smaller one on the same centre leaves a gold rim of
  // 12 to 14 pixels.
  ellipse_path(cr, 450, 380, 60, 110);
  paint_solid(cr, hex(0xF2C14E), 3);
  ellipse_path(cr, 450, 380, 48, 96);
  paint_fabric(cr, Fabric{.base = hex(0xDFF3FF), .accent = {1, 1, 1}, .pattern = Pattern::Gradient}, 2);
  cairo_move_to(cr, 420, 330);
  cairo_line_to(cr, 440, 300);
  stroke_line(cr, {1, 1, 1}, 5, 0.8);
  vgrad(cr, 680, kH, hex(0xE9C9A8), hex(0xD4AE87));
  ellipse_path(cr, 270, 860, 220, 60);
  paint_fabric(cr, Fabric{.base = hex(0xB388EB), .accent = hex(0xE0B0FF), .pattern = Pattern::Stripes, .scale = 20}, 2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 200 + i * 50, 0);
    // Remainder and product bind before the sum, so strings end at 80 or 110. The star's centre is
    // 10 lower with a radius of 12, which covers the string's end.
    cairo_line_to(cr, 200 + i * 50, 80 + i % 2 * 30);
    stroke_line(cr, hex(0xC9A15A), 1.5);
    star_path(cr, 200 + i * 50, 90 + i % 2 * 30, 12, 5, 5);
    paint_solid(cr, hex(0xFFE066), 1.5);
  }
}

void sunset_park(cairo_t* cr) {
  // Three colour stops are needed here and vgrad takes two, so the pattern is built by hand.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 620);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.35, 0.75);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.55, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.8, 0.5);
  cairo_rectangle(cr, 0, 0, kW, 620);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  glow(cr, 270, 560, 200, hex(0xFFE29A), 0.9);
  cairo_arc(cr, 270, 560, 70, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFC857), 2);
  // The hill goes over the sun, whose centre is at 560, while the hill's edge is near 544 there,
  // so just over half of the disc stays hidden.
  cairo_move_to(cr, 0, 590);
  cairo_curve_to(cr, 150, 520, 380, 560, kW, 520);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  paint_solid(cr, hex(0x6A8F5A), 2);
  for (int i = 0; i < 3; ++i) tree(cr, 40 + i * 230, 620 + (i % 2) * 20, 110, hex(0x3F7A4A));
  // string of fairy lights
  cairo_move_to(cr, 0, 120);
  cairo_curve_to(cr, 180, 220, 360, 220, kW, 120);
  stroke_line(cr, hex(0x333333), 2);
  for (int i = 0; i < 12; ++i) {
    // The wire's control points sit at thirds of the width, so x is simply t times kW, and it sags
    // to 120 + 0.75 * 100 = 195. The sine has the same ends and lowest point and stays within a
    // few pixels between them. The half step centres each bulb in its twelfth, the first at x =
    // 22.5.
    const double t = (i + 0.5) / 12, x = t * kW, y = 120 + 75 * std::sin(kPi * t);
    glow(cr, x, y + 6, 16, hex(0xFFF0A0), 0.9);
    cairo_arc(cr, x, y + 6, 5, 0, 2 * kPi);
    set_color(cr, fashion_color(i * 5));
    cairo_fill(cr);
  }
  vgrad(cr, 760, kH, hex(0xD8C3A5), hex(0xC4AA86));
}

void winter(cairo_t* cr) {
  vgrad(cr, 0, 600, hex(0xA9D6F5), hex(0xE8F6FF));
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 200, 480, 350, 520, kW, 470);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  paint_solid(cr, hex(0xF7FBFF), 2);
  for (int i = 0; i < 5; ++i) pine(cr, 30 + i * 120, 600 + (i % 2) * 30, 110, hex(0x2E7D5B));
  // Snow caps on the pines above, using the same positions. The 143 is 1.3 times the pine size of
  // 110, so a new size or spacing has to be changed here as well.
  for (int i = 0; i < 5; ++i) {
    const double x = 30 + i * 120, y = 600 + (i % 2) * 30;
    cairo_move_to(cr, x, y - 143);
    cairo_line_to(cr, x + 18, y - 116);
    cairo_line_to(cr, x - 18, y - 116);
    cairo_close_path(cr);
    set_color(cr, {1, 1, 1});
    cairo_fill(cr);
  }
  // Snowflakes come last so that they fall in front of the trees.
  Rng rng(77);
  for (int i = 0; i < 90; ++i) {
    cairo_arc(cr, rng.range(0, kW), rng.range(0, kH), rng.range(2, 5), 0, 2 * kPi);
    set_color(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
}

void party(cairo_t* cr) {
  vgrad(cr, 0, kH, hex(0x3A1458), hex(0x1E0B33));
  // The six beams share one source at x = 270 and end at x = 0, 108 and so on to 540.
  for (int i = 0; i < 6; ++i) beam(cr, 270, i * 108 + 0.0, 60, fashion_color(i * 4), 0.22);
  // disco ball
  cairo_move_to(cr, 270, 0);
  cairo_line_to(cr, 270, 70);
  stroke_line(cr, hex(0xAAAAAA), 2);
  cairo_arc(cr, 270, 120, 50, 0, 2 * kPi);
  paint_fabric(cr, Fabric{.base = hex(0xC9CFE0), .accent = hex(0xFFFFFF), .pattern = Pattern::Checks, .scale = 12}, 2);
  sparkle(cr, 250, 100, 14, {1, 1, 1}, 1);
  for (int i = 0; i < 7; ++i) {
    // Odd balloons go up the right side and even ones up the left, which leaves the middle free
    // for a figure.
    const double x = i % 2 ? 470 + i * 6 : 30 + i * 8, y = 200 + i * 60;
    ellipse_path(cr, x, y, 26, 32);
    paint_solid(cr, fashion_color(i * 3 + 1), 2);
    cairo_move_to(cr, x, y + 32);
    cairo_curve_to(cr, x - 8, y + 60, x + 8, y + 80, x, y + 110);
    stroke_line(cr, {1, 1, 1}, 1.5, 0.7);
  }
  floor_tiles(cr, 700, hex(0x5A2A7A), hex(0x2A1040));
  Rng rng(3);
  for (int i = 0; i < 60; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.range(0, kW), rng.range(0, kH));
    cairo_rotate(cr, rng.range(0, kPi));
    cairo_rectangle(cr, -4, -2, 8, 4);
    // The restore undoes the random shift and turn but not the path, so the rectangle stays where
    // it was placed and the next piece starts from clean coordinates.
    cairo_restore(cr);
    set_color(cr, fashion_color(rng.below(kFashionColors)));
    cairo_fill(cr);
  }
}

// A scene's place in this table is its number in the sprite names, so reordering renames
// backgrounds; add new ones at the end. The size 13 also appears in make_backgrounds, and too few
// entries would leave an empty function, which throws when called.
const std::array<std::function<void(cairo_t*)>, 13>& scenes() {
  static const std::array<std::function<void(cairo_t*)>, 13> table = {
      studio, runway, garden, ballroom, beach, city_night, school_hall, castle, photo_studio, bedroom, sunset_park,
      winter, party};
  return table;
}

}  // namespace

void make_backgrounds(SpriteSink& sink) {
  const Box box{0, 0, kW, kH};
  for (int n = 0; n < 13; ++n) {
    const auto& draw = scenes()[static_cast<std::size_t>(n)];
    make_sprite(sink, "bag/" + std::to_string(n), box, draw);
    IconSpec spec;
    // A square as wide as the canvas, from y = 150 to 690, because the icon shows a part of the
    // tall scene instead of squeezing all of it in.
    spec.focus = Rect{0, 150, kW, 150 + kW};
    spec.margin = 4;
    make_icon(sink, "icon/bg/" + std::to_string(n), *spec.focus, draw, spec);
  }
}

}  // namespace art
