// Face make-up layers: eyes (plain and with eye shadow), lips and blush.
#include <array>
#include <cmath>
#include <string>

#include "anatomy.h"
#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace an = anatomy;

namespace {

// The default value is the plain eye. The lid and outer colours, shimmer and height are read only
// when shadow is set, while wing is tested on its own and works without shadow.
struct EyeLook {
  bool shadow = false;
  Rgb lid{};        // main shadow colour
  Rgb outer{};      // colour at the outer corner
  bool shimmer = false;
  bool wing = false;  // winged liner
  double height = 1;  // how far the shadow reaches towards the brow
};

const Rgb kIris = hex(0x7B4A2A);
const Rgb kLiner = hex(0x2A1A1A);
const Rgb kBrow = hex(0x4A3024);

// Upper lid from the outer corner (x = 249) to the inner corner (x = 287), right eye.
void upper_lid(cairo_t* cr, bool move = true) {
  // With move false the curve continues from the current point, so the caller must already have
  // set one. That lets the lid line be appended to a longer path.
  if (move) cairo_move_to(cr, 249, 173);
  cairo_curve_to(cr, 254, 159, 280, 155, 288, 171);
}

// Only builds the path and leaves it current, so the caller decides whether to fill it, clip to it
// or both. The lower curve ends exactly where upper_lid began, at (249, 173).
void eye_shape(cairo_t* cr) {
  cairo_new_sub_path(cr);
  upper_lid(cr);
  cairo_curve_to(cr, 280, 182, 258, 184, 249, 173);
  cairo_close_path(cr);
}

// Paints one eye from back to front: brow, shadow, eyeball, liner, lashes. Later parts cover the
// edges of earlier ones, so the order matters. The coordinates are fixed for one side of the face;
// paint_eyes gets the other side by mirroring.
void one_eye(cairo_t* cr, const EyeLook& look, int seed) {
  // brow
  cairo_move_to(cr, 246, 152);
  cairo_curve_to(cr, 254, 138, 274, 136, 290, 146);
  cairo_curve_to(cr, 274, 141, 256, 143, 246, 152);
  cairo_close_path(cr);
  set_color(cr, kBrow);
  // The path is kept so that the same outline can also be stroked, which thickens the brow a
  // little and rounds off its thin ends.
  cairo_fill_preserve(cr);
  stroke_line(cr, kBrow, 1.8);
  if (look.shadow) {
    cairo_save(cr);
    cairo_move_to(cr, 244, 174);
    // Height moves only the control points, so the shadow's corners stay put while its arch rises.
    // At height 1 the control points lie at y = 140 and 130, at 1.3 they lie at 138.2 and 128.8.
    cairo_curve_to(cr, 244, 146 - 6 * look.height, 284, 134 - 4 * look.height, 293, 170);
    upper_lid(cr, false);
    cairo_line_to(cr, 288, 171);
    cairo_curve_to(cr, 280, 155, 254, 159, 249, 173);
    cairo_close_path(cr);
    // From here to the restore, the colour and the shimmer are both confined to the shadow's
    // shape.
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(244, 0, 292, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, look.outer.r, look.outer.g, look.outer.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, look.lid.r, look.lid.g, look.lid.b, 1);
    cairo_set_source(cr, g);
    // fades out towards the brow
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 144, 0, 165);
    // A mask uses only the alpha of its pattern, so the black here never shows. Above y = 144 the
    // opacity stays at 0.25 and below y = 165 at 0.95, because a gradient extends its end stops.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.95);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(g);
    if (look.shimmer) {
      // The seed differs between the two eyes, so the sparkles are not mirror images of each
      // other.
      Rng rng(static_cast<std::uint64_t>(seed) * 31u);
      for (int i = 0; i < 9; ++i) sparkle(cr, rng.range(250, 288), rng.range(150, 164), rng.range(1.2, 2.6), {1, 1, 1}, 0.9);
    }
    cairo_restore(cr);
  }
  // white, iris, pupil, highlights
  eye_shape(cr);
  set_color(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The iris has radius 10 and reaches from y = 161 to 181, so it needs this clip to be cut off by
  // the lids. The clip holds until the restore after the lid shadow.
  cairo_clip(cr);
  // The inner circle sits up and to the left of the iris centre, which moves the light spot off
  // centre. The outer circle matches the arc filled below, so the dark stop lands on the iris rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(266, 167, 1, 269, 171, 10);
  const Rgb light = lighter(kIris, 0.45), dark = darker(kIris, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_arc(cr, 269, 171, 10, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, 269, 171, 4.8, 0, 2 * kPi);
  set_color(cr, hex(0x1A0F0A));
  cairo_fill(cr);
  cairo_arc(cr, 265, 166.5, 3, 0, 2 * kPi);
  // Both highlights share one path. Cairo joins the arcs with a line, but closing the path runs
  // back along the same line, so it adds no area to the fill.
  cairo_arc(cr, 273.5, 175, 1.4, 0, 2 * kPi);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
  // shadow of the upper lid on the eyeball
  cairo_move_to(cr, 249, 173);
  upper_lid(cr, false);
  set_color(cr, hex(0x6B4A4A), 0.25);
  // The stroke is centred on the lid line and the clip drops its upper half, leaving a soft band
  // on the eyeball only.
  cairo_set_line_width(cr, line_width(cr, 6));
  cairo_stroke(cr);
  cairo_restore(cr);
  // lower lash line and upper liner with lashes at the outer corner
  cairo_move_to(cr, 252, 176);
  cairo_curve_to(cr, 260, 183, 278, 183, 286, 174);
  stroke_line(cr, kLiner, 1.4, 0.45);
  upper_lid(cr);
  stroke_line(cr, kLiner, 3.4);
  if (look.wing) {
    cairo_move_to(cr, 252, 167);
    cairo_line_to(cr, 240, 160);
    cairo_line_to(cr, 250, 172);
    cairo_close_path(cr);
    set_color(cr, kLiner);
    cairo_fill(cr);
  }
  // Each lash starts further in and higher up along the lid. The first runs from (250, 170) to
  // (243, 161), the last from (261, 161.6) to (253, 154.2).
  for (int i = 0; i < 3; ++i) {
    const double x = 250 + i * 5.5, y = 170 - i * 4.2;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 4, y - 3, x - 6, y - 6, x - 7 - i * 0.5, y - 9 + i * 0.8);
    stroke_line(cr, kLiner, 1.8);
  }
}

// Uses two seeds, seed and seed + 1. Callers that number items should therefore step by two, as
// make_face does with n * 2: item 3 takes 6 and 7, item 4 takes 8 and 9.
void paint_eyes(cairo_t* cr, const EyeLook& look, int seed) {
  one_eye(cr, look, seed);
  mirrored(cr, [&] { one_eye(cr, look, seed + 1); });
}

// A closed right eye for the blink: the lid in the skin's colour over the whole eye,
// a soft crease above, and the lash line curving down with its lashes.
void one_closed_eye(cairo_t* cr, Rgb skin) {
  // Enlarges the eye shape about its middle, x = (249 + 288) / 2 = 268.5, so the lid also covers
  // the liner around the open eye. Cairo transforms points as they are added, so the path keeps
  // its enlarged size after the restore.
  cairo_save(cr);
  cairo_translate(cr, 268.5, 171);
  cairo_scale(cr, 1.12, 1.25);
  cairo_translate(cr, -268.5, -171);
  eye_shape(cr);
  cairo_restore(cr);
  // and over the open eye's lashes at the outer corner
  ellipse_path(cr, 252, 166, 11, 8);
  set_color(cr, darker(skin, 0.04));
  cairo_fill(cr);
  cairo_move_to(cr, 251, 168);
  cairo_curve_to(cr, 258, 160, 279, 158, 286, 167);
  stroke_line(cr, darker(skin, 0.22), 1.4, 0.7);
  cairo_move_to(cr, 249, 173);
  cairo_curve_to(cr, 256, 181, 280, 182, 288, 172);
  stroke_line(cr, kLiner, 3.0);
  // These lashes point down, unlike those of the open eye: the first runs from (251, 176.5) to
  // (244, 182.5).
  for (int i = 0; i < 3; ++i) {
    const double x = 251 + i * 5.5, y = 176.5 + i * 1.6;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 3, y + 3, x - 5, y + 5, x - 7 - i * 0.5, y + 6);
    stroke_line(cr, kLiner, 1.6);
  }
}

