// Jewellery: necklaces, earrings, bracelets, crowns and tiaras, and the grand crown's veil.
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

// ---- necklaces -------------------------------------------------------------

// Front of a necklace hanging from the sides of the neck, t = 0 .. 1 left to right.
Pt necklace_point(double t, double depth) {
  // Cubic curve with the same control points as chain, so beads and pendants land on the drawn
  // line. The factor 1.33 makes depth the real drop: the middle lies at 0.75 * 1.33 * depth, so
  // depth 38 gives about y 330.
  const Pt a{281, 292}, b{281, 292 + depth * 1.33}, c{319, 292 + depth * 1.33}, d{319, 292};
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Strokes the same curve twice. The darker line is 1.6 wider, which leaves a rim of 0.8 on both
// edges. Keep the points equal to those in necklace_point, or pendants come off the chain.
void chain(cairo_t* cr, double depth, Rgb c, double w) {
  cairo_move_to(cr, 281, 292);
  cairo_curve_to(cr, 281, 292 + depth * 1.33, 319, 292 + depth * 1.33, 319, 292);
  stroke_line(cr, darker(c, 0.4), w + 1.6);
  cairo_move_to(cr, 281, 292);
  cairo_curve_to(cr, 281, 292 + depth * 1.33, 319, 292 + depth * 1.33, 319, 292);
  stroke_line(cr, c, w);
}

// Beads sit in the middle of equal steps of t, so none lands on the ends of the curve: with 15
// beads the first is at t = 1/30. An odd count puts one exactly at the lowest point.
void beads(double depth, int count, double r, auto&& paint_bead) {
  for (int i = 0; i < count; ++i) {
    const Pt p = necklace_point((i + 0.5) / count, depth);
    paint_bead(p, r, i);
  }
}

// p is the point the heart hangs from, not its centre; the shape is placed 0.8 * s lower, so
// callers can pass a point on a chain directly.
void pendant_heart(cairo_t* cr, Pt p, double s, Rgb c) {
  heart_path(cr, p.x, p.y + s * 0.8, s);
  paint_solid(cr, c, 1.8);
  sparkle(cr, p.x - s * 0.35, p.y + s * 0.4, s * 0.35, {1, 1, 1}, 0.9);
}

// Draws necklace n, counted from 1. Metal repeats every three items, and the default branch draws
// number 14, the last one that make_jewellery asks for.
void paint_necklace(cairo_t* cr, int n) {
  const Rgb metal = metal_color(n % 3);
  const Rgb gemc = gem_color(n * 3);
  switch (n) {
    case 1:
      beads(34, 15, 4.4, [&](Pt p, double r, int) { pearl(cr, p.x, p.y, r); });
      break;
    case 2:
      chain(cr, 38, metal, 2);
      // The depth has to match the chain call above, or the heart would float off the line.
      pendant_heart(cr, necklace_point(0.5, 38), 12, gemc);
      break;
    case 3:
      chain(cr, 12, hex(0x2A1A3A), 5);
      gem(cr, 300, 310, 7, gemc);
      break;
    case 4:
      chain(cr, 22, metal, 1.8);
      chain(cr, 40, metal, 1.8);
      chain(cr, 62, metal, 1.8);
      // Hangs from the longest of the three chains, at about y 358.
      gem(cr, 300, necklace_point(0.5, 62).y + 4, 4.5, gemc);
      break;
    case 5: {
      chain(cr, 30, metal, 2.4);
      for (int i = 0; i < 7; ++i) {
        const Pt p = necklace_point(0.2 + i * 0.1, 30);
        // The term 3 - |3 - i| runs 0, 1, 2, 3, 2, 1, 0, so the gems hang lower and grow towards
        // the middle, from radius 5.5 at the ends to 7.9 in the centre.
        gem(cr, p.x, p.y + 6 + (3 - std::abs(3 - i)) * 3.0, 5.5 + (3 - std::abs(3 - i)) * 0.8, gem_color(n + i));
      }
      break;
    }
    case 6:
      beads(30, 13, 4, [&](Pt p, double r, int) { pearl(cr, p.x, p.y, r); });
      // With 13 beads, bead 6 is at t = 0.5, so the large pearl hangs directly below the middle
      // one.
      pearl(cr, 300, necklace_point(0.5, 30).y + 13, 7, hex(0xFFF1F5));
      break;
    case 7: {
      chain(cr, 40, hex(0xD7DCE2), 1.8);
      const Pt p = necklace_point(0.5, 40);
      star_path(cr, p.x, p.y + 10, 12, 5.5, 5);
      paint_solid(cr, hex(0xFFD23F), 1.8);
      break;
    }
    case 8:
      beads(36, 13, 5, [&](Pt p, double r, int i) {
        cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
        paint_solid(cr, fashion_color(i * 5), 1.4);
      });
      break;
    case 9: {
      chain(cr, 44, metal, 1.8);
      const Pt p = necklace_point(0.5, 44);
      ellipse_path(cr, p.x, p.y + 12, 9, 12);
      paint_solid(cr, metal, 1.8);
      heart_path(cr, p.x, p.y + 12, 4.5);
      paint_solid(cr, gemc, 1);
      break;
    }
    case 10:
      // Even beads take the item's gem colour, so with 11 beads both ends match.
      beads(14, 11, 4.6, [&](Pt p, double r, int i) { gem(cr, p.x, p.y, r, i % 2 ? hex(0xE8F1FF) : gemc); });
      break;
    case 11:
      beads(40, 17, 3.8, [&](Pt p, double r, int) { pearl(cr, p.x, p.y, r); });
      // The longer strand gets 21 beads instead of 17, which limits how far the gaps widen.
      beads(70, 21, 3.8, [&](Pt p, double r, int) { pearl(cr, p.x, p.y, r); });
      break;
    case 12:
      chain(cr, 12, hex(0xF7A8D8), 4);
      // Five flowers at t = 0.15, 0.325, 0.5, 0.675 and 0.85, symmetric about the front.
      for (int i = 0; i < 5; ++i) {
        const Pt p = necklace_point(0.15 + i * 0.175, 12);
        flower_path(cr, p.x, p.y + 2, 9, 5, i);
        paint_solid(cr, fashion_color(i * 3 + 2), 1.2);
        cairo_arc(cr, p.x, p.y + 2, 2.4, 0, 2 * kPi);
        set_color(cr, hex(0xFFE45C));
        cairo_fill(cr);
      }
      break;
    case 13: {
      chain(cr, 46, metal, 2);
      const Pt p = necklace_point(0.5, 46);
      cairo_move_to(cr, p.x, p.y);
      cairo_line_to(cr, p.x + 10, p.y + 14);
      cairo_line_to(cr, p.x, p.y + 32);
      cairo_line_to(cr, p.x - 10, p.y + 14);
      cairo_close_path(cr);
      paint_solid(cr, gemc, 1.8);
      sparkle(cr, p.x - 3, p.y + 12, 5, {1, 1, 1}, 0.9);
      break;
    }
    default: {
      chain(cr, 36, metal, 1.8);
      const Pt p = necklace_point(0.5, 36);
      cairo_arc(cr, p.x, p.y + 12, 12, 0, 2 * kPi);
      cairo_arc_negative(cr, p.x + 5, p.y + 9, 10, 2 * kPi, 0);
      cairo_close_path(cr);
      paint_solid(cr, hex(0xFFD23F), 1.6);
      break;
    }
  }
}

// ---- earrings (right ear; the left is mirrored) ---------------------------

void paint_one_earring(cairo_t* cr, int n) {
  // Attachment point in frame coordinates. The pieces are placed relative to it, so moving it
  // moves every design, but the icon focus in make_jewellery has to follow.
  const Pt lobe{222, 199};
  const Rgb metal = metal_color(n % 3);
  const Rgb g = gem_color(n * 5 + 1);
  // Short wire from the lobe downwards. It is drawn first so that the ornament covers its lower
  // end.
  auto hook = [&](double len) {
    cairo_move_to(cr, lobe.x, lobe.y);
    cairo_line_to(cr, lobe.x, lobe.y + len);
    stroke_line(cr, darker(metal, 0.2), 1.8);
  };
  // Numbers 1 to 14 map to cases 0 to 13. A higher n would repeat a shape, with metal and gem
  // colours still taken from n itself.
  switch ((n - 1) % 14) {
    case 0: gem(cr, lobe.x, lobe.y, 5, g); break;
    case 1:
      // The centre is one radius below the lobe, so the top of the hoop touches it. Case 12 does
      // the same with radius 24.
      cairo_arc(cr, lobe.x, lobe.y + 14, 14, 0, 2 * kPi);
      stroke_line(cr, darker(metal, 0.45), 5);
      cairo_arc(cr, lobe.x, lobe.y + 14, 14, 0, 2 * kPi);
      stroke_line(cr, metal, 3);
      break;
    case 2: hook(12); pearl(cr, lobe.x, lobe.y + 18, 7); break;
    case 3:
      hook(8);
      // Three drops fan out from a point 8 below the lobe, the middle one 10 longer. The shared
      // gem is painted afterwards to cover where they join.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, lobe.x, lobe.y + 8);
        cairo_line_to(cr, lobe.x - 10 + i * 10, lobe.y + 32 + (i == 1 ? 10 : 0));
        stroke_line(cr, metal, 1.6);
        gem(cr, lobe.x - 10 + i * 10, lobe.y + 34 + (i == 1 ? 10 : 0), 4.5, gem_color(n + i));
      }
      gem(cr, lobe.x, lobe.y + 8, 4, g);
      break;
    case 4: hook(6); pendant_heart(cr, {lobe.x, lobe.y + 6}, 9, g); break;
    case 5:
      hook(8);
      star_path(cr, lobe.x, lobe.y + 20, 11, 5, 5);
      paint_solid(cr, hex(0xFFD23F), 1.6);
      break;
    case 6:
      hook(8);
      cairo_move_to(cr, lobe.x - 4, lobe.y + 10);
      cairo_line_to(cr, lobe.x + 4, lobe.y + 10);
      cairo_line_to(cr, lobe.x + 9, lobe.y + 44);
      cairo_line_to(cr, lobe.x - 9, lobe.y + 44);
      cairo_close_path(cr);
      paint_fabric(cr, Fabric{.base = g, .accent = lighter(g, 0.5), .pattern = Pattern::Stripes, .scale = 4}, 1.4);
      gem(cr, lobe.x, lobe.y + 9, 4, metal);
      break;
    case 7:
      hook(40);
      // Four gems spaced 12 apart, growing from radius 3.5 at the top to 5.3 at the bottom.
      for (int i = 0; i < 4; ++i) gem(cr, lobe.x, lobe.y + 10 + i * 12, 3.5 + i * 0.6, g);
      break;
    case 8:
      hook(4);
      flower_path(cr, lobe.x, lobe.y + 4, 14, 5);
      paint_solid(cr, lighter(g, 0.3), 1.4);
      cairo_arc(cr, lobe.x, lobe.y + 4, 3, 0, 2 * kPi);
      set_color(cr, hex(0xFFE45C));
      cairo_fill(cr);
      break;
    case 9:
      hook(8);
      cairo_arc(cr, lobe.x, lobe.y + 22, 12, 0, 2 * kPi);
      cairo_arc_negative(cr, lobe.x + 6, lobe.y + 18, 10, 2 * kPi, 0);
      cairo_close_path(cr);
      paint_solid(cr, metal, 1.6);
      break;
    case 10:
      hook(6);
      cairo_move_to(cr, lobe.x, lobe.y + 6);
      cairo_line_to(cr, lobe.x + 12, lobe.y + 30);
      cairo_line_to(cr, lobe.x - 12, lobe.y + 30);
      cairo_close_path(cr);
      stroke_line(cr, metal, 3);
      break;
    case 11:
      hook(6);
      pearl(cr, lobe.x, lobe.y + 14, 5);
      pearl(cr, lobe.x - 6, lobe.y + 22, 5);
      pearl(cr, lobe.x + 6, lobe.y + 22, 5);
      pearl(cr, lobe.x, lobe.y + 30, 5);
      break;
    case 12:
      cairo_arc(cr, lobe.x, lobe.y + 24, 24, 0, 2 * kPi);
      stroke_line(cr, darker(metal, 0.45), 5.5);
      cairo_arc(cr, lobe.x, lobe.y + 24, 24, 0, 2 * kPi);
      stroke_line(cr, metal, 3.5);
      break;
    default:
      hook(10);
      // The two curves run down one side and back up the other to the start, so the drop is closed
      // without cairo_close_path.
      cairo_move_to(cr, lobe.x, lobe.y + 10);
      cairo_curve_to(cr, lobe.x - 14, lobe.y + 24, lobe.x - 12, lobe.y + 40, lobe.x, lobe.y + 46);
      cairo_curve_to(cr, lobe.x + 12, lobe.y + 40, lobe.x + 14, lobe.y + 24, lobe.x, lobe.y + 10);
      paint_solid(cr, g, 1.6);
      sparkle(cr, lobe.x - 3, lobe.y + 28, 5, {1, 1, 1}, 0.9);
      break;
  }
}

