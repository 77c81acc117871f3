// Hairstyles assembled from pieces: a back mass behind the body, a cap with its fringe,
// front locks over the shoulders and extras (ponytails, buns, braids, bows).
#include <array>
#include <cmath>
#include <vector>

#include "anatomy.h"
#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace an = anatomy;

namespace {

// Shape of the mass behind the body. back_mass_path holds one outline for each value, and None
// adds no path at all.
enum class Back { None, Bob, Shoulder, Long, Curly };
// Picks the opening that face_window cuts for the face. Blunt and SideSwept also get bangs, which
// paint_cap paints over the forehead after the cut.
enum class Fringe { MiddlePart, SidePart, PulledBack, Blunt, SideSwept };
// Front pieces from paint_locks. They are never cut by erase_body, so they fall over the shoulders
// instead of behind them.
enum class Locks { None, Chin, Chest, Wavy, Curly };
// One extra per style. Ponytail and TwinTails are split: paint_back draws the tails behind the
// body, and paint_extras adds only their ties on top.
enum class Extra { None, Ponytail, TwinBuns, TopBun, TwinTails, Braid, SidePony, Headband, Bow };

// Rows of the table fill this by position, so the field order matters. A row may stop early, and
// the remaining fields then take the defaults below.
struct HairStyle {
  Rgb color;
  Back back;
  Fringe fringe;
  Locks locks;
  Extra extra = Extra::None;
  // Read only by paint_extras, for ties, bands and bows; a style with Extra::None may leave it as
  // {}.
  Rgb accent = hex(0xFF5FA2);
  double volume = 10;  // thickness of the cap over the skull
  // Switches only the cap from the skull outline to a wobbly blob. Curly back hair and ringlets
  // are chosen separately through back and locks.
  bool curly = false;
};

// The row index is the sprite number: row 0 is char/hair_default and rows 1 to 16 are hair/1 to
// hair/16. Inserting a row in the middle would renumber every style after it.
const std::array<HairStyle, 17>& styles() {
  static const std::array<HairStyle, 17> table = {{
      {hex(0x6B4226), Back::Long, Fringe::MiddlePart, Locks::Chest},                                  // default
      {hair_color(0), Back::Long, Fringe::Blunt, Locks::Chest},                                       // 1
      {hair_color(2), Back::Bob, Fringe::Blunt, Locks::Chin},                                         // 2
      {hair_color(4), Back::None, Fringe::PulledBack, Locks::None, Extra::Ponytail, hex(0xFF5FA2)},   // 3
      {hair_color(6), Back::None, Fringe::SidePart, Locks::None, Extra::TwinBuns, hex(0xFFFFFF)},     // 4
      {hair_color(1), Back::Curly, Fringe::MiddlePart, Locks::Curly, Extra::None, {}, 16, true},      // 5
      {hair_color(5), Back::None, Fringe::SideSwept, Locks::None, Extra::None, {}, 9},                // 6
      {hair_color(7), Back::None, Fringe::Blunt, Locks::None, Extra::TwinTails, hex(0xFFE066)},       // 7
      {hair_color(3), Back::Shoulder, Fringe::SidePart, Locks::None, Extra::Braid, hex(0x3FB8AF)},    // 8
      {hair_color(11), Back::Long, Fringe::SidePart, Locks::Wavy},                                    // 9
      {hair_color(10), Back::None, Fringe::PulledBack, Locks::None, Extra::TopBun, hex(0xE84A5F)},    // 10
      {hair_color(9), Back::Long, Fringe::MiddlePart, Locks::Chest, Extra::Headband, hex(0xFFFFFF)},  // 11
      {hair_color(8), Back::Long, Fringe::SideSwept, Locks::Wavy, Extra::Bow, hex(0xFFC145)},         // 12
      {hex(0xC8642D), Back::Shoulder, Fringe::SideSwept, Locks::Chin},                                // 13
      {hair_color(4), Back::Curly, Fringe::SidePart, Locks::Curly, Extra::Headband, hex(0xFF5FA2), 15, true},  // 14
      {hex(0xB9A3E3), Back::Bob, Fringe::MiddlePart, Locks::Chin},                                    // 15
      {hex(0x3B2A22), Back::Shoulder, Fringe::PulledBack, Locks::None, Extra::SidePony, hex(0xF7A8D8)},  // 16
  }};
  return table;
}

// Fills the current path with hair colour (lighter on top), then outlines it.
void paint_hair(cairo_t* cr, Rgb c, double top, double bottom) {
  // cairo_clip consumes the current path, so a copy is kept here for the outline. The extents must
  // also be measured before the clip.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  cairo_clip(cr);
  // top and bottom only place the gradient; they don't limit the shape. The back mass uses 40 to
  // 600 for every style, so a bob ending near 282 gets about 43% of the way down and stays in the
  // lighter half.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  const Rgb hi = lighter(c, 0.22), lo = darker(c, 0.18);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  soft_shade(cr, x0, y0, x1, y1, 0.7);
  // Dropping the clip before stroking lets the outline keep its full width; under the clip its
  // outer half would be lost.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  stroke_line(cr, darker(c, 0.5), 2.4);
}

// Draws one thin line of hair over a piece that is already filled, so it is called after
// paint_hair. Its colour lies between the fill and the darker outline.
void strand(cairo_t* cr, Rgb c, std::initializer_list<Pt> pts, double alpha = 0.45) {
  std::vector<Pt> v(pts);
  smooth_open(cr, v);
  stroke_line(cr, darker(c, 0.35), 1.6, alpha);
}

// The curve is pulled towards y but doesn't reach it: its ends sit at y + 14 and its crest at y +
// 3.5. With y = 63 the crest is at 66.5.
void shine(cairo_t* cr, double y) {
  cairo_move_to(cr, 252, y + 14);
  cairo_curve_to(cr, 270, y, 330, y, 348, y + 14);
  set_color(cr, {1, 1, 1}, 0.28);
  cairo_set_line_width(cr, line_width(cr, 7));
  cairo_stroke(cr);
}

// Wobbly closed outline around a centre, for curly volume.
void curly_blob(cairo_t* cr, Pt c, double rx, double ry_top, double ry_bottom, int bumps, double depth) {
  std::vector<Pt> pts;
  for (int i = 0; i < bumps * 2; ++i) {
    // Starts at the top, since y grows downwards, and goes once round in bumps * 2 steps. Even
    // points lie on the full radius and odd ones are pulled in by depth: with rx = 132 and depth
    // 0.1 the horizontal radius alternates between 132 and 118.8.
    const double a = i * kPi / bumps - kPi / 2;
    // The upper and lower halves may have different heights. They still meet smoothly at the
    // sides, where the sine is zero.
    const double ry = std::sin(a) < 0 ? ry_top : ry_bottom;
    const double k = (i % 2 == 0) ? 1.0 : 1.0 - depth;
    pts.push_back({c.x + std::cos(a) * rx * k, c.y + std::sin(a) * ry * k});
  }
  smooth_closed(cr, pts);
}

// Only builds the path; paint_back fills it, and has to skip the fill when back is None because no
// path is added.
void back_mass_path(cairo_t* cr, const HairStyle& s) {
  switch (s.back) {
    case Back::None:
      break;
    case Back::Bob: {
      const std::array<Pt, 12> p = {{{300, 44}, {366, 54}, {398, 110}, {404, 200}, {402, 262}, {384, 282},
                                     {216, 282}, {198, 262}, {196, 200}, {202, 110}, {234, 54}, {300, 44}}};
      // The last point repeats the first, so only 11 are passed: smooth_closed joins the ends
      // itself.
      smooth_closed(cr, std::span<const Pt>(p.data(), 11));
      break;
    }
    case Back::Shoulder: {
      const std::array<Pt, 12> p = {{{300, 44}, {368, 54}, {400, 120}, {404, 220}, {410, 300}, {420, 346},
                                     {300, 352}, {180, 346}, {190, 300}, {196, 220}, {200, 120}, {232, 54}}};
      smooth_closed(cr, p);
      break;
    }
    case Back::Long: {
      const std::array<Pt, 14> p = {{{300, 44}, {368, 54}, {402, 120}, {406, 230}, {404, 360}, {398, 480},
                                     {388, 590}, {300, 600}, {212, 590}, {202, 480}, {196, 360}, {194, 230},
                                     {198, 120}, {232, 54}}};
      smooth_closed(cr, p);
      break;
    }
    case Back::Curly:
      // The top point lands at y = 190 - 150 = 40, where the gradient in paint_back begins.
      curly_blob(cr, {300, 190}, 132, 150, 190, 13, 0.1);
      break;
  }
}

// The hair layer is drawn above the body, so hair can only look as if it hangs behind when the
// body's shape is cut out of it. DEST_OUT erases whatever is already on the target, so this must
// run inside a group that holds just the back hair.
void erase_body(cairo_t* cr) {
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  an::for_each_body_part(cr, [&] {
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    // The path is kept so that the stroke can widen the cut by half its line width, leaving room
    // for the body's own outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line_width(cr, 5.4));
    cairo_stroke(cr);
  });
  // The operator stays set on the context, so later drawing would keep erasing without this reset.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Expects one radius for each centre, running from the root to the tip. It leaves a path for
// paint_hair to fill.
void tail_path(cairo_t* cr, std::initializer_list<Pt> c, std::initializer_list<double> r) {
  std::vector<Pt> cv(c);
  std::vector<double> rv(r);
  limb_path(cr, cv, rv);
}

// The band is centred on p and turned by angle in radians, clockwise when positive because y
// points down.
void hair_tie(cairo_t* cr, Pt p, double angle, Rgb accent) {
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, angle);
  rounded_rect(cr, -14, -5, 28, 10, 5);
  paint_solid(cr, accent, 2);
  cairo_restore(cr);
}

void paint_back(cairo_t* cr, const HairStyle& s) {
  // Slightly darker than the cap and locks, so the back hair reads as being further away.
  const Rgb c = darker(s.color, 0.08);
  cairo_push_group(cr);
  back_mass_path(cr, s);
  if (s.back != Back::None) {
    // paint_hair uses up the path, so the mass is copied first and then serves as the clip for the
    // strands.
    cairo_path_t* mass = cairo_copy_path(cr);
    paint_hair(cr, c, 40, 600);
    cairo_save(cr);
    cairo_append_path(cr, mass);
    cairo_clip(cr);
    // Six strands at x = 210 to 390 fan outwards, with none on the centre line. They all run down
    // to y = 560, so the clip is what ends them at the edge of a shorter mass such as the bob.
    for (int i = -3; i <= 3; ++i) {
      if (i == 0) continue;
      const double x = 300 + i * 30;
      strand(cr, c, {{x, 120}, {x + i * 6.0, 300}, {x + i * 4.0, 560}}, 0.3);
    }
    cairo_restore(cr);
    cairo_path_destroy(mass);
  }
  if (s.extra == Extra::Ponytail) {
    tail_path(cr, {{350, 84}, {412, 120}, {438, 220}, {432, 330}, {416, 420}}, {18, 30, 30, 22, 6});
    paint_hair(cr, c, 80, 420);
    strand(cr, c, {{380, 100}, {425, 190}, {425, 330}, {414, 400}});
    strand(cr, c, {{395, 120}, {440, 240}, {430, 340}});
  }
  if (s.extra == Extra::TwinTails) {
    for (int side = 0; side < 2; ++side) {
      cairo_save(cr);
      // The second pass flips x to 600 - x, so the tail rooted at 226 also appears at 374, next to
      // the ties that paint_extras puts at 224 and 376.
      if (side) {
        cairo_translate(cr, 600, 0);
        cairo_scale(cr, -1, 1);
      }
      tail_path(cr, {{226, 112}, {184, 170}, {168, 290}, {176, 400}, {190, 470}}, {16, 28, 28, 20, 5});
      paint_hair(cr, c, 100, 470);
      strand(cr, c, {{210, 130}, {176, 220}, {178, 380}, {188, 450}});
      cairo_restore(cr);
    }
  }
  // Runs after the mass and the tails, so that one cut puts all of them behind the body.
  erase_body(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// Leaves the outline of the face opening as a path, used once to cut the cap and again to draw the
// hairline. The sides run down to y = 320, well below the cap's end at 212, so the cut leaves no
// strip of hair under the face.
void face_window(cairo_t* cr, Fringe f) {
  cairo_new_sub_path(cr);
  switch (f) {
    case Fringe::MiddlePart:
      cairo_move_to(cr, 231, 215);
      cairo_curve_to(cr, 226, 150, 258, 110, 300, 98);
      cairo_curve_to(cr, 342, 110, 374, 150, 369, 215);
      break;
    case Fringe::SidePart:
      cairo_move_to(cr, 231, 215);
      // The crest sits at x = 276, the same value paint_cap uses as the origin of the strands for
      // this fringe.
      cairo_curve_to(cr, 226, 140, 246, 104, 276, 96);
      cairo_curve_to(cr, 340, 104, 374, 150, 369, 215);
      break;
    case Fringe::PulledBack:
      cairo_move_to(cr, 229, 215);
      cairo_curve_to(cr, 224, 130, 256, 90, 300, 86);
      cairo_curve_to(cr, 344, 90, 376, 130, 371, 215);
      break;
    case Fringe::Blunt:
    case Fringe::SideSwept:
      cairo_move_to(cr, 231, 215);
      cairo_curve_to(cr, 226, 150, 258, 104, 300, 100);
      cairo_curve_to(cr, 342, 104, 374, 150, 369, 215);
      break;
  }
  cairo_line_to(cr, 369, 320);
  cairo_line_to(cr, 231, 320);
  cairo_close_path(cr);
}

void paint_cap(cairo_t* cr, const HairStyle& s) {
  const Rgb c = s.color;
  // The cap gets its own group because the back hair and locks are already on the target; cutting
  // the face window there directly would erase parts of them too.
  cairo_push_group(cr);
  // Ends the cap at y = 212. The group saves the graphics state, so this clip disappears when the
  // group is popped.
  cairo_rectangle(cr, 150, 0, 300, 212);
  cairo_clip(cr);
  if (s.curly) {
    // Here volume widens the blob instead of the skull outline: a volume of 16 gives a half width
    // of 110 and a top at 128 - 94 = 34.
    curly_blob(cr, {300, 128}, 94 + s.volume, 78 + s.volume, 90, 11, 0.09);
  } else {
    an::head_path(cr, s.volume);
  }
  paint_hair(cr, c, 40, 212);
  shine(cr, 66 - s.volume * 0.3);
  // strands from the parting towards the temples
  const double part = s.fringe == Fringe::SidePart ? 276 : 300;
  // The two fringes left out here have bangs with strands of their own.
  if (s.fringe != Fringe::Blunt && s.fringe != Fringe::SideSwept) {
    for (int i = 1; i <= 3; ++i) {
      // For a side part and i = 1 this runs from (272, 74) through (236, 96) to (228, 170); higher
      // values of i start lower and bend further out.
      strand(cr, c, {{part - 4, 70.0 + i * 4}, {part - 30.0 - i * 10, 90.0 + i * 6}, {226.0 + i * 2, 170}}, 0.35);
      strand(cr, c, {{part + 4, 70.0 + i * 4}, {part + 30.0 + i * 10, 90.0 + i * 6}, {374.0 - i * 2, 170}}, 0.35);
    }
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  face_window(cr, s.fringe);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  face_window(cr, s.fringe);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_new_path(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // hairline edge
  cairo_save(cr);
  // The clip keeps only the arch and upper sides of the window. Without it the line would run on
  // down the cheeks and across the face at y = 320.
  cairo_rectangle(cr, 150, 0, 300, 205);
  cairo_clip(cr);
  face_window(cr, s.fringe);
  stroke_line(cr, darker(c, 0.5), 2.2);
  cairo_restore(cr);

  if (s.fringe == Fringe::Blunt) {
    // straight bangs with a row of strand tips
    cairo_move_to(cr, 232, 160);
    cairo_curve_to(cr, 230, 110, 260, 84, 300, 84);
    cairo_curve_to(cr, 340, 84, 370, 110, 368, 160);
    // Walks the lower edge from right to left in seven steps of 136 / 7, about 19.4. The last step
    // gives x1 = 232 and y = 160, exactly the starting point, so the shape closes without a gap.
    for (int i = 0; i < 7; ++i) {
      const double x1 = 368 - (i + 1) * (136.0 / 7);
      const double y = (i == 0 || i == 6) ? 150 : 134;
      cairo_curve_to(cr, x1 + 14, y + 6, x1 + 6, y + 4, x1, (i == 6) ? 160 : y - 2);
    }
    cairo_close_path(cr);
    paint_hair(cr, c, 84, 140);
    for (int i = 1; i < 7; ++i) strand(cr, c, {{232.0 + i * 19.5, 96}, {232.0 + i * 19.5, 130}}, 0.35);
  }
  // Painted after the window is cut, so the sweep lies over the bare forehead from the upper left
  // down to the right temple.
  if (s.fringe == Fringe::SideSwept) {
    cairo_move_to(cr, 258, 72);
    cairo_curve_to(cr, 320, 66, 380, 100, 378, 190);
    cairo_curve_to(cr, 360, 160, 330, 140, 300, 132);
    cairo_curve_to(cr, 280, 128, 256, 128, 238, 140);
    cairo_curve_to(cr, 238, 110, 244, 84, 258, 72);
    cairo_close_path(cr);
    paint_hair(cr, c, 70, 190);
    strand(cr, c, {{262, 88}, {320, 100}, {360, 140}, {372, 175}});
    strand(cr, c, {{256, 110}, {300, 112}, {346, 140}});
  }
}

// Called before paint_cap, so the cap covers the upper ends of the locks.
void paint_locks(cairo_t* cr, const HairStyle& s) {
  if (s.locks == Locks::None) return;
  const Rgb c = s.color;
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    if (side) {
      cairo_translate(cr, 600, 0);
      cairo_scale(cr, -1, 1);
    }
    switch (s.locks) {
      case Locks::Chin:
        tail_path(cr, {{230, 130}, {220, 200}, {226, 252}, {240, 276}}, {10, 14, 13, 5});
        paint_hair(cr, c, 120, 280);
        strand(cr, c, {{228, 150}, {222, 210}, {234, 266}});
        break;
      case Locks::Chest:
        tail_path(cr, {{232, 132}, {222, 220}, {226, 300}, {234, 400}, {242, 470}}, {9, 16, 22, 20, 6});
        paint_hair(cr, c, 120, 470);
        strand(cr, c, {{230, 160}, {222, 260}, {230, 380}, {240, 450}});
        strand(cr, c, {{222, 240}, {214, 320}, {222, 420}});
        break;
      case Locks::Wavy:
        tail_path(cr, {{232, 132}, {216, 210}, {234, 290}, {214, 370}, {232, 440}, {246, 490}}, {9, 16, 20, 22, 16, 5});
        paint_hair(cr, c, 120, 490);
        strand(cr, c, {{230, 160}, {220, 220}, {232, 290}, {218, 370}, {236, 450}});
        break;
      case Locks::Curly:
        // ringlets: stacked round curls with a spiral hint
        for (int i = 0; i < 6; ++i) {
          // The curls swing left and right and shrink going down: the first is at (227, 160) with
          // radius 19, the last at (215, 320) with radius 13.
          const double y = 160 + i * 32, x = 222 + ((i % 2) ? -7 : 5), r = 19 - i * 1.2;
          cairo_arc(cr, x, y, r, 0, 2 * kPi);
          paint_hair(cr, c, y - r, y + r);
          cairo_arc(cr, x + 1, y + 1, r * 0.55, 0.6, 5.0);
          stroke_line(cr, darker(c, 0.35), 1.6, 0.55);
        }
        break;
      case Locks::None:
        break;
    }
    cairo_restore(cr);
  }
}

void bow(cairo_t* cr, Pt p, double size, Rgb c, double rot) {
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, rot);
  // The shape is drawn for a size of 30. At 34 the scale is about 1.13, so the side points at 36
  // land about 41 units from the centre.
  cairo_scale(cr, size / 30, size / 30);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 20, -28, s * 40, -18, s * 36, 0);
    cairo_curve_to(cr, s * 40, 18, s * 20, 28, 0, 0);
    cairo_close_path(cr);
    paint_solid(cr, c, 2.2);
    cairo_move_to(cr, s * 4, 4);
    cairo_line_to(cr, s * 16, 30);
    cairo_line_to(cr, s * 24, 26);
    cairo_line_to(cr, s * 8, 2);
    cairo_close_path(cr);
    paint_solid(cr, darker(c, 0.08), 2.2);
  }
  // The knot comes last to cover the point where both loops and tails meet.
  ellipse_path(cr, 0, 0, 8, 9);
  paint_solid(cr, c, 2.2);
  cairo_restore(cr);
}

// Runs after the ear windows are cut, so nothing drawn here is trimmed by them or by the body.
void paint_extras(cairo_t* cr, const HairStyle& s) {
  const Rgb c = s.color;
  switch (s.extra) {
    case Extra::Ponytail:
      hair_tie(cr, {350, 82}, 0.9, s.accent);
      break;
    case Extra::TwinBuns:
      for (double x : {240.0, 360.0}) {
        cairo_arc(cr, x, 64, 30, 0, 2 * kPi);
        paint_hair(cr, c, 34, 94);
        cairo_arc(cr, x, 64, 16, 0.3, 5.2);
        stroke_line(cr, darker(c, 0.35), 1.6, 0.5);
        cairo_arc(cr, x, 64, 7, 1.3, 6.0);
        stroke_line(cr, darker(c, 0.35), 1.6, 0.5);
        // Each tie sits towards the middle of the head and the angles mirror each other: the bun
        // at 240 gets its tie at 258, the one at 360 at 342.
        hair_tie(cr, {x + (x < 300 ? 18 : -18), 86}, x < 300 ? -0.7 : 0.7, s.accent);
      }
      break;
    case Extra::TopBun:
      // The bun's top edge is at y = 14, and the hair box starts at y = 10, so there is little
      // room to raise or enlarge it.
      cairo_arc(cr, 300, 44, 30, 0, 2 * kPi);
      paint_hair(cr, c, 14, 74);
      cairo_arc(cr, 300, 44, 15, 0.4, 5.4);
      stroke_line(cr, darker(c, 0.35), 1.6, 0.5);
      rounded_rect(cr, 276, 66, 48, 10, 5);
      paint_solid(cr, s.accent, 2);
      break;
    case Extra::TwinTails:
      hair_tie(cr, {224, 114}, 0.8, s.accent);
      hair_tie(cr, {376, 114}, -0.8, s.accent);
      break;
    case Extra::Braid: {
      // from behind the left ear, where the hair is tucked
      const std::array<Pt, 8> seg = {{{372, 268}, {374, 302}, {372, 336}, {368, 370},
                                      {364, 404}, {360, 438}, {356, 470}, {352, 500}}};
      // Neighbouring segments lean opposite ways, which gives the plaited look. They are 44 tall
      // but at most 34 apart, so each one overlaps the one before.
      for (std::size_t i = 0; i < seg.size(); ++i) {
        const double lean = (i % 2) ? 0.35 : -0.35;
        cairo_save(cr);
        cairo_translate(cr, seg[i].x, seg[i].y);
        cairo_rotate(cr, lean);
        ellipse_path(cr, 0, 0, 17 - i * 0.8, 22);
        // The path keeps its tilt after the restore, while the gradient in paint_hair then runs
        // straight down in frame coordinates, as its y values expect.
        cairo_restore(cr);
        paint_hair(cr, c, seg[i].y - 22, seg[i].y + 22);
      }
      hair_tie(cr, {352, 520}, 0, s.accent);
      tail_path(cr, {{352, 526}, {350, 550}, {354, 570}}, {10, 13, 4});
      paint_hair(cr, c, 520, 570);
      break;
    }
    case Extra::SidePony:
      // Drawn here and not in paint_back, because this tail falls in front of the shoulder and
      // erase_body would cut it away.
      tail_path(cr, {{368, 268}, {384, 328}, {380, 404}, {366, 470}, {356, 510}}, {14, 24, 24, 16, 5});
      paint_hair(cr, c, 262, 510);
      strand(cr, c, {{372, 288}, {384, 356}, {370, 450}});
      hair_tie(cr, {370, 272}, 0.3, s.accent);
      break;
    case Extra::Headband:
      cairo_move_to(cr, 222, 160);
      cairo_curve_to(cr, 226, 96, 264, 76, 300, 76);
      cairo_curve_to(cr, 336, 76, 374, 96, 378, 160);
      // The same curve is stroked twice: a dark line of 14, then the accent at 9.5 on top, which
      // leaves a rim of 2.25 on each side. The path is rebuilt because stroking consumes it.
      stroke_line(cr, darker(s.accent, 0.4), 14);
      cairo_move_to(cr, 222, 160);
      cairo_curve_to(cr, 226, 96, 264, 76, 300, 76);
      cairo_curve_to(cr, 336, 76, 374, 96, 378, 160);
      stroke_line(cr, s.accent, 9.5);
      break;
    case Extra::Bow:
      bow(cr, {352, 74}, 34, s.accent, 0.35);
      break;
    case Extra::None:
      break;
  }
}

// Where the hair is tucked behind the right ear (mirrored for the left): the ear and
// the gap between the jaw and the hair under the lobe, where earrings hang. Earrings
// are drawn under the hair, so this is what lets them show with every style.
void ear_window_path(cairo_t* cr) {
  const std::array<Pt, 12> p = {{{221, 152}, {233, 162}, {238, 186}, {244, 214}, {252, 238}, {262, 254},
                                 {240, 260}, {222, 258}, {208, 246}, {206, 214}, {207, 186}, {209, 164}}};
  smooth_closed(cr, p);
}

void both_ear_windows(cairo_t* cr) {
  // Clears any leftover path, since both windows are gathered into one path for a single fill or
  // stroke.
  cairo_new_path(cr);
  ear_window_path(cr);
  mirrored(cr, [&] { ear_window_path(cr); });
}

// Cuts the ear windows out of the hair painted so far and outlines the cut edge in
// the hair's own line colour, only where there was hair.
void tuck_behind_ears(cairo_t* cr, cairo_pattern_t* hair, Rgb c) {
  // The cut is made on a copy inside a group. The hair pattern itself stays whole, because it is
  // needed again as the mask below.
  cairo_push_group(cr);
  cairo_set_source(cr, hair);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  both_ear_windows(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // This group holds nothing but the outline of both windows. Masking it with the uncut hair drops
  // the parts of the line where no hair was, so none of it floats on bare skin.
  cairo_push_group(cr);
  both_ear_windows(cr);
  stroke_line(cr, darker(c, 0.5), 2.4);
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, hair);
}

// The order matters: locks cover the back hair, the cap covers the roots of the locks, and the ear
// windows then go through all three at once. Collecting them in a group gives tuck_behind_ears the
// hair alone, without anything else on the canvas.
void paint_style(cairo_t* cr, const HairStyle& s) {
  cairo_push_group(cr);
  paint_back(cr, s);
  paint_locks(cr, s);
  paint_cap(cr, s);
  cairo_pattern_t* hair = cairo_pop_group(cr);
  tuck_behind_ears(cr, hair, s.color);
  // cairo_pop_group hands ownership of the pattern to the caller, so it is released here once the
  // ears are done.
  cairo_pattern_destroy(hair);
  paint_extras(cr, s);
}

}  // namespace

void make_hair(SpriteSink& sink) {
  make_sprite(sink, "char/hair_default", box_of(Layer::Hair), [](cairo_t* cr) { paint_style(cr, styles()[0]); });
  IconSpec icon;
  // The head appears only in the icons; the sprites contain just the hair.
  icon.underlay = [](cairo_t* cr) { paint_head_underlay(cr, skin_tone(2)); };
  // Items are numbered from 1 to this count and used directly as table rows, so styles() needs one
  // more row than the count. The array access isn't checked.
  make_item_set(sink, Layer::Hair, "hair/", "hair", 16,
                [](cairo_t* cr, int n) { paint_style(cr, styles()[static_cast<std::size_t>(n)]); }, icon);
}

}  // namespace art