// Derives a look from the item number alone, counting from 1. Item 6 takes the sixth colour with a
// darker outer corner and shimmer but no wing; item 11 gets a wing and an outer corner of random
// hue.
EyeLook eyeshade_look(int n) {
  static constexpr std::array<std::uint32_t, 14> kLid = {0xF7A1C4, 0xB388EB, 0x7FC8F8, 0xE8A87C, 0x9BE3B5, 0xFFC857,
                                                         0xD65DB1, 0x6C8EF2, 0xC9A27E, 0xFF8FA3, 0x8E7DBE, 0x4EC5C1,
                                                         0xE2B4FF, 0xF28C28};
  Rng rng = item_rng("eyeshade", n);
  EyeLook l;
  l.shadow = true;
  l.lid = hex(kLid[static_cast<std::size_t>(n - 1) % kLid.size()]);
  // For n % 3 == 1 the random hue is drawn and then replaced below. The draw still advances the
  // generator, so skipping it would change the height picked for those items.
  l.outer = (n % 3 == 0) ? darker(l.lid, 0.35) : hsv(rng.range(0, 360), 0.55, 0.8);
  if (n % 3 == 1) l.outer = darker(l.lid, 0.15);
  l.shimmer = n % 2 == 0;
  l.wing = n % 4 == 3;
  l.height = 0.8 + 0.5 * rng.uniform();
  return l;
}

