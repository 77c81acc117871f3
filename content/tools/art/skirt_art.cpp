// Frocks and skirts (waist down), the jeans shorts and the frocks' back pieces.
#include <array>
#include <string>

#include "anatomy.h"
#include "garment.h"
#include "generators.h"
#include "items.h"

namespace art {

using namespace garment;
namespace an = anatomy;

namespace {

struct SkirtDesign {
  Silhouette shape;
  Hem hem;
  Pattern pattern;
  bool belt;
  bool bow;
};

// Looked up as n - 1 with no range check, so item numbers must run from 1 to 16. The position also
// fixes colours, bow placement and back pieces: item 13 is the lace BallGown, and moving it would
// detach it from its train.
constexpr std::array<SkirtDesign, 16> kSkirts = {{
    {Silhouette::Mini, Hem::Plain, Pattern::Checks, false, false},
    {Silhouette::Pleated, Hem::Plain, Pattern::Plain, true, false},
    {Silhouette::Tutu, Hem::Scallop, Pattern::Sparkles, false, true},
    {Silhouette::ALine, Hem::Lace, Pattern::Florals, true, true},
    {Silhouette::Pencil, Hem::Plain, Pattern::Stripes, true, false},
    {Silhouette::Sundress, Hem::Ruffle, Pattern::Dots, false, false},
    {Silhouette::Tiered, Hem::Plain, Pattern::Gradient, false, false},
    {Silhouette::Maxi, Hem::Zigzag, Pattern::Hearts, true, false},
    {Silhouette::Mini, Hem::Ruffle, Pattern::Dots, false, true},
    {Silhouette::Mermaid, Hem::Plain, Pattern::Sparkles, false, false},
    {Silhouette::Pleated, Hem::Plain, Pattern::Checks, false, false},
    {Silhouette::ALine, Hem::Scallop, Pattern::Gradient, true, true},
    {Silhouette::BallGown, Hem::Lace, Pattern::Sparkles, true, true},
    {Silhouette::Tiered, Hem::Ruffle, Pattern::Florals, true, true},
    {Silhouette::BallGown, Hem::Plain, Pattern::Gradient, false, false},
    {Silhouette::Tutu, Hem::Zigzag, Pattern::Stripes, true, false},
}};

Fabric skirt_fabric(int n) {
  const SkirtDesign& d = kSkirts[static_cast<std::size_t>(n - 1)];
  Rng rng = item_rng("skirt", n);
  Fabric f;
  f.base = fashion_color(n * 11 + 5);
  f.accent = lighter(fashion_color(n * 11 + 14), 0.5);
  // The accent set above survives only for patterns not named in these three tests. Stripes and
  // checks take a pale shade of the base, sparkles and dots take white, and a gradient takes a
  // second palette entry: item 7 runs from index 82 to index 80.
  if (d.pattern == Pattern::Stripes || d.pattern == Pattern::Checks) f.accent = lighter(f.base, 0.7);
  if (d.pattern == Pattern::Sparkles || d.pattern == Pattern::Dots) f.accent = {1, 1, 1};
  if (d.pattern == Pattern::Gradient) f.accent = fashion_color(n * 11 + 3);
  f.pattern = d.pattern;
  f.scale = rng.range(16, 24);
  f.angle = d.shape == Silhouette::Pencil ? 0 : rng.range(-0.4, 0.4);
  // Tops use n + 100, so the seeds 201 to 216 used here never meet the tops' 101 to 120.
  f.seed = n + 200;
  return f;
}

Rgb skirt_trim(int n) { return n % 2 ? hex(0xFFFFFF) : darker(fashion_color(n * 11 + 9), 0.1); }

void paint_skirt_item(cairo_t* cr, int n) {
  const SkirtDesign& d = kSkirts[static_cast<std::size_t>(n - 1)];
  // Painting order is skirt, waistband, bow, each lying over the one before. Every skirt gets a
  // waistband: the belt flag only chooses between a thick band in the trim colour and a thin one
  // slightly darker than the fabric.
  const Fabric f = skirt_fabric(n);
  paint_skirt(cr, Skirt{d.shape, d.hem, 468, f, skirt_trim(n)});
  // waistband
  paint_belt(cr, 472, d.belt ? 16 : 11, d.belt ? skirt_trim(n) : darker(f.base, 0.08), false);
  // Among the items with a bow, 3, 9 and 12 wear it off centre at x 336, while 4, 13 and 14 wear
  // it on the centre line.
  if (d.bow) paint_bow(cr, {n % 3 == 0 ? 336.0 : 300.0, 473}, 24, skirt_trim(n));
}

void paint_jeans(cairo_t* cr) {
  const Rgb denim = hex(0x5B8BD0), dark = darker(denim, 0.25), stitch = hex(0xF2B45A);
  const double top = 466, hem = 668;
  constexpr double kHemT = 0.145;  // leg position of the hem (y ~ 668)
  // The shorts are built in a group of their own so that the ATOP and DEST_OUT steps below act
  // only on their pixels and not on anything already on the canvas.
  cairo_push_group(cr);
  cairo_rectangle(cr, 100, top, 400, hem - top + 20);
  cairo_clip(cr);
  // torso part and both legs, filled separately so there is no seam
  auto shape = [&](auto&& paint) {
    an::torso_path(cr, 4);
    paint();
    // The second pass maps x to 600 - x, a mirror about the centre line x = 300, so one leg path
    // serves both sides.
    for (int side = 0; side < 2; ++side) {
      cairo_save(cr);
      if (side) {
        cairo_translate(cr, 600, 0);
        cairo_scale(cr, -1, 1);
      }
      an::leg_path(cr, 0, kHemT, 5, true, false);
      paint();
      cairo_restore(cr);
    }
  };
  // All outlines are stroked before any part is filled. The fills then cover the inner half of
  // each stroke and the lines where torso and legs overlap, leaving a dark edge only around the
  // whole silhouette.
  shape([&] {
    set_color(cr, darker(denim, 0.5));
    cairo_set_line_width(cr, line_width(cr, 5));
    cairo_stroke(cr);
  });
  shape([&] {
    set_color(cr, denim);
    cairo_fill(cr);
  });
  // ATOP paints only where the group already has pixels, which keeps the shading inside the
  // shorts.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  soft_shade(cr, 210, top, 390, hem);
  // the two leg openings part below the crotch
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // DEST_OUT erases by the source's alpha and ignores its colour, so the opaque black cuts a clear
  // wedge, 16 wide at y 672 and closing to a point at y 640.
  cairo_move_to(cr, 292, hem + 4);
  cairo_line_to(cr, 300, 640);
  cairo_line_to(cr, 308, hem + 4);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The cut has no outline of its own, so its two slanted edges are drawn here; the path stays
  // open to avoid a line across the bottom.
  cairo_move_to(cr, 292, hem + 2);
  cairo_line_to(cr, 300, 640);
  cairo_line_to(cr, 308, hem + 2);
  stroke_line(cr, darker(denim, 0.5), 2.4);
  cairo_move_to(cr, 300, 580);
  cairo_line_to(cr, 300, 640);
  stroke_line(cr, dark, 2);
  // Popping the group also restores the state saved by the push, so the clip and operator set
  // inside it no longer apply to the details below.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // frayed hems
  for (int s : {-1, 1}) {
    // With s = -1 the centre is the leg point's own x, and with s = 1 it is the mirrored 600 - x.
    const double c = 300 + s * (300 - an::leg_point(kHemT).x), r = an::leg_radius(kHemT) + 5;
    cairo_move_to(cr, c - r, an::leg_point(kHemT).y - 2);
    cairo_line_to(cr, c + r, an::leg_point(kHemT).y - 2);
    stroke_line(cr, lighter(denim, 0.5), 5);
    for (double x = c - r + 3; x < c + r - 2; x += 5) {
      cairo_move_to(cr, x, an::leg_point(kHemT).y);
      cairo_line_to(cr, x + 1, an::leg_point(kHemT).y + 6);
      stroke_line(cr, lighter(denim, 0.6), 1.4);
    }
  }
  // waistband, belt loops, fly and pockets
  paint_belt(cr, top + 9, 18, dark, false);
  // The loops come after the belt to lie across it; each is centred on its x and spans y 465 to
  // 487.
  for (double x : {254.0, 300.0, 346.0}) {
    rounded_rect(cr, x - 3, top - 1, 6, 22, 2);
    paint_solid(cr, dark, 1.4);
  }
  cairo_arc(cr, 300, top + 9, 4, 0, 2 * kPi);
  paint_solid(cr, hex(0xD9B36C), 1.2);
  cairo_move_to(cr, 300, top + 20);
  cairo_curve_to(cr, 300, 540, 300, 560, 306, 578);
  stroke_line(cr, dark, 2);
  cairo_move_to(cr, 312, top + 20);
  cairo_curve_to(cr, 312, 530, 312, 556, 304, 570);
  cairo_set_dash(cr, nullptr, 0, 0);
  stroke_line(cr, stitch, 1.4, 0.8);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 30, top + 20);
    cairo_curve_to(cr, 300 + s * 38, 510, 300 + s * 56, 516, 300 + s * 72, 512);
    stroke_line(cr, dark, 2);
  }
}

void paint_frock_back(cairo_t* cr, int n) {
  const Fabric f = skirt_fabric(n);
  // The colours come from the same item number as the front, which keeps both pieces matching.
  // Item 15 lightens its base and swaps the gradient for white sparkles.
  switch (n) {
    case 13: paint_train(cr, f, 640, 260, false, true); break;
    case 14: paint_back_bow(cr, skirt_trim(n), 472, 60); break;
    case 15: paint_train(cr, Fabric{.base = lighter(f.base, 0.45), .accent = {1, 1, 1}, .pattern = Pattern::Sparkles, .scale = 24, .seed = 15}, 560, 270, true, false); break;
    default: break;
  }
}

}  // namespace

void make_skirts(SpriteSink& sink) {
  make_item_set(sink, Layer::Skirt, "skirt/", "skirt", 16, paint_skirt_item);
  make_sprite(sink, "char/jeans_short", box_of(Layer::Jeans), paint_jeans);
  // Each number here needs a case in paint_frock_back, since its default branch draws nothing.
  for (int n : {13, 14, 15})
    make_sprite(sink, "back/frok" + std::to_string(n), box_of(Layer::Back), [n](cairo_t* cr) { paint_frock_back(cr, n); });
}

}  // namespace art
