// Sprites of the level's rival, judging and result screens: the rivals' and the
// player's round portraits, flags, the versus badge, the score board with its
// gauges and pointers, ribbons, the winner's crown, spinners and the result stage.
#include <cmath>
#include <functional>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {
namespace {

using Draw = std::function<void(cairo_t*)>;

// The box starts at 0,0, so the draw functions below work in plain sprite pixels from the top left
// corner.
void sprite(SpriteSink& sink, const std::string& name, int w, int h, const Draw& draw) {
  make_sprite(sink, name, Box{0, 0, w, h}, draw);
}

// Centres the inked area of the text rather than its advance width, by taking the bearings off the
// start point. With width 40, x bearing 3 and cx 80 the pen starts at 57, so the ink runs from 60
// to 100.
void centred_text(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb c) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text);
  // The outline goes down first and the fill then covers its inner half, so about 0.06 of the size
  // shows around the letters.
  set_color(cr, darker(c, 0.55), 0.9);
  cairo_set_line_width(cr, size * 0.12);
  cairo_stroke_preserve(cr);
  set_color(cr, c);
  cairo_fill(cr);
}

// A round portrait: coloured backdrop, shoulders, face, hair of one of four cuts.
void portrait(cairo_t* cr, int n) {
  const double s = 160, c = s / 2;
  // The hue passes 360 from n = 2 on (394), so this relies on hsv accepting such values.
  const Rgb back = hsv(n * 47.0 + 300, 0.35, 1.0);
  // Cycles through tones 1 to 6; n = 7 gives tone 2.
  const Rgb skin = skin_tone(n % 6 + 1);
  const Rgb hair = hair_color(n * 5 + 1);
  const Rgb top = fashion_color(n * 3 + 2);
  // Cuts 0 and 2 get the long hair painted before the shoulders, while 1 and 3 get an extra shape
  // after the face.
  const int cut = n % 4;
  cairo_save(cr);
  // Everything up to the restore is cut to this circle, so shapes may run past its edge.
  cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, s, s);
  vertical_gradient(cr, 0, s, lighter(back, 0.35), back);
  // Drops the backdrop rectangle in case it is still the current path, so it can't join the next
  // shape.
  cairo_new_path(cr);
  // long hair falls behind the shoulders
  if (cut == 0 || cut == 2) {
    rounded_rect(cr, c - 44, 44, 88, 100, 36);
    paint_solid(cr, darker(hair, 0.1), 0);
  }
  // shoulders and top
  ellipse_path(cr, c, s + 18, 62, 52);
  // The ellipse is centred at y 178, below the sprite, and the clip leaves just its upper part as
  // shoulders.
  paint_solid(cr, top, 2);
  // neck
  rounded_rect(cr, c - 12, 92, 24, 30, 8);
  paint_solid(cr, darker(skin, 0.08), 0);
  // face
  ellipse_path(cr, c, 76, 31, 37);
  paint_solid(cr, skin, 2);
  // hair on top
  cairo_move_to(cr, c - 36, 82);
  // This curve runs left to right over the head; the next two come back along the fringe to the
  // starting point, which closes the shape.
  cairo_curve_to(cr, c - 40, 30, c + 40, 30, c + 36, 82);
  cairo_curve_to(cr, c + 30, 58, c + 8, 48, c - 6, 52);
  cairo_curve_to(cr, c - 18, 58, c - 30, 62, c - 36, 82);
  paint_solid(cr, hair, 2);
  if (cut == 1) {  // top bun
    cairo_arc(cr, c, 36, 17, 0, 2 * kPi);
    paint_solid(cr, hair, 2);
  } else if (cut == 3) {  // side ponytail
    ellipse_path(cr, c + 42, 70, 12, 26);
    paint_solid(cr, hair, 2);
  }
  // eyes, cheeks, smile
  for (const double dx : {-12.0, 12.0}) {
    ellipse_path(cr, c + dx, 78, 4.2, 5.2);
    set_color(cr, hex(0x3A2444));
    cairo_fill(cr);
    // The highlight is shifted right in both eyes, not mirrored, so the light seems to come from
    // one side.
    cairo_arc(cr, c + dx + 1.2, 76.5, 1.4, 0, 2 * kPi);
    set_color(cr, {1, 1, 1});
    cairo_fill(cr);
    ellipse_path(cr, c + dx * 1.6, 90, 6, 3.5);
    set_color(cr, hex(0xFF7FA8), 0.45);
    cairo_fill(cr);
  }
  // Cairo's y axis points down, so angles from 27 to 153 degrees trace the lower part of the
  // circle and give a smile.
  cairo_arc(cr, c, 92, 8, 0.15 * kPi, 0.85 * kPi);
  stroke_line(cr, hex(0xC2456E), 2.6);
  // The clip must go before the rim is stroked, or the outer half of its 6 pixels would be cut
  // off.
  cairo_restore(cr);
  cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
  stroke_line(cr, {1, 1, 1}, 6);
}

