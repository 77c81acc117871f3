#pragma once
// Vector drawing helpers shared by every generator: paths, fabrics, shading, outlines.
#include <cairo.h>

#include <numbers>
#include <span>

#include "color.h"

namespace art {

struct Pt {
  double x = 0, y = 0;
};

constexpr double kPi = std::numbers::pi;

void set_color(cairo_t* cr, Rgb c, double alpha = 1.0);
// A user-space line width that stays at least ~1.3 device pixels when drawn small (icons).
double line_width(cairo_t* cr, double w);
void stroke_line(cairo_t* cr, Rgb c, double w, double alpha = 1.0);  // strokes and clears the path

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void smooth_closed(cairo_t* cr, std::span<const Pt> pts);
void smooth_open(cairo_t* cr, std::span<const Pt> pts, bool move_first = true);
// Tapered tube through centre points with per-point radii (arms, legs, sleeves, straps).
void limb_path(cairo_t* cr, std::span<const Pt> centre, std::span<const double> radius,
               bool round_start = true, bool round_end = true);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points,
               double rotation = -kPi / 2);
void heart_path(cairo_t* cr, double cx, double cy, double size);
void flower_path(cairo_t* cr, double cx, double cy, double r, int petals, double rotation = 0);

enum class Pattern { Plain, Stripes, Dots, Gradient, Sparkles, Checks, Florals, Hearts };
constexpr int kPatternCount = 8;

struct Fabric {
  Rgb base;
  Rgb accent{1, 1, 1};
  Pattern pattern = Pattern::Plain;
  double scale = 16;  // pattern repeat in frame pixels
  double angle = 0;   // stripe angle in radians
  int seed = 1;
};

// Fills the current path with the fabric, soft light-from-the-left shading and a darker
// outline of the base colour. Consumes the path.
void paint_fabric(cairo_t* cr, const Fabric& f, double outline = 2.5);
void paint_solid(cairo_t* cr, Rgb c, double outline = 2.5);
// Fills the current path (kept) with a top-to-bottom gradient between y0 and y1.
void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Draws the fabric's pattern and shading inside the current clip (no outline, keeps state).
void fill_fabric_area(cairo_t* cr, const Fabric& f, double x0, double y0, double x1, double y1);
void soft_shade(cairo_t* cr, double x0, double y0, double x1, double y1, double strength = 1.0);

// Four-point twinkle used on sparkly fabrics, gems and particles.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
void gem(cairo_t* cr, double x, double y, double r, Rgb c);  // faceted round gem
void pearl(cairo_t* cr, double x, double y, double r, Rgb c = hex(0xFBF6EE));

// Runs draw with x mirrored about the frame's vertical centre line (x = 300).
template <typename F>
void mirrored(cairo_t* cr, F&& draw) {
  cairo_save(cr);
  cairo_translate(cr, 600, 0);
  cairo_scale(cr, -1, 1);
  draw();
  cairo_restore(cr);
}

}  // namespace art
