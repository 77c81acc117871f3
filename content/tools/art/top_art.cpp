// Tops, blouses and jackets (waist to shoulders), the two shirt-collar ties and their back pieces.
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

enum class Detail { None, Buttons, Pocket, Jacket, Peplum, Ribbed, Capelet, Hood, Heart, Ruffle, FrontBow, Lace, Tie, SkinnyTie };

struct TopDesign {
  Neck neck;
  Sleeve sleeve;
  Pattern pattern;
  Detail detail;
  // Only Buttons, Pocket and Ribbed are looked for in this field; another value here would draw
  // nothing.
  Detail extra = Detail::None;
};

// Height of the lower edge of a normal top. Hem bands, lace and the button row are placed from it,
// so they move along when it changes; the Peplum bodice ends higher.
constexpr double kTopHem = 592;

// Looked up as n - 1 without a range check, so numbers must run from 1 to 20. Several numbers are
// also tested directly further down: 7, 8 and 11 for fixed colours, 15 for its collar, 19 for tie
// colours, and 4, 15 and 18 for back pieces. Reordering rows means updating those tests too.
constexpr std::array<TopDesign, 20> kTops = {{
    {Neck::Crew, Sleeve::Short, Pattern::Stripes, Detail::None},
    {Neck::Collar, Sleeve::Puff, Pattern::Dots, Detail::Buttons},
    {Neck::Straps, Sleeve::None, Pattern::Gradient, Detail::None},
    {Neck::Boat, Sleeve::None, Pattern::Plain, Detail::Capelet},
    {Neck::Crew, Sleeve::Long, Pattern::Checks, Detail::Ribbed},
    {Neck::Sweetheart, Sleeve::None, Pattern::Florals, Detail::Peplum},
    {Neck::Crew, Sleeve::Long, Pattern::Plain, Detail::Jacket, Detail::Pocket},
    {Neck::Crew, Sleeve::Long, Pattern::Plain, Detail::Hood, Detail::Pocket},
    {Neck::VNeck, Sleeve::Flutter, Pattern::Florals, Detail::None},
    {Neck::Straps, Sleeve::None, Pattern::Sparkles, Detail::None},
    {Neck::Crew, Sleeve::Long, Pattern::Plain, Detail::Jacket, Detail::Buttons},
    {Neck::VNeck, Sleeve::Long, Pattern::Dots, Detail::Buttons, Detail::Ribbed},
    {Neck::Collar, Sleeve::Short, Pattern::Plain, Detail::Buttons},
    {Neck::VNeck, Sleeve::Puff, Pattern::Plain, Detail::Ruffle},
    {Neck::Collar, Sleeve::Long, Pattern::Checks, Detail::Jacket, Detail::Buttons},
    {Neck::Scoop, Sleeve::Flutter, Pattern::Plain, Detail::Lace},
    {Neck::Crew, Sleeve::Short, Pattern::Plain, Detail::Heart},
    {Neck::Scoop, Sleeve::Short, Pattern::Hearts, Detail::FrontBow},
    {Neck::Collar, Sleeve::None, Pattern::Stripes, Detail::Tie},
    {Neck::Collar, Sleeve::None, Pattern::Dots, Detail::SkinnyTie},
}};

Fabric top_fabric(int n) {
  const TopDesign& d = kTops[static_cast<std::size_t>(n - 1)];
  Rng rng = item_rng("top", n);
  Fabric f;
  f.base = fashion_color(n * 7 + 1);
  f.accent = lighter(fashion_color(n * 7 + 12), 0.5);
  // These tests replace the default accent for particular patterns. Item 3, a gradient, blends
  // from palette index 22 towards index 27 in place of the lightened index 33.
  if (d.pattern == Pattern::Stripes || d.pattern == Pattern::Checks) f.accent = lighter(f.base, 0.7);
  if (d.pattern == Pattern::Sparkles || d.pattern == Pattern::Dots) f.accent = {1, 1, 1};
  if (d.pattern == Pattern::Gradient) f.accent = fashion_color(n * 7 + 6);
  f.pattern = d.pattern;
  f.scale = rng.range(14, 22);
  // The pattern turns a quarter circle between odd and even items.
  f.angle = (n % 2) ? 0 : kPi / 2;
  f.seed = n + 100;
  // The fixed colours replace only the base. The accent was worked out earlier and keeps its
  // palette colour, while trims and shades derived later from f.base follow the new value.
  if (n == 7) f.base = hex(0x4A78B8);  // denim
  if (n == 8) f.base = hex(0xF29CC0);
  if (n == 11) f.base = hex(0x2E3A87);
  return f;
}

