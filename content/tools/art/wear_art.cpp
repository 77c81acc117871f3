// Accessories worn or held: gloves, shoes, glasses, handbags and bouquets.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "anatomy.h"
#include "garment.h"
#include "generators.h"
#include "items.h"

namespace art {

namespace an = anatomy;

namespace {

// ---- gloves ----------------------------------------------------------------

void paint_one_glove(cairo_t* cr, int n) {
  // The glove covers the arm from t0 down to 1.0 and then the hand, so a smaller t0 makes a longer
  // glove. The lengths cycle with n: 1 gives 0.40, 2 gives 0.62, 3 gives 0.86, and 4 starts over.
  const double tops[3] = {0.40, 0.62, 0.86};
  const double t0 = tops[(n - 1) % 3];
  Fabric f{.base = fashion_color(n * 7 + 4)};
  const bool black = n % 4 == 3;
  // Numbers 1, 5 and 9 turn white, 3, 7 and 11 turn near black. Both overrides come before the
  // dots and the outline colour, because those are derived from f.base.
  if (n % 4 == 1) f.base = hex(0xFFFFFF);
  if (black) f.base = hex(0x1E1E2E);
  if (n % 5 == 2) {
    f.pattern = Pattern::Dots;
    f.accent = lighter(f.base, 0.6);
    f.scale = 8;
  }
  const Rgb line = darker(f.base, 0.45);
  // Runs the given paint step once for the arm and once for the hand. The step has to consume the
  // current path, as cairo_stroke and cairo_fill do, or the arm outline would still be there when
  // the hand is added.
  auto parts = [&](auto&& paint) {
    an::arm_path(cr, t0, 1.0, 2.5, false, true);
    paint();
    an::hand_path(cr, 1.8);
    paint();
  };
  // Both outlines are stroked before either part is filled. The fills then cover the inner half of
  // the strokes and the seam at the wrist, so arm and hand read as one piece.
  parts([&] {
    // A darkened near-black would not show against the glove, so black gloves get a lighter grey
    // outline instead.
    set_color(cr, black ? hex(0x55556A) : line);
    cairo_set_line_width(cr, line_width(cr, 5));
    cairo_stroke(cr);
  });
  cairo_push_group(cr);
  parts([&] {
    set_color(cr, f.base);
    cairo_fill(cr);
  });
  // ATOP paints only where the group already has pixels, which trims the fabric rectangle to the
  // glove shape. The group keeps the canvas below from counting as glove, and popping it also
  // restores the normal operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  fill_fabric_area(cr, f, 120, 380, 240, 720);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // opening at the top of the glove and finger creases
  const Pt top = an::arm_point(t0);
  const double r = an::arm_radius(t0) + 2.5;
  const Pt below = an::arm_point(t0 + 0.05);
  // Direction of the arm at the opening, taken from a second point slightly further down. Rotating
  // by ang - kPi / 2 makes local y run along the arm: for an arm hanging straight down ang is kPi
  // / 2 and the rotation is zero.
  const double ang = std::atan2(below.y - top.y, below.x - top.x);
  cairo_save(cr);
  cairo_translate(cr, top.x, top.y);
  cairo_rotate(cr, ang - kPi / 2);
  // Lace edge on every third glove: six half circles bulging away from the hand. Their centres are
  // r / 3 apart and their radius is r / 5.5, a little over half that spacing, so neighbours
  // overlap and leave no gaps.
  if (n % 3 == 0) {
    for (int i = 0; i < 6; ++i) {
      cairo_arc(cr, -r + (i + 0.5) * r / 3, 0, r / 5.5, kPi, 2 * kPi);
      set_color(cr, {1, 1, 1});
      cairo_fill(cr);
    }
  }
  cairo_move_to(cr, -r, 0);
  cairo_curve_to(cr, -r * 0.5, 4, r * 0.5, 4, r, 0);
  stroke_line(cr, line, 2.4);
  // Drawn while the opening's transform is still active, so {0, 6} lies just inside the cuff,
  // whatever the glove length or arm angle.
  if (n % 4 == 2) garment::paint_bow(cr, {0, 6}, 14, lighter(f.base, 0.4));
  cairo_restore(cr);
  cairo_save(cr);
  // From here the coordinates are those of the hand, so the creases follow its pose without
  // knowing where it is on the canvas.
  an::hand_transform(cr);
  cairo_move_to(cr, 7, 18);
  cairo_curve_to(cr, 5, 30, 7, 40, 12, 47);
  stroke_line(cr, line, 1.5, 0.6);
  for (double x : {-6.0, 0.0, 6.0}) {
    cairo_move_to(cr, x, 50);
    cairo_line_to(cr, x + 0.5, 61);
    stroke_line(cr, line, 1.3, 0.5);
  }
  cairo_restore(cr);
}

// ---- shoes -----------------------------------------------------------------

enum class ShoeKind { Pump, Sandal, AnkleBoot, Sneaker, MaryJane, Flat, CalfBoot, Platform, HighTop, Glass };

// One row per shoe number. The kind picks the drawing steps in paint_one_shoe, while pattern and
// bow vary the look within a kind.
struct ShoeDesign {
  ShoeKind kind;
  Pattern pattern;
  bool bow;
};

// Row n - 1 belongs to shoe n, so the order is part of the numbering. paint_one_shoe also tests
// for n == 8 and n == 13, which are the two CalfBoot rows; moving rows means changing those tests
// too.
constexpr std::array<ShoeDesign, 16> kShoes = {{
    {ShoeKind::Pump, Pattern::Plain, false},     {ShoeKind::Sandal, Pattern::Plain, false},
    {ShoeKind::AnkleBoot, Pattern::Plain, false}, {ShoeKind::Sneaker, Pattern::Plain, false},
    {ShoeKind::MaryJane, Pattern::Plain, false}, {ShoeKind::Flat, Pattern::Plain, true},
    {ShoeKind::Pump, Pattern::Sparkles, false},  {ShoeKind::CalfBoot, Pattern::Plain, false},
    {ShoeKind::Sandal, Pattern::Sparkles, false}, {ShoeKind::Platform, Pattern::Dots, false},
    {ShoeKind::Pump, Pattern::Plain, true},      {ShoeKind::HighTop, Pattern::Stripes, false},
    {ShoeKind::CalfBoot, Pattern::Checks, false}, {ShoeKind::Sandal, Pattern::Plain, true},
    {ShoeKind::MaryJane, Pattern::Dots, false},  {ShoeKind::Glass, Pattern::Sparkles, false},
}};

// Shoe body over the foot from y0 down, with a curved topline.
// Shoe body over the foot below a topline that runs from the heel (y0) down to the toes.
void vamp_path(cairo_t* cr, double y0, double grow) {
  cairo_save(cr);
  cairo_move_to(cr, 300, y0 - 10);
  cairo_line_to(cr, 276, y0 - 4);
  cairo_curve_to(cr, 262, y0 + 4, 250, y0 + 14, 236, y0 + 34);
  cairo_line_to(cr, 200, y0 + 40);
  cairo_line_to(cr, 200, 1200);
  cairo_line_to(cr, 300, 1200);
  cairo_close_path(cr);
  cairo_clip(cr);
  an::foot_path(cr, grow);
  cairo_restore(cr);
}

void paint_one_shoe(cairo_t* cr, int n) {
  // n has to be from 1 to 16, since it indexes the table directly.
  const ShoeDesign& d = kShoes[static_cast<std::size_t>(n - 1)];
  Fabric f{.base = fashion_color(n * 5 + 6), .accent = {1, 1, 1}, .pattern = d.pattern, .scale = 8, .seed = n};
  if (d.pattern == Pattern::Stripes) f.accent = hex(0xFFFFFF);
  if (d.kind == ShoeKind::AnkleBoot) f.base = hex(0x8B5A3C);
  if (d.kind == ShoeKind::CalfBoot && n == 8) f.base = hex(0xFFFFFF);
  // Taken after the colour overrides above, so heel and sole match the final colour of the boots.
  const Rgb sole = darker(f.base, 0.45);
  // Each kind that has a heel draws it first, so that the upper and the sole overlap its top edge.
  auto heel = [&] {
    cairo_move_to(cr, 266, 1146);
    cairo_line_to(cr, 280, 1140);
    cairo_line_to(cr, 276, 1184);
    cairo_line_to(cr, 271, 1184);
    cairo_close_path(cr);
    paint_solid(cr, sole, 1.6);
  };
  // sole along the underside of the foot, from the heel seat to the toe
  auto sole_line = [&](double thick) {
    // thick moves the upper edge up and the lower edge down at the same time, so the sole grows
    // around a fixed line. At the toe, 5 puts the lower corner at 1174 and the platform's 14 puts
    // it at 1177.6.
    cairo_move_to(cr, 281, 1146 - thick * 0.5);
    cairo_curve_to(cr, 262, 1160, 242, 1166, 226, 1176 - thick * 0.3);
    cairo_curve_to(cr, 218, 1177, 214, 1172, 216, 1168 - thick * 0.6);
    cairo_line_to(cr, 216, 1172 + thick * 0.4);
    cairo_curve_to(cr, 220, 1181 + thick * 0.2, 232, 1181 + thick * 0.3, 246, 1172 + thick * 0.4);
    cairo_curve_to(cr, 262, 1164 + thick * 0.3, 274, 1158 + thick * 0.2, 281, 1152);
    cairo_close_path(cr);
    paint_solid(cr, d.kind == ShoeKind::Sneaker || d.kind == ShoeKind::HighTop ? hex(0xFFFFFF) : sole, 1.6);
  };
  // the shaft of a boot around the lower leg
  auto shaft = [&](double t0) {
    cairo_save(cr);
    an::leg_path(cr, t0, 1.0, 3.5, false, false);
    // Leg and foot outlines are each needed twice, once to stroke and once to fill, and both
    // operations clear the current path. Copies are kept so they can be appended again.
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_new_path(cr);
    an::foot_path(cr, 3.5);
    cairo_path_t* foot = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_push_group(cr);
    // Same layering as the gloves: both strokes first, then both fills, so no line remains where
    // the shaft meets the foot. The fabric then goes on with ATOP and stays inside the boot.
    cairo_append_path(cr, p);
    set_color(cr, darker(f.base, 0.45));
    cairo_set_line_width(cr, line_width(cr, 5));
    cairo_stroke(cr);
    cairo_append_path(cr, foot);
    cairo_set_line_width(cr, line_width(cr, 5));
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    set_color(cr, f.base);
    cairo_fill(cr);
    cairo_append_path(cr, foot);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    fill_fabric_area(cr, f, 240, 930, 300, 1180);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // cairo_copy_path hands ownership to the caller, so both copies are released here, after their
    // last use.
    cairo_path_destroy(p);
    cairo_path_destroy(foot);
    cairo_restore(cr);
    // The rim is drawn after the group has been painted, otherwise the fills would hide it. It
    // sags 5 units at its control points to suggest a round opening.
    const Pt top = an::leg_point(t0);
    const double r = an::leg_radius(t0) + 3.5;
    cairo_move_to(cr, top.x - r, top.y);
    cairo_curve_to(cr, top.x - r / 2, top.y + 5, top.x + r / 2, top.y + 5, top.x + r, top.y);
    stroke_line(cr, darker(f.base, 0.45), 2.4);
  };
  switch (d.kind) {
    case ShoeKind::Pump:
    case ShoeKind::MaryJane:
      heel();
      vamp_path(cr, 1124, 3);
      paint_fabric(cr, f, 2.2);
      if (d.kind == ShoeKind::MaryJane) {
        // The strap is drawn twice along the same line, dark at width 6 and then coloured at 3.5,
        // which leaves a rim of 1.25 on each side. The button goes on last.
        cairo_move_to(cr, 254, 1112);
        cairo_line_to(cr, 281, 1106);
        stroke_line(cr, darker(f.base, 0.45), 6);
        cairo_move_to(cr, 254, 1112);
        cairo_line_to(cr, 281, 1106);
        stroke_line(cr, f.base, 3.5);
        cairo_arc(cr, 258, 1111, 3, 0, 2 * kPi);
        paint_solid(cr, hex(0xFFFFFF), 1);
      }
      sole_line(5);
      break;
    case ShoeKind::Flat:
      vamp_path(cr, 1132, 3);
      paint_fabric(cr, f, 2.2);
      sole_line(4);
      break;
    case ShoeKind::Platform:
      heel();
      vamp_path(cr, 1108, 3.5);
      paint_fabric(cr, f, 2.2);
      sole_line(14);
      break;
    case ShoeKind::Sandal:
      heel();
      // The sole comes before the straps here, unlike in the closed shoes, so that the straps lie
      // over its edge.
      sole_line(6);
      // Each strap is x and y of its start followed by x and y of its end. The curve is traced
      // twice because stroking the dark outline uses up the path.
      for (const auto& s : {std::array<double, 4>{244, 1128, 262, 1148}, std::array<double, 4>{224, 1150, 244, 1168},
                            std::array<double, 4>{254, 1098, 282, 1098}}) {
        cairo_move_to(cr, s[0], s[1]);
        cairo_curve_to(cr, s[0] + 6, s[1] + 8, s[2] - 4, s[3] + 2, s[2], s[3]);
        stroke_line(cr, darker(f.base, 0.45), 7);
        cairo_move_to(cr, s[0], s[1]);
        cairo_curve_to(cr, s[0] + 6, s[1] + 8, s[2] - 4, s[3] + 2, s[2], s[3]);
        stroke_line(cr, f.base, 4.5);
      }
      if (d.pattern == Pattern::Sparkles) gem(cr, 234, 1159, 4, hex(0xE8F1FF));
      break;
    case ShoeKind::Sneaker:
    case ShoeKind::HighTop:
      // The shaft already includes the foot, so it has to come before the vamp, the laces and the
      // sole, which would otherwise be covered.
      if (d.kind == ShoeKind::HighTop) shaft(0.9);
      vamp_path(cr, d.kind == ShoeKind::HighTop ? 1090 : 1100, 4);
      paint_fabric(cr, f, 2.2);
      for (int i = 0; i < 3; ++i) {
        // Each lace cross sits 8 left of and 10 below the one before, following the instep: (256,
        // 1118), (248, 1128), (240, 1138). Both strokes of a cross share one path and are drawn
        // together.
        const double x = 256 - i * 8, y = 1118 + i * 10;
        cairo_move_to(cr, x - 6, y - 4);
        cairo_line_to(cr, x + 6, y + 4);
        cairo_move_to(cr, x + 6, y - 4);
        cairo_line_to(cr, x - 6, y + 4);
        stroke_line(cr, hex(0xFFFFFF), 2);
      }
      sole_line(9);
      break;
    case ShoeKind::AnkleBoot:
      heel();
      shaft(0.86);
      sole_line(5);
      break;
    case ShoeKind::CalfBoot:
      heel();
      // A smaller start value reaches higher up the leg: 0.68 here against 0.86 for the ankle boot
      // and 0.9 for the high top.
      shaft(0.68);
      sole_line(5);
      // Only the checked calf boot is laced. The eight slanted strokes start at y 980 and step by
      // 18, so the last one starts at 1106.
      if (n == 13)
        for (int i = 0; i < 8; ++i) {
          const double y = 980 + i * 18;
          cairo_move_to(cr, 258, y);
          cairo_line_to(cr, 276, y + 8);
          stroke_line(cr, hex(0xFFFFFF), 1.8);
        }
      break;
    case ShoeKind::Glass: {
      // Heel, vamp and sole are composed in a group and faded once as a whole. Fading each piece
      // by itself would let the heel show through the vamp where they overlap.
      cairo_push_group(cr);
      heel();
      vamp_path(cr, 1110, 3);
      paint_fabric(cr, Fabric{.base = hex(0xBFE6FF), .accent = {1, 1, 1}, .pattern = Pattern::Sparkles, .scale = 7, .seed = 16}, 2);
      sole_line(4);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.85);
      // Drawn after the group so that the 0.85 alpha does not dim the highlight.
      sparkle(cr, 246, 1150, 6, {1, 1, 1}, 1);
      break;
    }
  }
  // The bow goes on after every other part so nothing covers it. Shoes 6, 11 and 14 have one, and
  // only 14 is a sandal, which gets the fixed pink.
  if (d.bow) garment::paint_bow(cr, {240, 1146}, 14, d.kind == ShoeKind::Sandal ? hex(0xFF5FA2) : lighter(f.base, 0.45));
}

// ---- glasses ---------------------------------------------------------------

enum class Lens { Round, Cat, Heart, Star, Aviator, Square, Oval, Butterfly };

// Adds the lens outline around c to the path and leaves painting to the caller. Shapes are laid
// out for the eye at the smaller x, so negative offsets point to the temple, as in the raised
// corner of Cat; the other eye comes from mirroring.
void lens_path(cairo_t* cr, Lens l, Pt c) {
  switch (l) {
    // The new sub path keeps cairo_arc from joining the arc to an earlier current point with a
    // straight line.
    case Lens::Round: cairo_new_sub_path(cr); cairo_arc(cr, c.x, c.y, 20, 0, 2 * kPi); break;
    case Lens::Oval: ellipse_path(cr, c.x, c.y, 24, 16); break;
    case Lens::Square: rounded_rect(cr, c.x - 24, c.y - 17, 48, 34, 7); break;
    case Lens::Heart: heart_path(cr, c.x, c.y - 1, 20); break;
    case Lens::Star: star_path(cr, c.x, c.y, 26, 12, 5); break;
    case Lens::Cat:
      cairo_move_to(cr, c.x - 27, c.y - 14);
      cairo_curve_to(cr, c.x - 10, c.y - 14, c.x + 16, c.y - 14, c.x + 23, c.y - 8);
      cairo_curve_to(cr, c.x + 26, c.y + 10, c.x + 8, c.y + 18, c.x - 6, c.y + 16);
      cairo_curve_to(cr, c.x - 20, c.y + 14, c.x - 24, c.y, c.x - 27, c.y - 14);
      cairo_close_path(cr);
      break;
    case Lens::Aviator:
      cairo_move_to(cr, c.x - 24, c.y - 14);
      cairo_line_to(cr, c.x + 22, c.y - 14);
      cairo_curve_to(cr, c.x + 26, c.y + 6, c.x + 14, c.y + 22, c.x, c.y + 20);
      cairo_curve_to(cr, c.x - 18, c.y + 18, c.x - 26, c.y + 4, c.x - 24, c.y - 14);
      cairo_close_path(cr);
      break;
    case Lens::Butterfly:
      cairo_move_to(cr, c.x - 28, c.y - 16);
      cairo_curve_to(cr, c.x - 4, c.y - 20, c.x + 20, c.y - 10, c.x + 22, c.y);
      cairo_curve_to(cr, c.x + 20, c.y + 18, c.x - 10, c.y + 20, c.x - 22, c.y + 8);
      cairo_close_path(cr);
      break;
  }
}

void paint_glasses(cairo_t* cr, int n) {
  static constexpr std::array<Lens, 14> kLens = {Lens::Round, Lens::Cat, Lens::Heart, Lens::Aviator, Lens::Square,
                                                 Lens::Star, Lens::Oval, Lens::Butterfly, Lens::Round, Lens::Heart,
                                                 Lens::Cat, Lens::Square, Lens::Aviator, Lens::Star};
  // n has to be from 1 to 14. Each style except Oval and Butterfly occurs twice, told apart by
  // colour and tint.
  const Lens l = kLens[static_cast<std::size_t>(n - 1)];
  // Even numbers are sunglasses, and aviators are too whatever their number: 13 is odd but still
  // gets dark lenses.
  const bool sun = n % 2 == 0 || l == Lens::Aviator;
  // The black frame is tested first, so 5 and 10 are black. Aviators 4 and 13 are gold, and the
  // rest take a colour from n.
  const Rgb frame = (n % 5 == 0) ? hex(0x222222) : (l == Lens::Aviator ? hex(0xD8B04A) : fashion_color(n * 7));
  const Rgb tint = sun ? (n % 3 == 0 ? hex(0x2A2A3A) : darker(fashion_color(n * 3 + 1), 0.2)) : hex(0xDDF2FF);
  // temples reaching back to the ears
  for (int s : {-1, 1}) {
    // The temples come first so that the frames cover their inner ends.
    cairo_move_to(cr, 300 + s * 54, 162);
    cairo_line_to(cr, 300 + s * 80, 166);
    stroke_line(cr, darker(frame, 0.3), 4);
  }
  const Pt eyes[2] = {{268, 171}, {332, 171}};
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    if (side) {
      // Maps x to 600 - x, a reflection about the face's centre line at 300. The lens centred at
      // 268 therefore lands at 332, and the glint and gradient are reflected along with it.
      cairo_translate(cr, 600, 0);
      cairo_scale(cr, -1, 1);
    }
    lens_path(cr, l, eyes[0]);
    // Filling clears the path, but the same outline is needed for the two frame strokes, so a copy
    // is kept until both are done.
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 150, 0, 192);
    // The gradient runs from y 150 to 192, 21 units either side of the lens centre at 171, and
    // thins out downwards. Clear lenses use much lower alphas so the eyes stay visible.
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, sun ? 0.9 : 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, sun ? 0.6 : 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one.
    cairo_pattern_destroy(g);
    // glint
    cairo_move_to(cr, eyes[0].x - 12, eyes[0].y - 4);
    cairo_line_to(cr, eyes[0].x - 4, eyes[0].y - 12);
    stroke_line(cr, {1, 1, 1}, 3, 0.7);
    // The frame goes over the tint and the glint, hiding the edge of the fill. The 6.5 stroke
    // leaves 1.25 of dark outline on each side of the 4 stroke.
    cairo_append_path(cr, p);
    stroke_line(cr, darker(frame, 0.45), 6.5);
    cairo_append_path(cr, p);
    stroke_line(cr, frame, 4);
    cairo_path_destroy(p);
    cairo_restore(cr);
  }
  cairo_move_to(cr, 292, 166);
  cairo_curve_to(cr, 296, 160, 304, 160, 308, 166);
  stroke_line(cr, darker(frame, 0.45), 5.5);
  cairo_move_to(cr, 292, 166);
  cairo_curve_to(cr, 296, 160, 304, 160, 308, 166);
  stroke_line(cr, frame, 3);
  if (n == 14 || n == 6)
    for (int s : {-1, 1}) gem(cr, 300 + s * 56, 156, 4, hex(0xE8F1FF));
}

