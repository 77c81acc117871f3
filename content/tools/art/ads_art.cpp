// Art of the advert and link hooks: the video-reward badge and link button, the
// no-connection sign, and the three cross-promotion pictures of the studio's other
// games (their titles are drawn by the scene, so the pictures carry no text).
#include <functional>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace {

const Rgb kInk = hex(0x5B3A7A);  // the interface's outline colour

using Draw = std::function<void(cairo_t*)>;

void sprite(SpriteSink& sink, const std::string& name, int w, int h, const Draw& draw) {
  make_sprite(sink, name, Box{0, 0, w, h}, draw);
}

// A glossy disc in the look of the round interface buttons: drop shadow, top-lit
// body, white rim and a shine on the upper half.
void glossy_disc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * kPi);
  set_color(cr, darker(c, 0.5), 0.35);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  vertical_gradient(cr, cy - r, cy + r, lighter(c, 0.3), darker(c, 0.12));
  set_color(cr, {1, 1, 1});
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  ellipse_path(cr, cx, cy - r * 0.42, r * 0.6, r * 0.25);
  set_color(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
}

// A play triangle centred on (cx, cy), white with an ink rim.
void play_glyph(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.5);
  cairo_line_to(cr, cx + s * 0.55, cy);
  cairo_line_to(cr, cx - s * 0.4, cy + s * 0.5);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_color(cr, kInk);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke_preserve(cr);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
}

// The video-channel button: a rounded screen with a play sign on a red disc.
void video_button(cairo_t* cr) {
  glossy_disc(cr, 60, 60, 54, hex(0xE84A5F));
  rounded_rect(cr, 28, 38, 64, 44, 12);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_move_to(cr, 52, 48);
  cairo_line_to(cr, 72, 60);
  cairo_line_to(cr, 52, 72);
  cairo_close_path(cr);
  set_color(cr, hex(0xE84A5F));
  cairo_fill(cr);
}

// No connection: three signal arcs and a dot, crossed out, on a soft disc.
void no_connection(cairo_t* cr) {
  cairo_arc(cr, 130, 130, 120, 0, 2 * kPi);
  vertical_gradient(cr, 10, 250, hex(0xFFE3F1), hex(0xF3D6FF));
  set_color(cr, hex(0xF7A8D8));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 3; ++k) {
    const double r = 36 + k * 30;
    cairo_arc(cr, 130, 176, r, kPi * 1.22, kPi * 1.78);
    stroke_line(cr, hex(0x9B4DFF), 16);
  }
  cairo_arc(cr, 130, 176, 13, 0, 2 * kPi);
  set_color(cr, hex(0x9B4DFF));
  cairo_fill(cr);
  cairo_move_to(cr, 58, 58);
  cairo_line_to(cr, 202, 202);
  stroke_line(cr, {1, 1, 1}, 30);
  cairo_move_to(cr, 58, 58);
  cairo_line_to(cr, 202, 202);
  stroke_line(cr, hex(0xE84A5F), 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A promotion picture: a rounded card with a gradient sky, floor band, sparkles
// and the game's emblem in the middle.
void promo_card(cairo_t* cr, Rgb top, Rgb bottom, const std::function<void(cairo_t*)>& emblem) {
  rounded_rect(cr, 8, 8, 584, 324, 40);
  vertical_gradient(cr, 8, 332, top, bottom);
  set_color(cr, {1, 1, 1});
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_save(cr);
  rounded_rect(cr, 8, 8, 584, 324, 40);
  cairo_clip(cr);
  ellipse_path(cr, 300, 350, 360, 80);
  set_color(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
  for (const Pt p : {Pt{70, 70}, Pt{530, 60}, Pt{110, 250}, Pt{500, 240}, Pt{420, 110}, Pt{180, 120}})
    sparkle(cr, p.x, p.y, 14, {1, 1, 1}, 0.9);
  cairo_restore(cr);
  emblem(cr);
}

void salon_emblem(cairo_t* cr) {
  // A comb and open scissors.
  rounded_rect(cr, 190, 214, 220, 36, 12);
  paint_solid(cr, hex(0xFFC93C), 3);
  for (int i = 0; i < 10; ++i) {
    rounded_rect(cr, 200 + i * 20.5, 246, 10, 36, 4);
    paint_solid(cr, hex(0xFFC93C), 2);
  }
  for (const int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, 300, 124);
    cairo_rotate(cr, side * 0.42);
    // a pointed blade above the pivot, the shank and finger ring below it
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, -3, -104);
    cairo_line_to(cr, 6, -96);
    cairo_line_to(cr, 10, 0);
    cairo_close_path(cr);
    paint_solid(cr, hex(0xE8E8F0), 3);
    rounded_rect(cr, -6, 0, 12, 44, 6);
    paint_solid(cr, hex(0xFF5FA2), 2);
    cairo_arc(cr, 0, 66, 24, 0, 2 * kPi);
    cairo_arc_negative(cr, 0, 66, 13, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint_solid(cr, hex(0xFF5FA2), 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
  }
  cairo_arc(cr, 300, 124, 8, 0, 2 * kPi);
  set_color(cr, kInk);
  cairo_fill(cr);
}

void bake_emblem(cairo_t* cr) {
  // A cupcake with a cherry.
  cairo_move_to(cr, 225, 190);
  cairo_line_to(cr, 375, 190);
  cairo_line_to(cr, 355, 290);
  cairo_line_to(cr, 245, 290);
  cairo_close_path(cr);
  paint_solid(cr, hex(0x4AA8FF), 3);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 242 + i * 29, 194);
    cairo_line_to(cr, 254 + i * 25, 286);
    stroke_line(cr, hex(0x2F7FD0), 4);
  }
  const Pt swirl[] = {{215, 195}, {230, 150}, {270, 130}, {300, 95}, {330, 130}, {370, 150}, {385, 195}};
  smooth_closed(cr, swirl);
  paint_solid(cr, hex(0xFFB3D9), 3);
  ellipse_path(cr, 300, 150, 52, 22);
  set_color(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, 300, 84, 20, 0, 2 * kPi);
  paint_solid(cr, hex(0xE84A5F), 3);
  cairo_move_to(cr, 300, 66);
  cairo_curve_to(cr, 304, 50, 316, 42, 328, 40);
  stroke_line(cr, hex(0x3E8E41), 5);
}