void paint_earrings(cairo_t* cr, int n) {
  paint_one_earring(cr, n);
  mirrored(cr, [&] { paint_one_earring(cr, n); });
}

// ---- bracelets (right wrist; the left is mirrored) ------------------------

void paint_one_bracelet(cairo_t* cr, int n) {
  // Wrist point, with a second point higher up the arm to get its direction. Both come from the
  // anatomy, so the bracelet follows changes to the arm.
  const Pt w = an::arm_point(0.93);
  const Pt e = an::arm_point(0.75);
  // Turns the local axes so that +y runs along the arm towards the hand and x runs across it. For
  // an arm pointing straight down the angle is zero.
  const double angle = std::atan2(w.y - e.y, w.x - e.x) - kPi / 2;
  // Half the bracelet's width: the arm's radius plus 3, so it stands out slightly on both sides.
  const double r = an::arm_radius(0.93) + 3;
  const Rgb metal = metal_color(n % 3);
  const Rgb g = gem_color(n * 2 + 3);
  cairo_save(cr);
  cairo_translate(cr, w.x, w.y);
  cairo_rotate(cr, angle);
  // Band of height h around local y. Both edges are bent by control points 4 lower, so the middle
  // sags by 3 and looks wrapped around the wrist. Gems centred at y = 2 are placed to suit that
  // sag.
  auto band = [&](double h, Rgb c, double y = 0) {
    cairo_move_to(cr, -r, y - h / 2);
    cairo_curve_to(cr, -r * 0.5, y - h / 2 + 4, r * 0.5, y - h / 2 + 4, r, y - h / 2);
    cairo_line_to(cr, r, y + h / 2);
    cairo_curve_to(cr, r * 0.5, y + h / 2 + 4, -r * 0.5, y + h / 2 + 4, -r, y + h / 2);
    cairo_close_path(cr);
    paint_solid(cr, c, 1.8);
  };
  // Spreads beads across the width and lowers them towards the middle. Five beads sit at x / r of
  // -0.8, -0.4, 0, 0.4 and 0.8, lowered by 0.9, 2.1, 2.5, 2.1 and 0.9.
  auto row = [&](int count, double y, auto&& bead) {
    for (int i = 0; i < count; ++i) {
      const double x = -r + (i + 0.5) * 2 * r / count;
      bead(x, y + 2.5 * (1 - std::pow(x / r, 2)));
    }
  };
  switch ((n - 1) % 14) {
    case 0: band(7, metal); break;
    case 1: row(5, 0, [&](double x, double y) { pearl(cr, x, y, 3.4); }); break;
    case 2:
      band(4, metal);
      for (int i = 0; i < 3; ++i) pendant_heart(cr, {-9.0 + i * 9, 4}, 4.5, gem_color(n + i * 2));
      break;
    case 3: row(5, 0, [&](double x, double y) {
        cairo_arc(cr, x, y, 3.6, 0, 2 * kPi);
        // The callback gets no index, so the position chooses the colour. Changing the arm radius
        // or the bead count therefore changes the colours too.
        paint_solid(cr, fashion_color(static_cast<int>(x + 40)), 1.2);
      });
      break;
    case 4: band(5, hex(0xE8EEF5)); row(5, 0, [&](double x, double y) { gem(cr, x, y, 2.8, g); }); break;
    case 5:
      band(6, fashion_color(n * 3));
      // The number of slanted lines follows the width of the band, one every 4.5.
      for (double x = -r + 2; x < r; x += 4.5) {
        cairo_move_to(cr, x, -3);
        cairo_line_to(cr, x + 3, 5);
        stroke_line(cr, lighter(fashion_color(n * 3), 0.5), 1.2);
      }
      break;
    case 6: band(15, hex(0xD7DCE2)); gem(cr, 0, 2, 4.5, g); break;
    // Two thin bands with their centres 8 apart leave a gap of 4.5 between them.
    case 7: band(3.5, metal, -4); band(3.5, metal, 4); break;
    case 8:
      band(5, hex(0xFF5FA2));
      // Works in the translated and rotated frame, so the bow tilts with the wrist.
      garment::paint_bow(cr, {0, 2}, 14, hex(0xFF5FA2));
      break;
    case 9:
      band(6, hex(0x6D4C41));
      cairo_arc(cr, 0, 2, 7, 0, 2 * kPi);
      paint_solid(cr, hex(0xF5F0E6), 1.6);
      // Both hands go into one path as separate lines, so a single stroke draws them.
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 0, -2.5);
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 3, 3);
      stroke_line(cr, hex(0x333333), 1.1);
      break;
    case 10: row(4, 0, [&](double x, double y) {
        flower_path(cr, x, y, 7, 5);
        paint_solid(cr, lighter(g, 0.3), 1);
      });
      break;
    case 11:
      band(4, metal);
      star_path(cr, 0, 8, 6, 2.6, 5);
      paint_solid(cr, hex(0xFFD23F), 1.2);
      break;
    // The narrow coloured band leaves 3 of metal visible above and below it.
    case 12: band(9, metal); band(3, g); break;
    default: row(6, 0, [&](double x, double y) { gem(cr, x, y, 2.6, gem_color(static_cast<int>(x + 20))); }); break;
  }
  cairo_restore(cr);
}