// ---- handbags (hanging from the right hand) --------------------------------

void handle(cairo_t* cr, Pt a, Pt b, Pt grip, Rgb c, double w) {
  // Two curves run from a up to a point 6 above the grip and down again to b, so the handle
  // appears to hang from the hand. The whole line is traced once for the outline and once for the
  // colour. Callers draw the handle before the bag body, which then covers both ends.
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x, grip.y - 4, grip.x - 6, grip.y - 8, grip.x, grip.y - 6);
  cairo_curve_to(cr, grip.x + 6, grip.y - 8, b.x, grip.y - 4, b.x, b.y);
  stroke_line(cr, darker(c, 0.45), w + 2.5);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x, grip.y - 4, grip.x - 6, grip.y - 8, grip.x, grip.y - 6);
  cairo_curve_to(cr, grip.x + 6, grip.y - 8, b.x, grip.y - 4, b.x, b.y);
  stroke_line(cr, c, w);
}

void paint_bag(cairo_t* cr, int n) {
  const Pt grip = an::grip_point();
  // Bags are placed sideways relative to the hand through cx, but their heights are fixed canvas
  // values. If the grip point moves vertically, the handles stretch and the bodies stay where they
  // are.
  const double cx = grip.x - 4;
  Fabric f{.base = fashion_color(n * 9 + 2), .accent = lighter(fashion_color(n * 9 + 2), 0.55), .scale = 14, .seed = n};
  const Rgb metal = metal_color(n % 3);
  // Style n - 1 wraps at 14, so the default branch draws bag 14. Some styles use f with the colour
  // from n, others bring a Fabric with fixed colours.
  switch ((n - 1) % 14) {
    case 0: {  // tote
      handle(cr, {cx - 34, 730}, {cx + 34, 730}, grip, f.base, 6);
      cairo_move_to(cr, cx - 60, 728);
      cairo_line_to(cr, cx + 60, 728);
      cairo_line_to(cr, cx + 70, 850);
      cairo_line_to(cr, cx - 70, 850);
      cairo_close_path(cr);
      paint_fabric(cr, f, 2.6);
      break;
    }
    case 1: {  // clutch on a chain
      handle(cr, {cx - 40, 770}, {cx + 40, 770}, grip, metal, 3);
      rounded_rect(cr, cx - 58, 766, 116, 64, 12);
      paint_fabric(cr, Fabric{.base = f.base, .accent = {1, 1, 1}, .pattern = Pattern::Sparkles, .scale = 10, .seed = n}, 2.4);
      cairo_move_to(cr, cx - 58, 782);
      cairo_curve_to(cr, cx - 20, 806, cx + 20, 806, cx + 58, 782);
      stroke_line(cr, darker(f.base, 0.45), 2.2);
      gem(cr, cx, 798, 6, metal);
      break;
    }
    case 2: {  // round bag
      handle(cr, {cx - 30, 748}, {cx + 30, 748}, grip, f.base, 5);
      cairo_arc(cr, cx, 800, 58, 0, 2 * kPi);
      // f is a local copy, so changing its pattern here affects this bag only.
      f.pattern = Pattern::Stripes;
      f.angle = 0.6;
      paint_fabric(cr, f, 2.6);
      cairo_arc(cr, cx, 800, 22, 0, 2 * kPi);
      stroke_line(cr, metal, 3);
      break;
    }
    case 3: {  // heart bag
      handle(cr, {cx - 30, 760}, {cx + 30, 760}, grip, metal, 3);
      heart_path(cr, cx, 800, 64);
      paint_fabric(cr, Fabric{.base = hex(0xFF5FA2), .accent = hex(0xFFD1E6), .pattern = Pattern::Dots, .scale = 16}, 2.6);
      break;
    }
    case 4: {  // bucket
      handle(cr, {cx - 46, 736}, {cx + 46, 736}, grip, darker(f.base, 0.2), 5);
      cairo_move_to(cr, cx - 50, 730);
      cairo_curve_to(cr, cx - 58, 800, cx - 52, 850, cx, 856);
      cairo_curve_to(cr, cx + 52, 850, cx + 58, 800, cx + 50, 730);
      cairo_close_path(cr);
      paint_fabric(cr, f, 2.6);
      // The opening is painted after the body so that the darker ellipse covers its straight top
      // edge and the bag looks hollow.
      ellipse_path(cr, cx, 732, 50, 9);
      paint_solid(cr, darker(f.base, 0.25), 2);
      break;
    }
    case 5: {  // shopping bag
      handle(cr, {cx - 24, 740}, {cx + 24, 740}, grip, hex(0x333344), 3);
      rounded_rect(cr, cx - 56, 734, 112, 130, 4);
      paint_fabric(cr, Fabric{.base = hex(0xFFFFFF), .accent = f.base, .pattern = Pattern::Stripes, .scale = 18}, 2.4);
      heart_path(cr, cx, 796, 20);
      paint_solid(cr, f.base, 2);
      break;
    }
    case 6: {  // quilted box bag
      handle(cr, {cx - 36, 748}, {cx + 36, 748}, grip, metal, 3);
      rounded_rect(cr, cx - 62, 744, 124, 92, 14);
      // Turning the checks by 45 degrees makes the diamonds of the quilting.
      paint_fabric(cr, Fabric{.base = hex(0x2B2B3A), .accent = hex(0x55556E), .pattern = Pattern::Checks, .scale = 20, .angle = kPi / 4}, 2.4);
      rounded_rect(cr, cx - 12, 756, 24, 16, 5);
      paint_solid(cr, metal, 1.8);
      break;
    }
    case 7: {  // basket
      handle(cr, {cx - 44, 742}, {cx + 44, 742}, grip, hex(0xB98045), 6);
      cairo_move_to(cr, cx - 64, 740);
      cairo_line_to(cr, cx + 64, 740);
      cairo_curve_to(cr, cx + 60, 820, cx + 40, 852, cx, 852);
      cairo_curve_to(cr, cx - 40, 852, cx - 60, 820, cx - 64, 740);
      cairo_close_path(cr);
      paint_fabric(cr, Fabric{.base = hex(0xD9A066), .accent = hex(0xB98045), .pattern = Pattern::Checks, .scale = 10}, 2.4);
      // Five flowers spaced 22 apart, from cx - 44 to cx + 44, painted after the body so that they
      // sit on the basket's rim.
      for (int i = -2; i <= 2; ++i) {
        flower_path(cr, cx + i * 22, 742, 10, 5, i);
        paint_solid(cr, fashion_color(i * 5 + 3), 1.2);
      }
      break;
    }
    case 8: {  // star purse
      handle(cr, {cx - 20, 750}, {cx + 20, 750}, grip, metal, 3);
      star_path(cr, cx, 800, 64, 32, 5);
      paint_fabric(cr, Fabric{.base = hex(0xFFC145), .accent = {1, 1, 1}, .pattern = Pattern::Sparkles, .scale = 14, .seed = n}, 2.6);
      break;
    }
    case 9: {  // bow bag
      handle(cr, {cx - 40, 744}, {cx + 40, 744}, grip, f.base, 5);
      rounded_rect(cr, cx - 64, 740, 128, 100, 20);
      paint_fabric(cr, f, 2.6);
      garment::paint_bow(cr, {cx, 770}, 34, lighter(f.base, 0.5));
      break;
    }
    case 10: {  // shell
      handle(cr, {cx - 50, 800}, {cx + 50, 800}, grip, metal, 3);
      cairo_move_to(cr, cx - 66, 810);
      cairo_curve_to(cr, cx - 60, 740, cx + 60, 740, cx + 66, 810);
      cairo_curve_to(cr, cx + 30, 840, cx - 30, 840, cx - 66, 810);
      cairo_close_path(cr);
      paint_fabric(cr, Fabric{.base = hex(0xF7C6D9)}, 2.6);
      for (int i = -3; i <= 3; ++i) {
        // The ribs fan out from one point at the bottom. Outer ribs end lower to follow the curved
        // top: the middle one reaches y 764, the outermost reach 782 at 54 units to the side.
        cairo_move_to(cr, cx, 826);
        cairo_line_to(cr, cx + i * 18, 764 + std::abs(i) * 6);
        stroke_line(cr, darker(hex(0xF7C6D9), 0.3), 1.8);
      }
      break;
    }
    case 11: {  // satchel with flap
      handle(cr, {cx - 30, 744}, {cx + 30, 744}, grip, darker(f.base, 0.25), 6);
      rounded_rect(cr, cx - 64, 740, 128, 104, 12);
      paint_fabric(cr, f, 2.6);
      cairo_move_to(cr, cx - 64, 752);
      cairo_line_to(cr, cx + 64, 752);
      cairo_line_to(cr, cx + 64, 790);
      cairo_curve_to(cr, cx + 20, 804, cx - 20, 804, cx - 64, 790);
      cairo_close_path(cr);
      paint_solid(cr, darker(f.base, 0.15), 2.4);
      // The flap's lower edge dips to about 800 in the middle, so a clasp from 790 to 808
      // straddles it.
      rounded_rect(cr, cx - 8, 790, 16, 18, 4);
      paint_solid(cr, metal, 1.6);
      break;
    }
    case 12: {  // mini backpack held by the top loop
      handle(cr, {cx - 14, 740}, {cx + 14, 740}, grip, darker(f.base, 0.3), 5);
      rounded_rect(cr, cx - 52, 736, 104, 126, 36);
      f.pattern = Pattern::Hearts;
      paint_fabric(cr, f, 2.6);
      rounded_rect(cr, cx - 34, 800, 68, 46, 12);
      paint_solid(cr, darker(f.base, 0.12), 2);
      break;
    }
    default: {  // fringed boho bag
      handle(cr, {cx - 44, 744}, {cx + 44, 744}, grip, hex(0xA8643A), 5);
      cairo_move_to(cr, cx - 60, 740);
      cairo_line_to(cr, cx + 60, 740);
      cairo_line_to(cr, cx + 54, 820);
      cairo_line_to(cr, cx - 54, 820);
      cairo_close_path(cr);
      paint_fabric(cr, Fabric{.base = hex(0xC97F4B)}, 2.6);
      // Strands hang from the bottom edge at 820. They start 2 units inside its corners, so the
      // fringe is not wider than the bag.
      for (double x = cx - 52; x <= cx + 52; x += 8) {
        cairo_move_to(cr, x, 820);
        cairo_line_to(cr, x, 858);
        stroke_line(cr, hex(0xA8643A), 3);
      }
      gem(cr, cx, 770, 7, hex(0x2EC4B6));
      break;
    }
  }
}