void pet_spa_emblem(cairo_t* cr) {
  // A paw print among soap bubbles.
  ellipse_path(cr, 300, 220, 62, 52);
  paint_solid(cr, hex(0xFF9F43), 3);
  const Pt toes[] = {{236, 150}, {275, 118}, {325, 118}, {364, 150}};
  for (const Pt t : toes) {
    ellipse_path(cr, t.x, t.y, 24, 30);
    paint_solid(cr, hex(0xFF9F43), 3);
  }
  for (const Pt b : {Pt{170, 110}, Pt{430, 100}, Pt{440, 230}, Pt{160, 240}, Pt{400, 60}}) {
    cairo_arc(cr, b.x, b.y, 24, 0, 2 * kPi);
    set_color(cr, {1, 1, 1}, 0.55);
    cairo_fill_preserve(cr);
    stroke_line(cr, {1, 1, 1}, 4);
    cairo_arc(cr, b.x - 8, b.y - 8, 6, 0, 2 * kPi);
    set_color(cr, {1, 1, 1});
    cairo_fill(cr);
  }
}

}  // namespace

void make_ad_hooks_art(SpriteSink& sink) {
  sprite(sink, "ui/video", 120, 120, video_button);
  sprite(sink, "ui/video_badge", 64, 64, [](cairo_t* cr) {
    glossy_disc(cr, 32, 31, 27, hex(0xE84A5F));
    play_glyph(cr, 33, 31, 24);
  });
  sprite(sink, "ui/no_connection", 260, 260, no_connection);
  sprite(sink, "promo/1", 600, 340, [](cairo_t* cr) { promo_card(cr, hex(0xFF8CC6), hex(0xB565F0), salon_emblem); });
  sprite(sink, "promo/2", 600, 340, [](cairo_t* cr) { promo_card(cr, hex(0xFFD59E), hex(0xFF8FA3), bake_emblem); });
  sprite(sink, "promo/3", 600, 340, [](cairo_t* cr) { promo_card(cr, hex(0x8FE3D6), hex(0x5AA9F0), pet_spa_emblem); });
}

}  // namespace art