// Uses the same disc radius and rim as portrait, so the two line up when drawn at the same place.
void silhouette(cairo_t* cr) {
  const double c = 80;
  cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
  paint_solid(cr, hex(0xD9CFE6), 0);
  ellipse_path(cr, c, 68, 28, 33);
  set_color(cr, hex(0xB3A4C8));
  cairo_fill(cr);
  ellipse_path(cr, c, 150, 56, 44);
  set_color(cr, hex(0xB3A4C8));
  cairo_fill(cr);
  centred_text(cr, "?", c, 70, 40, {1, 1, 1});
  cairo_arc(cr, c, c, c - 4, 0, 2 * kPi);
  stroke_line(cr, {1, 1, 1}, 6);
}

// A made-up flag: two or three bands, sometimes with a star or a disc.
void flag(cairo_t* cr, int n) {
  const double w = 90, h = 62;
  const Rgb a = hsv(n * 73.0, 0.75, 0.95), b = (n % 3 == 0) ? Rgb{1, 1, 1} : hsv(n * 73.0 + 150, 0.7, 0.9);
  const Rgb c = hsv(n * 73.0 + 230, 0.6, 0.85);
  cairo_save(cr);
  rounded_rect(cr, 3, 3, w - 6, h - 6, 6);
  // Keeping the path lets the next fill paint the whole flag in the first colour, while the clip
  // trims the later bands to the rounded corners.
  cairo_clip_preserve(cr);
  set_color(cr, a);
  cairo_fill(cr);
  const bool vertical = n % 2 == 0;
  // Two bands come from n % 4 == 1, which is odd, so two-band flags are horizontal.
  const int bands = n % 4 == 1 ? 2 : 3;
  // Band 0 is the base fill already painted. Each later band starts at its own edge and runs past
  // the far side, and the next one covers the excess. For n = 4 the vertical edges fall at x 31
  // and 59.
  for (int i = 1; i < bands; ++i) {
    if (vertical) cairo_rectangle(cr, 3 + (w - 6) * i / bands, 0, w, h);
    else cairo_rectangle(cr, 0, 3 + (h - 6) * i / bands, w, h);
    set_color(cr, i == 1 ? b : c);
    cairo_fill(cr);
  }
  if (n % 5 == 2) {
    star_path(cr, w / 2, h / 2, 14, 6, 5);
    set_color(cr, hex(0xFFD23F));
    cairo_fill(cr);
  } else if (n % 5 == 4) {
    cairo_arc(cr, w / 2, h / 2, 11, 0, 2 * kPi);
    set_color(cr, hex(0xE84A5F));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  rounded_rect(cr, 3, 3, w - 6, h - 6, 6);
  stroke_line(cr, {1, 1, 1}, 3);
}

void versus_badge(cairo_t* cr, double size) {
  const double c = size / 2;
  star_path(cr, c, c, c - 4, c * 0.68, 12);
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c * 0.8, 4, c, c, c);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.36, 0.62);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only gives up the one from
  // creation.
  cairo_pattern_destroy(g);
  stroke_line(cr, {1, 1, 1}, 5);
  centred_text(cr, "VS", c, c, size * 0.34, {1, 1, 1});
}

void gauge(cairo_t* cr) {
  const double c = 95, r = 80;
  cairo_arc(cr, c, c, r + 8, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFF4FA), 3);
  const Rgb bands[] = {hex(0xE84A5F), hex(0xFF9F43), hex(0xFFD23F), hex(0x6BCB77)};
  for (int i = 0; i < 4; ++i) {
    // Angles from pi to 2 pi cross the top half from left to right, so the red band lies at the
    // left end and the green one at the right, 45 degrees each.
    const double a0 = kPi + i * kPi / 4, a1 = a0 + kPi / 4;
    cairo_arc(cr, c, c, r - 10, a0, a1);
    stroke_line(cr, bands[i], 18);
  }
  for (int i = 0; i <= 8; ++i) {
    const double a = kPi + i * kPi / 8;
    // Nine ticks, 22.5 degrees apart, run from radius 54 to 46, inside the coloured bands, whose
    // inner edge is at 61.
    cairo_move_to(cr, c + std::cos(a) * (r - 26), c + std::sin(a) * (r - 26));
    cairo_line_to(cr, c + std::cos(a) * (r - 34), c + std::sin(a) * (r - 34));
    stroke_line(cr, hex(0x5B3A7A), 3);
  }
}