// ---- bouquets (held in the left hand, drawn over it) ----------------------

void rose(cairo_t* cr, Pt p, double r, Rgb c) {
  cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
  paint_solid(cr, c, 1.6);
  // Three open arcs shrink towards the middle and suggest curled petals. For r = 20 their radii
  // are 15, 10.6 and 6.2. Each spans 4.2 radians but starts one radian later, so the gaps do not
  // line up.
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, p.x + (i % 2 ? 1.5 : -1.5), p.y - 1, r * (0.75 - i * 0.22), 0.6 + i, 4.8 + i);
    stroke_line(cr, darker(c, 0.35), 1.4, 0.8);
  }
}

void daisy(cairo_t* cr, Pt p, double r, Rgb c) {
  flower_path(cr, p.x, p.y, r * 1.1, 8);
  paint_solid(cr, c, 1.2);
  // The centre is painted second, over the point where the petals meet.
  cairo_arc(cr, p.x, p.y, r * 0.32, 0, 2 * kPi);
  paint_solid(cr, hex(0xFFC93C), 1.2);
}

void tulip(cairo_t* cr, Pt p, double r, Rgb c) {
  // Three tips along the top, then one curve back underneath to the first tip. The bloom reaches r
  // above p but only a quarter of r below it, so p is not its middle.
  cairo_move_to(cr, p.x - r * 0.8, p.y - r * 0.8);
  cairo_line_to(cr, p.x - r * 0.3, p.y - r * 0.2);
  cairo_line_to(cr, p.x, p.y - r);
  cairo_line_to(cr, p.x + r * 0.3, p.y - r * 0.2);
  cairo_line_to(cr, p.x + r * 0.8, p.y - r * 0.8);
  cairo_curve_to(cr, p.x + r, p.y + r * 0.6, p.x - r, p.y + r * 0.6, p.x - r * 0.8, p.y - r * 0.8);
  cairo_close_path(cr);
  paint_solid(cr, c, 1.6);
}