// Both ends are inclusive with a step of 42. Between 336 and 572 this gives six buttons, the last
// at 546, because the next would fall at 588.
void buttons(cairo_t* cr, double x, double y0, double y1, Rgb c) {
  for (double y = y0; y <= y1; y += 42) {
    cairo_arc(cr, x, y, 4.2, 0, 2 * kPi);
    paint_solid(cr, c, 1.4);
  }
}

void shirt_collar(cairo_t* cr, Rgb c) {
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300, 306);
    cairo_line_to(cr, 300 + s * 20, 280);
    cairo_curve_to(cr, 300 + s * 30, 282, 300 + s * 36, 288, 300 + s * 38, 294);
    cairo_line_to(cr, 300 + s * 16, 330);
    cairo_close_path(cr);
    paint_solid(cr, c, 2);
  }
}

void necktie(cairo_t* cr, const Fabric& f, bool skinny) {
  const double w = skinny ? 9 : 15;
  cairo_move_to(cr, 300 - w * 0.55, 322);
  cairo_line_to(cr, 300 - w, 470);
  cairo_line_to(cr, 300, 492);
  cairo_line_to(cr, 300 + w, 470);
  cairo_line_to(cr, 300 + w * 0.55, 322);
  cairo_close_path(cr);
  // A copy is adjusted so the blade gets a finer, slanted pattern without changing the caller's
  // fabric.
  Fabric blade = f;
  blade.scale = skinny ? 9 : 12;
  blade.angle = 0.7;
  paint_fabric(cr, blade, 2.2);
  // The knot is painted after the blade and reaches y 324, two units past the blade's top edge at
  // 322, which hides the join.
  cairo_move_to(cr, 290, 304);
  cairo_line_to(cr, 310, 304);
  cairo_line_to(cr, 306, 324);
  cairo_line_to(cr, 294, 324);
  cairo_close_path(cr);
  paint_solid(cr, darker(f.base, 0.1), 2);
}