// The needle points straight up from the centre, so turning the sprite turns it.
void pointer(cairo_t* cr) {
  // Same centre and sprite size as the gauge, so the two can be stacked directly. The tip reaches
  // radius 68, within the coloured bands.
  const double c = 95;
  cairo_move_to(cr, c - 7, c);
  cairo_line_to(cr, c, c - 68);
  cairo_line_to(cr, c + 7, c);
  cairo_close_path(cr);
  paint_solid(cr, hex(0xC2185B), 2);
  cairo_arc(cr, c, c, 12, 0, 2 * kPi);
  paint_solid(cr, hex(0x5B3A7A), 2);
  cairo_arc(cr, c - 3, c - 3, 4, 0, 2 * kPi);
  set_color(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
}

void ribbon(cairo_t* cr, double w, double h) {
  // tails
  for (const int side : {-1, 1}) {
    // The sign of side makes both tails grow inwards from their edge. At width 640 the left tail
    // spans 0 to 102 with its notch at 38, and the body, starting at 64, covers the inner end.
    const double x = side < 0 ? 0 : w;
    cairo_move_to(cr, x, h * 0.3);
    cairo_line_to(cr, x + side * -w * 0.16, h * 0.3);
    cairo_line_to(cr, x + side * -w * 0.16, h * 0.9);
    cairo_line_to(cr, x, h * 0.9);
    cairo_line_to(cr, x + side * -w * 0.06, h * 0.6);
    cairo_close_path(cr);
    set_color(cr, hex(0xB0B0C0));
    cairo_fill(cr);
  }
  cairo_move_to(cr, w * 0.1, h * 0.12);
  cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.65, h * 0.02, w * 0.9, h * 0.12);
  cairo_line_to(cr, w * 0.9, h * 0.78);
  // Bends upwards by the same amount as the top edge, so the body keeps an even height of 0.66 h.
  cairo_curve_to(cr, w * 0.65, h * 0.68, w * 0.35, h * 0.68, w * 0.1, h * 0.78);
  cairo_close_path(cr);
  vertical_gradient(cr, 0, h, {1, 1, 1}, hex(0xDCD8E6));
  stroke_line(cr, {1, 1, 1}, 4);
}

void winner_crown(cairo_t* cr) {
  cairo_move_to(cr, 20, 140);
  cairo_line_to(cr, 12, 40);
  cairo_line_to(cr, 62, 90);
  cairo_line_to(cr, 110, 18);
  cairo_line_to(cr, 158, 90);
  cairo_line_to(cr, 208, 40);
  cairo_line_to(cr, 200, 140);
  cairo_close_path(cr);
  vertical_gradient(cr, 18, 140, Rgb{1.0, 0.93, 0.55}, Rgb{0.93, 0.62, 0.1});
  stroke_line(cr, hex(0xA8700A), 5);
  // Painted after the points so that it hides their bottom edge at y 140.
  rounded_rect(cr, 18, 128, 184, 30, 10);
  paint_solid(cr, hex(0xE3A51C), 3);
  // These are the three tips of the outline above; move them together.
  for (const Pt p : {Pt{12, 40}, Pt{110, 18}, Pt{208, 40}}) {
    cairo_arc(cr, p.x, p.y, 10, 0, 2 * kPi);
    paint_solid(cr, hex(0xFFF3B0), 2);
  }
  gem(cr, 110, 108, 14, hex(0xE84A5F));
  gem(cr, 60, 116, 9, hex(0x4AA8FF));
  gem(cr, 160, 116, 9, hex(0x6BCB77));
  sparkle(cr, 186, 76, 12, {1, 1, 1});
}

void spinner(cairo_t* cr) {
  const double c = 64;
  for (int i = 0; i < 12; ++i) {
    // Dots sit 30 degrees apart and grow clockwise from radius 4 to about 10, and from 0.25 to
    // 0.91 opacity, which forms the fading tail.
    const double a = i * kPi / 6;
    cairo_arc(cr, c + std::cos(a) * 50, c + std::sin(a) * 50, 4 + i * 0.55, 0, 2 * kPi);
    set_color(cr, hex(0xC86CFF), 0.25 + i * 0.06);
    cairo_fill(cr);
  }
}

void ready_mark(cairo_t* cr) {
  cairo_arc(cr, 45, 45, 38, 0, 2 * kPi);
  paint_solid(cr, hex(0x3FB8AF), 0);
  cairo_arc(cr, 45, 45, 38, 0, 2 * kPi);
  stroke_line(cr, {1, 1, 1}, 6);
  cairo_move_to(cr, 26, 46);
  cairo_line_to(cr, 40, 60);
  cairo_line_to(cr, 65, 31);
  stroke_line(cr, {1, 1, 1}, 9);
}