void paint_bracelets(cairo_t* cr, int n) {
  paint_one_bracelet(cr, n);
  mirrored(cr, [&] { paint_one_bracelet(cr, n); });
}

// ---- crowns and tiaras -----------------------------------------------------

// Band following the top of the head; y at x.
double band_y(double x, double base, double sag) { return base + sag * (1 - std::pow((x - 300) / 64, 2)); }

// Crown outline centred on x = 300: tips and valleys from left to right, then a curved band below
// base. half is half the width, and height is measured upwards from base. tip is read only when
// round_tips is set.
void crown_points(cairo_t* cr, int points, double base, double height, double half, Rgb c, bool round_tips,
                  Rgb tip) {
  cairo_move_to(cr, 300 - half, base);
  for (int i = 0; i < points; ++i) {
    const double x0 = 300 - half + (2 * half) * i / points;
    const double x1 = 300 - half + (2 * half) * (i + 0.5) / points;
    const double x2 = 300 - half + (2 * half) * (i + 1) / points;
    // For an odd number of points the middle tip gets the full height. The others vary between
    // 0.72 and 0.82 of it: with height 42, the sides are 30.2 to 34.4 tall.
    const double h = height * (i == points / 2 ? 1.0 : 0.72 + 0.1 * std::abs(std::sin(i * 1.3)));
    cairo_line_to(cr, x1, base - h);
    // Valleys stay at 0.28 of the height above base, so the points remain joined by a solid strip.
    cairo_line_to(cr, x2, base - height * 0.28);
    (void)x0;
  }
  cairo_line_to(cr, 300 + half, base);
  cairo_line_to(cr, 300 + half, base + 14);
  cairo_curve_to(cr, 300 + half * 0.5, base + 20, 300 - half * 0.5, base + 20, 300 - half, base + 14);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = c}, 2.2);
  // Repeats the tip formulas from the outline loop, so the two must change together or the pearls
  // leave their tips. It runs after the fill so the pearls lie on top.
  for (int i = 0; i < points; ++i) {
    const double x1 = 300 - half + (2 * half) * (i + 0.5) / points;
    const double h = height * (i == points / 2 ? 1.0 : 0.72 + 0.1 * std::abs(std::sin(i * 1.3)));
    if (round_tips) pearl(cr, x1, base - h - 2, 4.5, tip);
  }
}