struct LipLook {
  Rgb color;
  double gloss = 0.4;
  bool glitter = false;
  bool ombre = false;
};

// Paints the upper lip, then the lower, then the effects on top. The two lambdas trace the seam
// between the lips with the same curves in opposite directions; a change to one must be made in
// the other or a gap opens.
void paint_lips(cairo_t* cr, const LipLook& look, int seed) {
  auto upper = [&] {
    cairo_move_to(cr, 283, 229);
    cairo_curve_to(cr, 289, 223, 294, 218.5, 300, 222.5);
    cairo_curve_to(cr, 306, 218.5, 311, 223, 317, 229);
    cairo_curve_to(cr, 310, 231, 305, 230, 300, 230.5);
    cairo_curve_to(cr, 295, 230, 290, 231, 283, 229);
    cairo_close_path(cr);
  };
  auto lower = [&] {
    cairo_move_to(cr, 283, 229);
    cairo_curve_to(cr, 290, 231, 295, 230, 300, 230.5);
    cairo_curve_to(cr, 305, 230, 310, 231, 317, 229);
    cairo_curve_to(cr, 312, 239, 306, 241, 300, 241);
    cairo_curve_to(cr, 294, 241, 288, 239, 283, 229);
    cairo_close_path(cr);
  };
  const Rgb c = look.color;
  upper();
  paint_solid(cr, darker(c, 0.08), 1.4);
  lower();
  paint_solid(cr, c, 1.4);
  if (look.ombre) {
    ellipse_path(cr, 300, 230, 10, 4.5);
    set_color(cr, darker(c, 0.4), 0.55);
    cairo_fill(cr);
  }
  // Drawn after the ombre so the mouth line stays crisp, and one unit short of each corner of the
  // lips.
  cairo_move_to(cr, 284, 229);
  cairo_curve_to(cr, 290, 231, 295, 230, 300, 230.8);
  cairo_curve_to(cr, 305, 230, 310, 231, 316, 229);
  stroke_line(cr, darker(c, 0.5), 1.4);
  ellipse_path(cr, 302, 235.5, 6, 2.2);
  set_color(cr, {1, 1, 1}, look.gloss);
  cairo_fill(cr);
  if (look.glitter) {
    Rng rng(static_cast<std::uint64_t>(seed) * 131u);
    // Nothing clips the glitter, so these ranges alone keep it around the mouth.
    for (int i = 0; i < 8; ++i) sparkle(cr, rng.range(287, 313), rng.range(224, 238), rng.range(0.8, 1.7), {1, 1, 1}, 0.95);
  }
}

// The effects follow separate cycles and can combine: item 14 has both glitter (14 % 4 = 2) and
// ombre (14 % 5 = 4), with the low gloss.
LipLook lipstick_look(int n) {
  static constexpr std::array<std::uint32_t, 14> kLips = {0xD7263D, 0xF45B9A, 0xFF7F6B, 0x9E2A5E, 0x7D3C98, 0xC98B7A,
                                                          0xFF7A2F, 0xE0218A, 0x7A1F3D, 0xF6A192, 0xB5838D, 0xC2185B,
                                                          0xE57C8E, 0x8E44AD};
  LipLook l;
  l.color = hex(kLips[static_cast<std::size_t>(n - 1) % kLips.size()]);
  l.gloss = (n % 3 == 0) ? 0.75 : 0.35;
  l.glitter = n % 4 == 2;
  l.ombre = n % 5 == 4;
  return l;
}