void leaf(cairo_t* cr, Pt p, double len, double ang) {
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, ang);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.8, -len * 0.2, len, 0);
  cairo_curve_to(cr, len * 0.8, len * 0.2, len * 0.3, len * 0.3, 0, 0);
  cairo_close_path(cr);
  // Cairo stores path points already transformed, so the leaf keeps its place and angle after the
  // restore, while the painting runs in the caller's coordinates.
  cairo_restore(cr);
  paint_solid(cr, hex(0x4CAF50), 1.4);
}

// Cuts the curled fingers of the left hand out of what is drawn so far, so that the
// hand under the bouquet shows closed over the stems.
void fingers_over_stems(cairo_t* cr) {
  // The hand helpers describe the hand that carries the bags, so the drawing is mirrored to reach
  // the one holding the bouquet.
  mirrored(cr, [&] {
    cairo_save(cr);
    cairo_new_path(cr);
    // The inner save covers only the transform: the rectangle is placed in hand coordinates and
    // keeps its position after the restore. The clip is then set at the outer level, where it
    // still limits the fill below to the finger part of the hand.
    cairo_save(cr);
    an::hand_transform(cr);
    cairo_rectangle(cr, -30, 30, 60, 50);
    cairo_restore(cr);
    cairo_clip(cr);
    an::hand_path(cr, 0.5);
    // DEST_OUT removes what is already drawn wherever the opaque source covers it. This has to run
    // inside the bouquet's group; directly on the canvas it would erase the layers below as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  });
}

void paint_bouquet(cairo_t* cr, int n) {
  // Everything goes into a group so that the finger cut-out at the end makes a hole in the bouquet
  // alone.
  cairo_push_group(cr);
  const Pt grip = an::mirror(an::grip_point());
  const Pt tie{grip.x, grip.y - 30};  // the ribbon, just above the hand
  const Pt top{grip.x + 8, 578};
  // All random values come from this one sequence: leaves, then flower sizes, then the small white
  // dots. Adding or removing a draw changes everything that follows it in the picture.
  Rng rng = item_rng("bouquet", n);
  // stems through the hand
  for (int i = -3; i <= 3; ++i) {
    // The stems pinch together at the ribbon and spread again below the hand: the outermost are 24
    // from the centre at the top, 6 at the tie and 12 at the bottom.
    cairo_move_to(cr, top.x + i * 8, top.y + 20);
    cairo_line_to(cr, tie.x + i * 2.0, tie.y);
    cairo_line_to(cr, grip.x + i * 4.0, grip.y + 70);
    stroke_line(cr, hex(0x3E8E41), 3.2);
  }
  // Eight leaves fan out around straight up in steps of 0.45 radians, from about 90 degrees on one
  // side to 90 degrees on the other. They come before the flowers, which cover their bases.
  for (int i = 0; i < 8; ++i) leaf(cr, {top.x + rng.range(-20, 20), top.y + rng.range(0, 30)}, rng.range(30, 44), -kPi / 2 + (i - 3.5) * 0.45);
  const int kind = (n - 1) % 4;
  const Rgb main = fashion_color(n * 5 + 1), second = lighter(fashion_color(n * 5 + 8), 0.3);
  const bool wrapped = n % 3 != 0;
  // flower heads in a dome
  const std::array<Pt, 9> spots = {{{0, -44}, {-30, -30}, {30, -30}, {-44, -4}, {44, -4}, {-16, -10}, {16, -10}, {0, 14}, {-28, 18}}};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Pt p{top.x + spots[i].x, top.y + spots[i].y};
    // Spots 2, 5 and 8 get the second colour, the other six the main one.
    const Rgb c = i % 3 == 2 ? second : main;
    const double r = 17 + rng.range(-2, 3);
    // Even and odd spots use neighbouring flower types, so each bouquet mixes two. For n = 1 that
    // is roses with white daisies, for n = 2 coloured daisies with tulips. For n = 4 the sum wraps
    // round, giving pale roses with full-coloured ones.
    switch ((kind + static_cast<int>(i % 2)) % 4) {
      case 0: rose(cr, p, r, c); break;
      case 1: daisy(cr, p, r, i % 2 ? hex(0xFFFFFF) : c); break;
      case 2: tulip(cr, p, r, c); break;
      default: rose(cr, p, r * 0.9, lighter(c, 0.25)); break;
    }
  }
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, top.x + rng.range(-50, 50), top.y + rng.range(-50, 20), 3.2, 0, 2 * kPi);
    set_color(cr, hex(0xFFFFFF));
    cairo_fill(cr);
  }
  // The paper narrows from just below the dome to the ribbon. Drawn after the flowers, it overlaps
  // the lowest ones and hides the upper stems. Bouquets 3, 6, 9 and 12 go without, leaving their
  // stems in view.
  if (wrapped) {
    const Rgb paper = n % 2 ? hex(0xFFF1F5) : lighter(main, 0.65);
    cairo_move_to(cr, top.x - 56, top.y + 14);
    cairo_curve_to(cr, top.x - 20, top.y + 30, top.x + 20, top.y + 30, top.x + 56, top.y + 14);
    cairo_line_to(cr, tie.x + 11, tie.y + 6);
    cairo_line_to(cr, tie.x - 11, tie.y + 6);
    cairo_close_path(cr);
    paint_fabric(cr, Fabric{.base = paper, .accent = {1, 1, 1}, .pattern = n % 4 == 1 ? Pattern::Dots : Pattern::Plain, .scale = 12}, 2.2);
  }
  // The bow covers the narrow end of the paper, or the pinched stems when there is none.
  garment::paint_bow(cr, tie, 20, n % 2 ? hex(0xFF5FA2) : darker(main, 0.1));
  // Must be the last step before the group is popped, since anything drawn later would cover the
  // fingers again.
  fingers_over_stems(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace

// Registers the five accessory sets with the painters above. The counts have to agree with the
// tables: paint_one_shoe and paint_glasses index theirs with n - 1, so 16 and 14 are also the
// sizes of kShoes and kLens.
void make_accessories(SpriteSink& sink) {
  IconSpec one_glove;
  one_glove.focus = Rect{100, 380, 240, 726};
  make_item_set(sink, Layer::Glove, "glove/", "glove", 12, [](cairo_t* cr, int n) {
    paint_one_glove(cr, n);
    // The second glove is the same drawing mirrored with the same n, so both always match. The
    // shoes are paired in the same way.
    mirrored(cr, [&] { paint_one_glove(cr, n); });
  }, one_glove);
  make_item_set(sink, Layer::Shoes, "shoes/", "shoes", 16, [](cairo_t* cr, int n) {
    paint_one_shoe(cr, n);
    mirrored(cr, [&] { paint_one_shoe(cr, n); });
  });
  make_item_set(sink, Layer::Glasses, "glasses/", "glasses", 14, paint_glasses);
  make_item_set(sink, Layer::Bag, "bag/item", "bag", 14, paint_bag);
  make_item_set(sink, Layer::Bouquet, "bouquet/", "bouquet", 12, paint_bouquet);
}

}  // namespace art