// peak is the y where the two scrolls meet, so a smaller value makes a taller tiara. centre_piece
// is called last and draws in frame coordinates over the band and scrolls.
void tiara(cairo_t* cr, double peak, Rgb metal, auto&& centre_piece) {
  // thin band on the hair from temple to temple
  cairo_move_to(cr, 238, 116);
  cairo_curve_to(cr, 250, 90, 280, 82, 300, 82);
  cairo_curve_to(cr, 320, 82, 350, 90, 362, 116);
  stroke_line(cr, darker(metal, 0.45), 7);
  cairo_move_to(cr, 238, 116);
  cairo_curve_to(cr, 250, 90, 280, 82, 300, 82);
  cairo_curve_to(cr, 320, 82, 350, 90, 362, 116);
  stroke_line(cr, metal, 4.5);
  // scrolls rising towards the centre
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 52, 98);
    cairo_curve_to(cr, 300 + s * 40, 70, 300 + s * 18, peak + 18, 300, peak);
    stroke_line(cr, darker(metal, 0.45), 5.5);
    cairo_move_to(cr, 300 + s * 52, 98);
    cairo_curve_to(cr, 300 + s * 40, 70, 300 + s * 18, peak + 18, 300, peak);
    stroke_line(cr, metal, 3);
  }
  centre_piece();
}