void paint_top(cairo_t* cr, int n) {
  const TopDesign& d = kTops[static_cast<std::size_t>(n - 1)];
  const Fabric f = top_fabric(n);
  const Rgb trim = n % 2 ? hex(0xFFFFFF) : lighter(f.base, 0.6);
  // Ties are complete items without a bodice, so this branch returns before the body code. The
  // collar goes on last so that its points lie over the knot.
  if (d.detail == Detail::Tie || d.detail == Detail::SkinnyTie) {
    // a white shirt band around the neck, collar points and the tie
    rounded_rect(cr, 281, 284, 38, 22, 6);
    paint_solid(cr, hex(0xFFFFFF), 2);
    // Pattern, scale and seed still come from the item's fabric; only the two colours are
    // replaced, red with pink for 19 and navy with white for 20.
    Fabric tie = f;
    tie.base = n == 19 ? hex(0xC62E4E) : hex(0x24306E);
    tie.accent = n == 19 ? hex(0xFFD6DE) : hex(0xFFFFFF);
    necktie(cr, tie, d.detail == Detail::SkinnyTie);
    shirt_collar(cr, hex(0xFFFFFF));
    return;
  }
  Bodice b{d.neck, d.sleeve, kTopHem, 0, f};
  // The bodice is cut short at 486 because a small skirt starting at 474 continues it. The 12
  // units of overlap prevent a gap, and the belt is painted afterwards around the join.
  if (d.detail == Detail::Peplum) b.bottom = 486;
  paint_bodice(cr, b);
  const double hem_hw = an::torso_half_width(kTopHem) + 4;
  switch (d.detail) {
    case Detail::Peplum: {
      Skirt p{Silhouette::Mini, Hem::Scallop, 474, f, trim};
      cairo_save(cr);
      // The clip is set before scaling, so its limits, y 440 to 600, are in normal canvas units.
      cairo_rectangle(cr, 100, 440, 400, 160);
      cairo_clip(cr);
      // Moving the waist to the origin, scaling and moving back squashes the skirt vertically
      // while y 474 stays put: a point at y 674 lands at 474 + 200 * 0.45 = 564.
      cairo_translate(cr, 300, 474);
      cairo_scale(cr, 1.0, 0.45);
      cairo_translate(cr, -300, -474);
      paint_skirt(cr, p);
      cairo_restore(cr);
      paint_belt(cr, 478, 12, trim, false);
      break;
    }
    case Detail::Ribbed:
      // The band is drawn as a plain rectangle wider than needed and trimmed by the torso clip.
      // The restore matters because later details and the collar must not inherit that clip.
      cairo_save(cr);
      an::torso_path(cr, 4);
      cairo_clip(cr);
      cairo_rectangle(cr, 200, kTopHem - 22, 200, 24);
      paint_solid(cr, darker(f.base, 0.1), 2);
      for (double x = 220; x < 382; x += 7) {
        cairo_move_to(cr, x, kTopHem - 20);
        cairo_line_to(cr, x, kTopHem);
        stroke_line(cr, darker(f.base, 0.35), 1.2, 0.5);
      }
      cairo_restore(cr);
      break;
    case Detail::Jacket: {
      // open front showing a white shirt, with lapels
      cairo_move_to(cr, 282, 290);
      cairo_line_to(cr, 300, 300);
      cairo_line_to(cr, 318, 290);
      cairo_line_to(cr, 306, kTopHem + 2);
      cairo_line_to(cr, 294, kTopHem + 2);
      cairo_close_path(cr);
      paint_solid(cr, hex(0xFFFFFF), 2);
      // The lapels follow the white panel so they overlap its upper edges; s mirrors them about x
      // = 300.
      for (int s : {-1, 1}) {
        cairo_move_to(cr, 300 + s * 18, 288);
        cairo_line_to(cr, 300 + s * 40, 300);
        cairo_line_to(cr, 300 + s * 30, 340);
        cairo_line_to(cr, 300 + s * 44, 350);
        cairo_line_to(cr, 300 + s * 8, 450);
        cairo_close_path(cr);
        paint_solid(cr, darker(f.base, 0.12), 2);
      }
      break;
    }
    case Detail::Capelet:
      for (int s : {-1, 1}) {
        cairo_move_to(cr, 300 + s * 30, 292);
        cairo_curve_to(cr, 300 + s * 80, 296, 300 + s * 120, 330, 300 + s * 128, 404);
        cairo_curve_to(cr, 300 + s * 100, 416, 300 + s * 70, 412, 300 + s * 40, 396);
        cairo_curve_to(cr, 300 + s * 40, 360, 300 + s * 34, 320, 300 + s * 30, 292);
        cairo_close_path(cr);
        // Naming only the base leaves the other fabric fields at their defaults, so the capelet
        // does not take over the top's pattern.
        paint_fabric(cr, Fabric{.base = darker(f.base, 0.08)}, 2.4);
      }
      // The two halves begin 30 units either side of the centre, and the bow is painted over the
      // space between them.
      paint_bow(cr, {300, 300}, 22, trim);
      break;
    case Detail::Hood:
      for (int s : {-1, 1}) {
        cairo_move_to(cr, 300 + s * 18, 290);
        cairo_curve_to(cr, 300 + s * 50, 270, 300 + s * 66, 300, 300 + s * 52, 330);
        cairo_curve_to(cr, 300 + s * 30, 340, 300 + s * 14, 320, 300 + s * 18, 290);
        cairo_close_path(cr);
        paint_solid(cr, darker(f.base, 0.1), 2.2);
        // Each cord starts inside the hood shape and is stroked after it, so its upper end shows
        // on top of the hood.
        cairo_move_to(cr, 300 + s * 10, 320);
        cairo_line_to(cr, 300 + s * 12, 390);
        stroke_line(cr, hex(0xFFFFFF), 2.6);
      }
      break;
    case Detail::Heart:
      heart_path(cr, 300, 430, 46);
      paint_solid(cr, fashion_color(n * 3 + 4), 2.4);
      sparkle(cr, 282, 414, 7, {1, 1, 1}, 0.9);
      break;
    case Detail::Ruffle:
      // Centres run from y 372 to 542 in steps of 34 while each ellipse is 28 tall, so they stay 6
      // units apart; the half width shrinks from 24 to 19 on the way down.
      for (int i = 0; i < 6; ++i) {
        const double y = 372 + i * 34;
        ellipse_path(cr, 300, y, 24 - i, 14);
        paint_solid(cr, lighter(f.base, 0.35), 1.8);
      }
      break;
    case Detail::FrontBow:
      paint_bow(cr, {300, 360}, 40, trim);
      break;
    case Detail::Lace:
      // Ten half circles of width hem_hw / 5 fill the hem exactly from edge to edge. With a half
      // width of 90 the centres run from 219 to 381, each with radius 9. Since y grows downwards,
      // the angles 0 to pi give the lower half.
      for (int i = 0; i < 10; ++i) {
        const double x = 300 - hem_hw + (i + 0.5) * hem_hw / 5;
        cairo_arc(cr, x, kTopHem + 1, hem_hw / 10, 0, kPi);
        set_color(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        stroke_line(cr, hex(0xC9C2D6), 1.2);
      }
      break;
    default:
      break;
  }
  // Buttons can be the main or the extra detail, so they are handled after the switch, once the
  // jacket's panel and lapels are in place. On a jacket the row moves from x 300 to 312.
  if (d.detail == Detail::Buttons || d.extra == Detail::Buttons)
    buttons(cr, d.detail == Detail::Jacket ? 312 : 300, 336, kTopHem - 20, lighter(f.base, 0.7));
  if (d.extra == Detail::Pocket) {
    for (int s : {-1, 1}) {
      // A hooded top has one centred pouch, from x 260 to 340, so the second pass is skipped.
      // Other tops get two pockets, at 243 to 277 and 323 to 357.
      if (d.detail == Detail::Hood && s > 0) break;
      const double x = d.detail == Detail::Hood ? 300 : 300 + s * 40;
      rounded_rect(cr, x - (d.detail == Detail::Hood ? 40 : 17), 500, d.detail == Detail::Hood ? 80 : 34, 40, 6);
      paint_solid(cr, darker(f.base, 0.08), 1.8);
    }
  }
  // As an extra, the ribbed hem is a simple band without the rib lines, and slightly lower than
  // the main variant.
  if (d.extra == Detail::Ribbed) {
    cairo_save(cr);
    an::torso_path(cr, 4);
    cairo_clip(cr);
    cairo_rectangle(cr, 200, kTopHem - 18, 200, 20);
    paint_solid(cr, darker(f.base, 0.1), 2);
    cairo_restore(cr);
  }
  // The collar is last so that it covers the neckline and any lapels. Item 15 gets one darker than
  // its own cloth instead of white.
  if (d.neck == Neck::Collar) shirt_collar(cr, n == 15 ? darker(f.base, 0.2) : hex(0xFFFFFF));
}

void paint_top_back(cairo_t* cr, int n) {
  const Fabric f = top_fabric(n);
  switch (n) {
    case 4: paint_cape(cr, f, lighter(f.base, 0.6), 640, 140); break;
    // The tails begin at y 560, which is 32 above the front's hem, so the two sprites overlap and
    // no gap opens at the waist.
    case 15: {
      // the long coat's tails hang behind the legs
      cairo_move_to(cr, 216, 560);
      cairo_curve_to(cr, 206, 700, 196, 820, 190, 900);
      cairo_curve_to(cr, 260, 912, 340, 912, 410, 900);
      cairo_curve_to(cr, 404, 820, 394, 700, 384, 560);
      cairo_close_path(cr);
      Fabric back = f;
      back.base = darker(f.base, 0.12);
      paint_fabric(cr, back, 2.6);
      // The centre seam stops at 905, just inside the curved lower edge, which reaches y 909 in
      // the middle.
      cairo_move_to(cr, 300, 640);
      cairo_line_to(cr, 300, 905);
      stroke_line(cr, darker(f.base, 0.45), 2.2);
      break;
    }
    case 18: paint_back_bow(cr, lighter(f.base, 0.2), 480, 56); break;
    default: break;
  }
}

}  // namespace

void make_tops(SpriteSink& sink) {
  make_item_set(sink, Layer::Top, "top/", "top", 20, paint_top);
  // Keep this list in step with the cases in paint_top_back; a number without a case would produce
  // an empty sprite.
  for (int n : {4, 15, 18})
    make_sprite(sink, "back/top" + std::to_string(n), box_of(Layer::Back), [n](cairo_t* cr) { paint_top_back(cr, n); });
}

}  // namespace art
