/*
 * Builds cairo paths and paints them. The shape functions append outlines to the current path and
 * leave filling to the caller, while the painting functions fill, shade and outline. A fabric goes
 * through paint_fabric, which clips to the path, has fill_fabric_area lay down base, pattern and
 * soft_shade, then strokes the same path again. The shared state is the cairo context: its path,
 * source colour and line width carry over between calls, so order matters and a leftover path
 * would be drawn along with the next shape.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

void set_color(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The square root of the determinant is the mean scale of the two axes, and fabs keeps mirrored
// drawing, which has a negative determinant, working. At scale 0.25 a width of 2.5 would cover
// 0.625 pixels, so it is raised to 1.3 and handed back as 5.2 user units.
double line_width(cairo_t* cr, double w) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
  // A collapsed transform has no meaningful pixel size, and dividing by its scale would fail.
  if (scale <= 0) return w;
  return std::max(w * scale, 1.3) / scale;
}

void stroke_line(cairo_t* cr, Rgb c, double w, double alpha) {
  set_color(cr, c, alpha);
  cairo_set_line_width(cr, line_width(cr, w));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so the corner arcs cannot overlap: a 40 by 10
  // box asked for radius 8 gets 5 and becomes a pill. Cairo adds the straight edges between one
  // arc and the next.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Draws a unit circle under a scaled transform, then restores it before the caller strokes. The
// path keeps its shape, but the pen stays round instead of being squashed with the ellipse. Both
// radii must be nonzero, because cairo rejects a scale it cannot invert.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

namespace {
// Catmull-Rom segment p1->p2 as a cubic Bezier.
void catmull(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
  // Expects the current point to be p1 already. The control points lie a sixth of the
  // neighbour-to-neighbour chord away from the ends, so adjoining segments share a tangent and
  // meet without a kink. With p0 (0,0), p1 (6,0) and p2 (12,6) the first control point is (8,1).
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                 p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
}
}  // namespace

// Passes through the given points in a loop; fewer than three add nothing to the path.
void smooth_closed(cairo_t* cr, std::span<const Pt> p) {
  const std::size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  // Neighbours wrap around the ends. Adding n before subtracting 1 keeps the unsigned index from
  // underflowing at i = 0.
  for (std::size_t i = 0; i < n; ++i)
    catmull(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
  cairo_close_path(cr);
}

// The end points stand in for their own missing neighbours, so the curve starts and stops exactly
// on them. With move_first false it is joined by a straight line to the existing path, which
// limb_path uses for its return side.
void smooth_open(cairo_t* cr, std::span<const Pt> p, bool move_first) {
  const std::size_t n = p.size();
  if (n < 2) return;
  if (move_first)
    cairo_move_to(cr, p[0].x, p[0].y);
  else
    cairo_line_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i + 1 < n; ++i)
    catmull(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(i + 2, n - 1)]);
}

// Offsets the centre points sideways by their radii, then walks one side forward, round the end
// cap, back along the other side and round the start cap as a single closed outline.
void limb_path(cairo_t* cr, std::span<const Pt> c, std::span<const double> r, bool round_start,
               bool round_end) {
  // Surplus centres or radii are ignored, and at least two pairs are needed to have a direction.
  const std::size_t n = std::min(c.size(), r.size());
  if (n < 2) return;
  std::vector<Pt> left(n), right(n);
  std::vector<double> normal_angle(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt a = c[i == 0 ? 0 : i - 1];
    const Pt b = c[std::min(i + 1, n - 1)];
    // The tangent runs from the previous to the next centre, or to the point itself at the ends.
    // Those two points must differ, since the vector is divided by its length.
    double tx = b.x - a.x, ty = b.y - a.y;
    const double len = std::hypot(tx, ty);
    tx /= len;
    ty /= len;
    const double nx = -ty, ny = tx;
    // Kept for the caps, whose arcs must begin and end exactly on the offset points.
    normal_angle[i] = std::atan2(ny, nx);
    left[i] = {c[i].x + nx * r[i], c[i].y + ny * r[i]};
    right[i] = {c[i].x - nx * r[i], c[i].y - ny * r[i]};
  }
  cairo_new_sub_path(cr);
  smooth_open(cr, left, true);
  // The negative direction sweeps the cap outwards. For a limb heading along +x the normal is at
  // 90 degrees, and the arc runs through 0 to -90, bulging past the last centre.
  if (round_end)
    cairo_arc_negative(cr, c[n - 1].x, c[n - 1].y, r[n - 1], normal_angle[n - 1],
                       normal_angle[n - 1] - kPi);
  // The second side is reversed so the outline continues from where the end cap stopped.
  std::vector<Pt> back(right.rbegin(), right.rend());
  smooth_open(cr, back, false);
  if (round_start) cairo_arc_negative(cr, c[0].x, c[0].y, r[0], normal_angle[0] + kPi, normal_angle[0]);
  cairo_close_path(cr);
}

// Alternates outer and inner vertices, so 5 points give 10 vertices 36 degrees apart. The first is
// an outer tip at angle rot.
void star_path(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = rot + i * kPi / points;
    const double rr = (i % 2 == 0) ? ro : ri;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Runs from the bottom tip up the left lobe to the notch at 0.35 s above centre, then down the
// mirrored right lobe.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 0.95, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

// Adds one ellipse per petal. Petals are centred 0.5 r out with a long radius of 0.55 r, so they
// reach 1.05 r and overlap in the middle, leaving no hole there.
void flower_path(cairo_t* cr, double cx, double cy, double r, int petals, double rot) {
  for (int i = 0; i < petals; ++i) {
    const double a = rot + i * 2 * kPi / petals;
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5);
    cairo_rotate(cr, a);
    cairo_scale(cr, r * 0.55, r * 0.36);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
}

// Paints over the whole current clip, so the caller must have clipped to the shape first. The box
// only places the gradients: light fades out 35% of the way across, and a dark tint starts at 70%.
void soft_shade(cairo_t* cr, double x0, double y0, double x1, double y1, double k) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.30 * k);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.70, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.1, 0, 0.15, 0.22 * k);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // A weaker top-to-bottom pass goes over the sideways one, so the two tints add up in the
  // corners.
  g = cairo_pattern_create_linear(x0, y0, x0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.12 * k);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.1, 0, 0.15, 0.10 * k);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

namespace {

void stripes(cairo_t* cr, const Fabric& f, double x0, double y0, double x1, double y1, double alpha) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half the box diagonal plus one repeat covers the box at whatever angle the stripes are turned.
  // A 30 by 40 box with scale 16 gives 25 + 16 = 41.
  const double reach = std::hypot(x1 - x0, y1 - y0) / 2 + f.scale;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, f.angle);
  set_color(cr, f.accent, alpha);
  // The bars go into one path filled once. Each is 42% of the repeat, leaving the base visible
  // between them.
  for (double x = -reach; x < reach; x += f.scale) cairo_rectangle(cr, x, -reach, f.scale * 0.42, 2 * reach);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// Covers the current clip, and expects an empty path because several patterns collect shapes and
// fill them together.
void fill_fabric_area(cairo_t* cr, const Fabric& f, double x0, double y0, double x1, double y1) {
  set_color(cr, f.base);
  cairo_paint(cr);
  const double s = f.scale;
  switch (f.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      stripes(cr, f, x0, y0, x1, y1, 0.85);
      break;
    case Pattern::Checks: {
      // Two translucent passes at right angles make the weave: single bars cover 38%, and
      // crossings reach 1 - 0.62 * 0.62, about 62%.
      stripes(cr, f, x0, y0, x1, y1, 0.38);
      Fabric g = f;
      g.angle += kPi / 2;
      stripes(cr, g, x0, y0, x1, y1, 0.38);
      break;
    }
    case Pattern::Dots:
      set_color(cr, f.accent, 0.9);
      for (double y = y0; y < y1 + s; y += s) {
        // Odd rows move half a repeat sideways. Starting one repeat left of the box keeps the edge
        // covered after the shift.
        const double shift = (static_cast<int>((y - y0) / s) % 2) * s / 2;
        for (double x = x0 - s + shift; x < x1 + s; x += s) {
          // Without a new sub-path cairo would link neighbouring dots with a line.
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, s * 0.2, 0, 2 * kPi);
        }
      }
      cairo_fill(cr);
      break;
    case Pattern::Gradient: {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
      cairo_pattern_add_color_stop_rgba(g, 0, f.base.r, f.base.g, f.base.b, 1);
      cairo_pattern_add_color_stop_rgba(g, 1, f.accent.r, f.accent.g, f.accent.b, 1);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Pattern::Sparkles: {
      // Seeding from the fabric alone keeps the scatter independent of whatever was painted
      // earlier.
      Rng rng(static_cast<std::uint64_t>(f.seed) * 7919u + 17u);
      // The count follows the area, with at least 3 for tiny boxes: 160 by 160 at scale 16 gives
      // 45 + 3 = 48.
      const int count = static_cast<int>((x1 - x0) * (y1 - y0) / (s * s * 2.2)) + 3;
      for (int i = 0; i < count; ++i)
        sparkle(cr, rng.range(x0, x1), rng.range(y0, y1), s * rng.range(0.18, 0.42), f.accent,
                rng.range(0.6, 1.0));
      break;
    }
    case Pattern::Florals: {
      Rng rng(static_cast<std::uint64_t>(f.seed) * 104729u + 3u);
      for (double y = y0; y < y1 + s; y += s * 1.4) {
        const double shift = (static_cast<int>((y - y0) / (s * 1.4)) % 2) * s * 0.7;
        for (double x = x0 - s + shift; x < x1 + s; x += s * 1.4) {
          flower_path(cr, x, y, s * 0.42, 5, rng.range(0, kPi));
          // Flowers are filled one by one because the yellow centre must land on top of its own
          // petals.
          set_color(cr, f.accent, 0.9);
          cairo_fill(cr);
          cairo_arc(cr, x, y, s * 0.1, 0, 2 * kPi);
          set_color(cr, hex(0xFFE45C));
          cairo_fill(cr);
        }
      }
      break;
    }
    case Pattern::Hearts:
      set_color(cr, f.accent, 0.85);
      for (double y = y0; y < y1 + s; y += s * 1.2) {
        const double shift = (static_cast<int>((y - y0) / (s * 1.2)) % 2) * s * 0.6;
        for (double x = x0 - s + shift; x < x1 + s; x += s * 1.2) heart_path(cr, x, y, s * 0.24);
      }
      cairo_fill(cr);
      break;
  }
  // Shading comes last so that it falls over the pattern as well as the base.
  soft_shade(cr, x0, y0, x1, y1);
}

void paint_fabric(cairo_t* cr, const Fabric& f, double outline) {
  // Clipping consumes the path, and cairo_restore does not bring it back, so a copy is kept for
  // the outline.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  cairo_clip(cr);
  fill_fabric_area(cr, f, x0, y0, x1, y1);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The outline is stroked after the clip is lifted; inside it the outer half of the line would be
  // cut away.
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  if (outline > 0) {
    set_color(cr, darker(f.base, 0.45));
    cairo_set_line_width(cr, line_width(cr, outline));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    // Clears the path here too, so callers get an empty path with or without an outline.
    cairo_new_path(cr);
  }
}

// The plain pattern still goes through the fabric shading, so the result is not a flat colour.
void paint_solid(cairo_t* cr, Rgb c, double outline) { paint_fabric(cr, Fabric{.base = c}, outline); }

// Both control points of a side sit at 0.12 r from the centre, which pulls the edges inwards and
// leaves four thin tips.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cr);
  set_color(cr, c, alpha);
  cairo_fill(cr);
}

void gem(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The bright inner circle is shifted up and left to match the light direction used by
  // soft_shade.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
  const Rgb hi = lighter(c, 0.6), lo = darker(c, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_color(cr, darker(c, 0.5));
  cairo_set_line_width(cr, line_width(cr, std::max(0.8, r * 0.14)));
  cairo_stroke(cr);
  // facet: a smaller inner octagon
  cairo_new_sub_path(cr);
  for (int i = 0; i < 8; ++i) {
    // The extra 22.5 degrees puts flat sides, not corners, at the top and the sides of the facet.
    const double a = i * kPi / 4 + kPi / 8;
    cairo_line_to(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
  }
  cairo_close_path(cr);
  set_color(cr, lighter(c, 0.35), 0.6);
  cairo_fill(cr);
  sparkle(cr, x - r * 0.3, y - r * 0.35, r * 0.45, {1, 1, 1}, 0.9);
}

void pearl(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The outer circle is a little larger than the pearl, which softens the dark end of the gradient
  // at the rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.05, x, y, r * 1.05);
  const Rgb lo = darker(c, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_color(cr, darker(c, 0.45), 0.7);
  cairo_set_line_width(cr, line_width(cr, std::max(0.6, r * 0.12)));
  cairo_stroke(cr);
}

// Above y0 and below y1 the end colours continue. The gradient stays set as the source afterwards,
// so pick a new colour before stroking the kept path.
void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

}  // namespace art