// Draws crown n, counted from 1, with the default branch serving number 18. Designs either call
// crown_points or tiara, or build their own row of shapes.
void paint_crown(cairo_t* cr, int n) {
  const Rgb gold = hex(0xF2C14E), silver = hex(0xDDE3EA), rose = hex(0xEFB0A1);
  switch (n) {
    case 1:
      crown_points(cr, 5, 78, 42, 58, gold, true, hex(0xFFF6D8));
      for (int i = -1; i <= 1; ++i) gem(cr, 300 + i * 30, 86, 5.5, gem_color(i + 1));
      break;
    case 2:
      tiara(cr, 52, silver, [&] {
        // Seven pearls from x 255 to 345. The term with std::abs(i) lowers the outer ones along
        // the band, from y 82 in the middle to about 95 at the ends.
        for (int i = -3; i <= 3; ++i) pearl(cr, 300 + i * 15, band_y(300 + i * 15, 84, -2) + std::abs(i) * 4, 4);
        pearl(cr, 300, 50, 6);
      });
      break;
    case 3:
      crown_points(cr, 3, 80, 36, 46, hex(0xFF8FC8), false, {});
      // The hearts cover the three bare tips, with the middle one 10 higher to match the taller
      // centre point.
      for (int i = -1; i <= 1; ++i) pendant_heart(cr, {300.0 + i * 30, i == 0 ? 34.0 : 44.0}, 7, hex(0xE63971));
      gem(cr, 300, 88, 5, hex(0xFFFFFF));
      break;
    case 4:
      for (int i = 0; i < 9; ++i) {
        // A negative sag lifts the middle: y is 78 at x = 300 and about 90 at x = 240, so the
        // flowers arch over the head.
        const double x = 240 + i * 15, y = band_y(x, 92, -14) ;
        flower_path(cr, x, y, 14, 5, i);
        paint_solid(cr, fashion_color(i * 7 + 2), 1.4);
        cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
        set_color(cr, hex(0xFFE45C));
        cairo_fill(cr);
      }
      break;
    case 5:
      tiara(cr, 56, gold, [&] {
        star_path(cr, 300, 46, 16, 7, 5);
        paint_solid(cr, hex(0xFFE066), 2);
        for (int s : {-1, 1}) {
          star_path(cr, 300 + s * 30, 70, 8, 3.5, 5);
          paint_solid(cr, hex(0xFFE066), 1.6);
        }
      });
      break;
    case 6:
      tiara(cr, 54, gold, [&] { gem(cr, 300, 58, 11, gem_color(2)); });
      break;
    case 7: {
      // royal crown with arches over a velvet cap
      ellipse_path(cr, 300, 58, 46, 30);
      paint_solid(cr, hex(0xC2185B), 2);
      // With s = 0 the curve becomes a straight vertical bar, so one loop draws both side arches
      // and the middle one.
      for (int s : {-1, 0, 1}) {
        cairo_move_to(cr, 300 + s * 52, 80);
        cairo_curve_to(cr, 300 + s * 40, 30, 300 + s * 10, 26, 300, 28);
        stroke_line(cr, darker(gold, 0.4), 7);
        cairo_move_to(cr, 300 + s * 52, 80);
        cairo_curve_to(cr, 300 + s * 40, 30, 300 + s * 10, 26, 300, 28);
        stroke_line(cr, gold, 4.5);
      }
      cairo_arc(cr, 300, 20, 7, 0, 2 * kPi);
      paint_solid(cr, gold, 1.8);
      // Painted after the arches to hide their feet at y 80.
      rounded_rect(cr, 240, 76, 120, 20, 8);
      paint_solid(cr, gold, 2.2);
      for (int i = -2; i <= 2; ++i) gem(cr, 300 + i * 22, 86, 4.5, gem_color(i + 5));
      break;
    }
    case 8:
      for (int i = 0; i < 7; ++i) {
        // Spike heights run 30, 42, 54, 66, 54, 42, 30. The bar painted below covers their bases
        // at y 92.
        const double x = 252 + i * 16, h = 30 + (3 - std::abs(3 - i)) * 12;
        cairo_move_to(cr, x - 9, 92);
        cairo_line_to(cr, x, 92 - h);
        cairo_line_to(cr, x + 9, 92);
        cairo_close_path(cr);
        paint_solid(cr, hex(0x9BDCFF), 1.8);
        cairo_move_to(cr, x, 92 - h + 6);
        cairo_line_to(cr, x, 88);
        stroke_line(cr, {1, 1, 1}, 1.4, 0.7);
      }
      rounded_rect(cr, 244, 86, 112, 12, 6);
      paint_solid(cr, hex(0xCFEFFF), 1.8);
      break;
    case 9:
      cairo_save(cr);
      // Moves the pivot (300, 70) to (340, 70) and tilts around it, so a small crown built around
      // x = 300 can be worn to one side.
      cairo_translate(cr, 340, 70);
      cairo_rotate(cr, 0.3);
      cairo_translate(cr, -300, -70);
      crown_points(cr, 3, 80, 26, 26, gold, true, hex(0xFFFFFF));
      gem(cr, 300, 87, 4, gem_color(0));
      cairo_restore(cr);
      break;
    case 10:
      tiara(cr, 58, rose, [&] { pendant_heart(cr, {300, 44}, 13, hex(0xFF5FA2)); });
      break;
    case 11:
      tiara(cr, 60, silver, [&] {
        for (int s : {-1, 1}) {
          ellipse_path(cr, 300 + s * 12, 54, 12, 9);
          paint_solid(cr, hex(0xB388EB), 1.6);
          ellipse_path(cr, 300 + s * 9, 68, 8, 6);
          paint_solid(cr, hex(0xE0B0FF), 1.6);
        }
        // The narrow body goes on after both pairs of wings to cover where they meet.
        ellipse_path(cr, 300, 60, 3, 11);
        paint_solid(cr, hex(0x4A3B6B), 1);
      });
      break;
    case 12:
      for (int s : {-1, 1})
        for (int i = 0; i < 6; ++i) {
          // Mirrored by s: x runs from 310 to 360 on one side and from 290 to 240 on the other.
          // The leaf angle eases from 0.9 to 0.3 radians outwards.
          const double x = 300 + s * (10 + i * 10), y = band_y(x, 88, -10) - 4;
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, s * (0.9 - i * 0.12));
          ellipse_path(cr, 0, 0, 10, 4.5);
          cairo_restore(cr);
          paint_solid(cr, gold, 1.4);
        }
      break;
    case 13:
      crown_points(cr, 5, 80, 34, 54, rose, true, hex(0xFFFFFF));
      for (int i = -2; i <= 2; ++i) pearl(cr, 300 + i * 20, 88, 3.8);
      break;
    case 14:
      tiara(cr, 56, gold, [&] {
        // The hue runs from 30 to 330 degrees in steps of 50. Gems shrink from 5 to 3.8 and sit
        // lower towards the ends.
        for (int i = -3; i <= 3; ++i) gem(cr, 300 + i * 14, 70 + std::abs(i) * 4.5, 5 - std::abs(i) * 0.4, hsv(i * 50 + 180, 0.7, 1));
      });
      break;
    case 15:
      tiara(cr, 54, silver, [&] {
        cairo_arc(cr, 300, 50, 14, 0, 2 * kPi);
        cairo_arc_negative(cr, 307, 45, 12, 2 * kPi, 0);
        cairo_close_path(cr);
        paint_solid(cr, hex(0xFFE066), 1.8);
        sparkle(cr, 318, 40, 6, hex(0xFFFFFF), 1);
      });
      break;
    case 16:
      for (int i = 0; i < 9; ++i) {
        const double x = 240 + i * 15, y = band_y(x, 92, -14);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.6);
        // The leaf is centred 8 above the local origin, so the growing rotation swings it around
        // the band point instead of spinning it in place.
        ellipse_path(cr, 0, -8, 5, 10);
        cairo_restore(cr);
        paint_solid(cr, hex(0x6BCB77), 1.2);
      }
      for (int i = 0; i < 5; ++i) {
        const double x = 250 + i * 25, y = band_y(x, 90, -14);
        cairo_arc(cr, x, y, 8, 0, 2 * kPi);
        paint_solid(cr, hex(0xFFFFFF), 1.4);
        cairo_arc(cr, x, y, 3, 0, 2 * kPi);
        set_color(cr, hex(0xFFC145));
        cairo_fill(cr);
      }
      break;
    case 17: {
      // the grand crown: tall gold with a velvet top, many gems
      ellipse_path(cr, 300, 46, 52, 34);
      paint_solid(cr, hex(0x8E1F4C), 2);
      // Covers the lower part of the velvet, while the bar below in turn hides the base of the
      // points. Keep this order when changing the crown.
      crown_points(cr, 7, 90, 70, 70, gold, true, hex(0xFFFFFF));
      rounded_rect(cr, 228, 80, 144, 24, 10);
      paint_fabric(cr, Fabric{.base = gold, .accent = {1, 1, 1}, .pattern = Pattern::Sparkles, .scale = 10, .seed = 17}, 2.2);
      for (int i = -3; i <= 3; ++i) gem(cr, 300 + i * 19, 92, i == 0 ? 7 : 5, gem_color(i + 3));
      gem(cr, 300, 44, 8, hex(0x3A86FF));
      star_path(cr, 300, 10, 9, 4, 4);
      paint_solid(cr, gold, 1.6);
      break;
    }
    default:
      tiara(cr, 50, silver, [&] {
        for (int s : {-1, 1}) {
          cairo_arc(cr, 300 + s * 16, 66, 10, 0, 2 * kPi);
          stroke_line(cr, silver, 2.5);
          gem(cr, 300 + s * 16, 66, 4, hex(0xE8F1FF));
        }
        gem(cr, 300, 50, 8, hex(0xE8F1FF));
      });
      break;
  }
}

