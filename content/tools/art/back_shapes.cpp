// Pieces drawn behind the body: trains, capes, big bows, wings and sash tails.
#include <cmath>

#include "garment.h"

namespace art::garment {

// Spread is half the hem width: 200 puts the corners at x = 100 and 500. The hem height is fixed
// near the floor, so a lower top shortens the train.
void paint_train(cairo_t* cr, const Fabric& f, double top, double spread, bool sheer, bool lace) {
  const double l = 300 - spread, r = 300 + spread;
  auto path = [&] {
    cairo_move_to(cr, 210, top);
    cairo_curve_to(cr, 160, top + 200, l + 10, 1060, l, 1178);
    cairo_curve_to(cr, l + 140, 1192, r - 140, 1192, r, 1178);
    cairo_curve_to(cr, r - 10, 1060, 440, top + 200, 390, top);
    cairo_close_path(cr);
  };
  Fabric back = f;
  back.base = darker(f.base, 0.12);
  // The sheer version is painted into a group first and blended once at 0.55. Making each stroke
  // and fill transparent instead would show darker bands where they overlap.
  if (sheer) {
    cairo_push_group(cr);
    path();
    paint_fabric(cr, back, 2.2);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
  } else {
    path();
    paint_fabric(cr, back, 2.6);
  }
  // folds fanning out towards the floor
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, 300 + i * 20, top + 80);
    // The outermost folds end at 3 / 3.4, or 88 percent, of the spread, so they stay inside the
    // side edges.
    cairo_curve_to(cr, 300 + i * 30, top + 300, 300 + i * spread / 3.6, 1050, 300 + i * spread / 3.4, 1180);
    stroke_line(cr, darker(f.base, 0.4), 2.2, 0.2);
  }
  if (lace) {
    for (int i = 0; i < 16; ++i) {
      const double t = (i + 0.5) / 16;
      const double x = l + (r - l) * t;
      // Follows the downward bow of the hem, deepest in the middle at about 12.6 below the
      // corners.
      const double y = 1178 + 14 * std::sin(kPi * t) * 0.9;
      // Angles 0 to pi give the lower half of the circle, since y points down. Centres are spread
      // / 8 apart and the radius is slightly over half of that, so neighbours overlap: a spread of
      // 160 gives steps of 20 and radii of 10.5.
      cairo_arc(cr, x, y - 2, spread / 16 * 1.05, 0, kPi);
      set_color(cr, {1, 1, 1}, 0.95);
      cairo_fill(cr);
    }
  }
}

void paint_cape(cairo_t* cr, const Fabric& f, Rgb lining, double bottom, double spread) {
  const double l = 300 - spread, r = 300 + spread;
  cairo_move_to(cr, 236, 296);
  cairo_curve_to(cr, 170, 320, l + 10, bottom - 300, l, bottom);
  cairo_curve_to(cr, l + 80, bottom + 24, r - 80, bottom + 24, r, bottom);
  cairo_curve_to(cr, r - 10, bottom - 300, 430, 320, 364, 296);
  cairo_close_path(cr);
  Fabric back = f;
  back.base = darker(f.base, 0.1);
  paint_fabric(cr, back, 2.6);
  // lining shows along the outer edges
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 70, 310);
    // The lining ends 2 units inside the hem corner and 4 above it, so it follows the cape's edge
    // at whatever spread and length are passed.
    cairo_curve_to(cr, 300 + s * (spread - 40), bottom - 320, 300 + s * (spread - 4), bottom - 120, 300 + s * (spread - 2), bottom - 4);
    stroke_line(cr, lining, 5, 0.9);
  }
}

void paint_back_bow(cairo_t* cr, Rgb c, double y, double size) {
  // tails first, angled outwards so they show beside the skirt
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 10, y);
    cairo_curve_to(cr, 300 + s * size * 0.8, y + size, 300 + s * size * 1.2, y + size * 2, 300 + s * size * 1.5, y + size * 3.2);
    cairo_line_to(cr, 300 + s * size * 1.2, y + size * 3.4);
    // The inner edge ends 6 units past the centre line, so the two tails cross under the bow,
    // which is painted last and covers the join.
    cairo_curve_to(cr, 300 + s * size * 0.95, y + size * 2.2, 300 + s * size * 0.5, y + size * 1.2, 300 - s * 6, y + 10);
    cairo_close_path(cr);
    paint_solid(cr, darker(c, 0.1), 2.4);
  }
  paint_bow(cr, {300, y}, size * 1.15, c);
}

void paint_wings(cairo_t* cr, Rgb c) {
  // Upper and lower wings and their veins are flattened together before the 0.8 blend, so overlaps
  // do not show through. The sparkles come afterwards at their own opacity.
  cairo_push_group(cr);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300, 390);
    cairo_curve_to(cr, 300 + s * 80, 250, 300 + s * 230, 200, 300 + s * 250, 260);
    cairo_curve_to(cr, 300 + s * 270, 330, 300 + s * 180, 420, 300, 430);
    cairo_close_path(cr);
    paint_solid(cr, lighter(c, 0.35), 2.4);
    cairo_move_to(cr, 300, 430);
    cairo_curve_to(cr, 300 + s * 160, 450, 300 + s * 220, 560, 300 + s * 170, 620);
    cairo_curve_to(cr, 300 + s * 120, 660, 300 + s * 60, 540, 300, 450);
    cairo_close_path(cr);
    paint_solid(cr, lighter(c, 0.5), 2.4);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 300 + s * 30, 400);
      cairo_curve_to(cr, 300 + s * 100, 330 - i * 20, 300 + s * 170, 280 - i * 10, 300 + s * (200 + i * 10), 250 + i * 30);
      stroke_line(cr, darker(c, 0.2), 1.6, 0.5);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.8);
  for (int i = 0; i < 10; ++i) {
    // Steps of 2.4 radians, about 137.5 degrees, put successive sparkles far apart around the
    // wings, in the same places on each run.
    const double a = i * 2.4;
    sparkle(cr, 300 + std::cos(a) * (120 + i * 9), 330 + std::sin(a) * 90 + i * 12, 6, {1, 1, 1}, 0.9);
  }
}

void paint_sash_tails(cairo_t* cr, Rgb c, double y) {
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 20, y);
    cairo_curve_to(cr, 300 + s * 140, y + 150, 300 + s * 130, y + 330, 300 + s * 200, y + 520);
    cairo_line_to(cr, 300 + s * 176, y + 540);
    // Both tails return to the same point on the centre line, which leaves no gap between them at
    // the waist.
    cairo_curve_to(cr, 300 + s * 104, y + 350, 300 + s * 110, y + 170, 300, y + 20);
    cairo_close_path(cr);
    paint_solid(cr, c, 2.4);
  }
}

}  // namespace art::garment