void spotlight(cairo_t* cr) {
  const double w = 760, h = 1500;
  cairo_move_to(cr, w * 0.38, 0);
  cairo_line_to(cr, w * 0.62, 0);
  cairo_line_to(cr, w, h * 0.92);
  cairo_line_to(cr, 0, h * 0.92);
  cairo_close_path(cr);
  // The fade spans the full 1500 pixels while the beam ends at 1380, so its foot still has about
  // 0.12 opacity.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Centred on the foot of the beam and just as wide, so the pool of light meets both beam edges.
  ellipse_path(cr, w / 2, h * 0.92, w * 0.5, 60);
  set_color(cr, {1, 1, 0.9}, 0.35);
  cairo_fill(cr);
}

void stage(cairo_t* cr) {
  const double w = 560, h = 640;
  rounded_rect(cr, 6, 6, w - 12, h - 12, 40);
  vertical_gradient(cr, 0, h, hex(0x6A3FA0), hex(0xF7A8D8));
  stroke_line(cr, {1, 1, 1}, 6);
  // curtains at the sides
  for (const int side : {0, 1}) {
    const double x0 = side == 0 ? 14 : w - 14;
    // Mirrors one curtain shape for both sides; each narrows from 120 pixels at the top to 30 at
    // the bottom.
    const double dir = side == 0 ? 1 : -1;
    cairo_move_to(cr, x0, 14);
    cairo_line_to(cr, x0 + dir * 120, 14);
    cairo_curve_to(cr, x0 + dir * 70, 200, x0 + dir * 40, 420, x0 + dir * 30, h - 14);
    cairo_line_to(cr, x0, h - 14);
    cairo_close_path(cr);
    set_color(cr, hex(0xC2185B), 0.9);
    cairo_fill(cr);
  }
  ellipse_path(cr, w / 2, h - 70, w * 0.36, 34);
  set_color(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
  for (const Pt p : {Pt{160, 90}, Pt{400, 120}, Pt{280, 60}}) sparkle(cr, p.x, p.y, 14, {1, 1, 1}, 0.9);
}

void bar_frame(cairo_t* cr, double w, double h) {
  // A corner radius of half the inner height gives fully round ends, 29 pixels for a height of 64.
  rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  set_color(cr, hex(0x3A1F5A), 0.75);
  cairo_fill_preserve(cr);
  stroke_line(cr, {1, 1, 1}, 4);
}

void board(cairo_t* cr) {
  const double w = 1000, h = 500;
  rounded_rect(cr, 10, 10, w - 20, h - 20, 48);
  vertical_gradient(cr, 0, h, {1, 1, 1}, hex(0xF3E8FA));
  stroke_line(cr, hex(0xC86CFF), 8);
  rounded_rect(cr, 40, 28, w - 80, 90, 36);
  set_color(cr, hex(0xFFE3F1));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    // Rows start at y 168, 248 and 328, leaving 16 pixels between them and 230 at either side.
    rounded_rect(cr, 230, 168 + i * 80, 540, 64, 24);
    set_color(cr, hex(0xF5EDFA));
    cairo_fill(cr);
  }
}

}  // namespace

// The sizes passed here must agree with the constants inside the draw functions, which don't
// receive the sprite size. Numbering starts at 0, giving avatar/0 to 17 and flag/0 to 15, and the
// same n picks the colours and shapes, so a given name keeps its look.
void make_level_art(SpriteSink& sink) {
  for (int n = 0; n < 18; ++n) sprite(sink, "avatar/" + std::to_string(n), 160, 160, [n](cairo_t* cr) { portrait(cr, n); });
  sprite(sink, "avatar/silhouette", 160, 160, silhouette);
  for (int n = 0; n < 16; ++n) sprite(sink, "flag/" + std::to_string(n), 90, 62, [n](cairo_t* cr) { flag(cr, n); });
  sprite(sink, "ui/versus", 200, 200, [](cairo_t* cr) { versus_badge(cr, 200); });
  sprite(sink, "ui/gauge", 190, 190, gauge);
  sprite(sink, "ui/pointer", 190, 190, pointer);
  sprite(sink, "ui/ribbon", 640, 150, [](cairo_t* cr) { ribbon(cr, 640, 150); });
  sprite(sink, "ui/winner_crown", 220, 170, winner_crown);
  sprite(sink, "ui/spinner", 128, 128, spinner);
  sprite(sink, "ui/ready", 90, 90, ready_mark);
  sprite(sink, "ui/spotlight", 760, 1500, spotlight);
  sprite(sink, "ui/stage", 560, 640, stage);
  sprite(sink, "ui/bar_frame", 300, 64, [](cairo_t* cr) { bar_frame(cr, 300, 64); });
  sprite(sink, "ui/board", 1000, 500, board);
}

}  // namespace art