// Drawn as a group so that the final alpha of 0.7 applies once to the finished veil. Fading each
// piece separately would make overlapping parts more opaque.
void paint_veil(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_move_to(cr, 252, 60);
  cairo_curve_to(cr, 180, 200, 110, 700, 60, 1170);
  cairo_curve_to(cr, 220, 1192, 380, 1192, 540, 1170);
  cairo_curve_to(cr, 490, 700, 420, 200, 348, 60);
  cairo_close_path(cr);
  paint_fabric(cr, Fabric{.base = hex(0xFFFFFF), .accent = hex(0xE6E0F5), .pattern = Pattern::Sparkles, .scale = 30, .seed = 99}, 2);
  // Seven fold lines fan out from x 264 to 336 near the top to x 102 to 498 at the hem.
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, 300 + i * 12, 100);
    cairo_curve_to(cr, 300 + i * 30, 400, 300 + i * 50, 800, 300 + i * 66, 1176);
    stroke_line(cr, hex(0xB9B0D0), 2, 0.35);
  }
  for (int i = 0; i < 18; ++i) {
    // The sine follows the curved hem, reaching y 1186 in the middle. Scallops are about 26.7
    // apart and 28 wide, so neighbours overlap slightly and leave no gaps.
    const double t = (i + 0.5) / 18, x = 60 + 480 * t, y = 1170 + 16 * std::sin(kPi * t);
    // With y growing downwards, the angles 0 to pi trace the lower half of the circle.
    cairo_arc(cr, x, y, 14, 0, kPi);
    set_color(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0xC9C2D6), 1.2);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.7);
}

}  // namespace

void make_jewellery(SpriteSink& sink) {
  // The counts here have to match the cases in the paint functions: in paint_necklace and
  // paint_crown a larger number would only repeat the default design.
  make_item_set(sink, Layer::Necklace, "necklace/", "necklace", 14, paint_necklace);
  IconSpec one_earring;
  // Covers one ear only. The sprite still holds both earrings, but the ink search and the icon
  // stay inside this frame; without it the icon would be scaled to fit the whole pair.
  one_earring.focus = Rect{194, 188, 262, 284};
  make_item_set(sink, Layer::Earring, "earring/", "earring", 14, paint_earrings, one_earring);
  IconSpec one_bracelet;
  // The same idea for one wrist. If the arm's position in the anatomy changes, this rectangle has
  // to move too.
  one_bracelet.focus = Rect{124, 584, 220, 648};
  make_item_set(sink, Layer::Bracelet, "bracelet/", "bracelet", 14, paint_bracelets, one_bracelet);
  make_item_set(sink, Layer::Crown, "crown/", "crown", 18, paint_crown);
  // The veil is a sprite of its own in the back layer's box, named after crown 17, and gets no
  // icon.
  make_sprite(sink, "back/crown17", box_of(Layer::Back), paint_veil);
}

}  // namespace art