void paint_blush(cairo_t* cr, int n) {
  static constexpr std::array<std::uint32_t, 12> kBlush = {0xFF8FAB, 0xFFA07A, 0xF26B8A, 0xE88D97, 0xFF6F91, 0xD291BC,
                                                           0xFFB385, 0xE75480, 0xF4978E, 0xC77DFF, 0xFF5D8F, 0xF8AD9D};
  const Rgb c = hex(kBlush[static_cast<std::size_t>(n - 1) % kBlush.size()]);
  // Twelve colours against six shapes means items 1 to 12 use each shape twice, in different
  // colours. Item 8 is the eighth colour with lines.
  const int shape = (n - 1) % 6;  // 0 round, 1 lines, 2 hearts, 3 freckles, 4 sparkles, 5 wide
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    // The second pass flips about x = 300, the middle of the 600-wide frame, so the cheek at x =
    // 258 also appears at x = 342.
    if (side) {
      cairo_translate(cr, 600, 0);
      cairo_scale(cr, -1, 1);
    }
    const double x = 258, y = 208;
    const double rx = shape == 5 ? 26 : 20, ry = shape == 5 ? 13 : 11;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A unit circle with a unit gradient is stretched into the ellipse. The scale is undone before
    // the accents are drawn, otherwise their lines and dots would be squashed too.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, shape == 2 ? 0.35 : 0.65);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    const Rgb deep = darker(c, 0.2);
    switch (shape) {
      case 1:
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, x - 9 + i * 7, y + 4);
          cairo_line_to(cr, x - 5 + i * 7, y - 4);
          stroke_line(cr, deep, 1.8, 0.8);
        }
        break;
      case 2:
        heart_path(cr, x, y, 8);
        set_color(cr, c, 0.8);
        cairo_fill(cr);
        break;
      case 3:
        for (const Pt p : {Pt{-9, -3}, Pt{-3, 2}, Pt{4, -4}, Pt{9, 1}, Pt{-6, 6}, Pt{2, 6}}) {
          cairo_arc(cr, x + p.x, y + p.y, 1.3, 0, 2 * kPi);
          set_color(cr, hex(0xA0522D), 0.55);
          // Filling dot by dot clears the path each time, so no lines join the freckles.
          cairo_fill(cr);
        }
        break;
      case 4:
        sparkle(cr, x + 9, y - 5, 4, {1, 1, 1}, 0.95);
        sparkle(cr, x - 7, y + 3, 2.6, {1, 1, 1}, 0.9);
        break;
      default:
        break;
    }
    cairo_restore(cr);
  }
}

}  // namespace

void make_face(SpriteSink& sink) {
  const Box& eyes = box_of(Layer::Eyes);
  const Rect eye_ink = make_sprite(sink, "char/eyes_default", eyes, [](cairo_t* cr) { paint_eyes(cr, EyeLook{}, 0); });
  (void)eye_ink;
  make_item_set(sink, Layer::Eyes, "eyeshade/", "eyeshade", 14,
                [](cairo_t* cr, int n) { paint_eyes(cr, eyeshade_look(n), n * 2); });
  // One lid sprite per skin tone, in the same box as the eyes so that it lies exactly over them.
  for (int n = 1; n <= 6; ++n)
    make_sprite(sink, "char/eyelids" + std::to_string(n), eyes, [n](cairo_t* cr) {
      one_closed_eye(cr, skin_tone(n));
      mirrored(cr, [&] { one_closed_eye(cr, skin_tone(n)); });
    });
  make_sprite(sink, "char/lips_default", box_of(Layer::Lips),
              [](cairo_t* cr) { paint_lips(cr, LipLook{.color = hex(0xE08A8E), .gloss = 0.35}, 0); });
  make_item_set(sink, Layer::Lips, "lips/", "lips", 14, [](cairo_t* cr, int n) { paint_lips(cr, lipstick_look(n), n); });
  IconSpec blush_icon;
  blush_icon.fit = Rect{214, 120, 386, 272};
  blush_icon.margin = 4;
  // Blush alone is only two faint patches, so its icon gets a face beneath. The lip values repeat
  // those of the default lips sprite and need to change together with them.
  blush_icon.underlay = [](cairo_t* cr) {
    paint_head_underlay(cr, skin_tone(1));
    paint_eyes(cr, EyeLook{}, 0);
    paint_lips(cr, LipLook{.color = hex(0xE08A8E), .gloss = 0.35}, 0);
  };
  make_item_set(sink, Layer::Blush, "blush/", "blush", 12, paint_blush, blush_icon);
}

}  // namespace art
