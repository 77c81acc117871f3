// Full dresses (bodice + skirt), the plain default dress and the dresses' back pieces.
#include <array>
#include <string>

#include "generators.h"
#include "garment.h"
#include "items.h"

namespace art {

using namespace garment;

namespace {

enum class Trim { None, Belt, BeltBow, ChestBow, Flowers, Sparkle };

// One dress as a combination of parts. Colours are not stored here; dress_fabric and dress_trim
// derive them from the item number.
struct DressDesign {
  Silhouette shape;
  Neck neck;
  Sleeve sleeve;
  Hem hem;
  Pattern pattern;
  Trim trim;
};

// Item n uses row n - 1, so the order of rows is fixed by the item numbers. Inserting or moving a
// row would also detach the special cases for 17 and the back pieces, which are chosen by number.
constexpr std::array<DressDesign, 20> kDresses = {{
    {Silhouette::BallGown, Neck::Sweetheart, Sleeve::None, Hem::Plain, Pattern::Sparkles, Trim::BeltBow},
    {Silhouette::ALine, Neck::Scoop, Sleeve::Puff, Hem::Plain, Pattern::Dots, Trim::Belt},
    {Silhouette::Maxi, Neck::VNeck, Sleeve::Long, Hem::Plain, Pattern::Gradient, Trim::Belt},
    {Silhouette::Mini, Neck::Straps, Sleeve::None, Hem::Ruffle, Pattern::Stripes, Trim::None},
    {Silhouette::Sundress, Neck::Straps, Sleeve::None, Hem::Lace, Pattern::Florals, Trim::BeltBow},
    {Silhouette::Tutu, Neck::Sweetheart, Sleeve::None, Hem::Scallop, Pattern::Sparkles, Trim::ChestBow},
    {Silhouette::ALine, Neck::Boat, Sleeve::Short, Hem::Plain, Pattern::Checks, Trim::BeltBow},
    {Silhouette::Tiered, Neck::Scoop, Sleeve::Flutter, Hem::Ruffle, Pattern::Plain, Trim::None},
    {Silhouette::Mermaid, Neck::Sweetheart, Sleeve::None, Hem::Plain, Pattern::Gradient, Trim::Sparkle},
    {Silhouette::Tutu, Neck::Straps, Sleeve::None, Hem::Zigzag, Pattern::Sparkles, Trim::Flowers},
    {Silhouette::BallGown, Neck::Boat, Sleeve::Puff, Hem::Lace, Pattern::Plain, Trim::Belt},
    {Silhouette::Pencil, Neck::VNeck, Sleeve::Short, Hem::Plain, Pattern::Stripes, Trim::Belt},
    {Silhouette::Sundress, Neck::Scoop, Sleeve::Flutter, Hem::Plain, Pattern::Hearts, Trim::BeltBow},
    {Silhouette::Mini, Neck::Collar, Sleeve::Short, Hem::Scallop, Pattern::Dots, Trim::None},
    {Silhouette::Column, Neck::Straps, Sleeve::None, Hem::Plain, Pattern::Sparkles, Trim::None},
    {Silhouette::ALine, Neck::Collar, Sleeve::Long, Hem::Plain, Pattern::Checks, Trim::Belt},
    {Silhouette::BallGown, Neck::Sweetheart, Sleeve::None, Hem::Lace, Pattern::Sparkles, Trim::Sparkle},
    {Silhouette::Maxi, Neck::Scoop, Sleeve::None, Hem::Zigzag, Pattern::Florals, Trim::BeltBow},
    {Silhouette::Tiered, Neck::VNeck, Sleeve::Puff, Hem::Plain, Pattern::Gradient, Trim::None},
    {Silhouette::Tutu, Neck::Scoop, Sleeve::Puff, Hem::Ruffle, Pattern::Hearts, Trim::ChestBow},
}};

// Depends on n alone, so the front sprite and the back piece can each call it and get matching
// cloth. n must be 1 to 20.
Fabric dress_fabric(int n) {
  const DressDesign& d = kDresses[static_cast<std::size_t>(n - 1)];
  Rng rng = item_rng("dress", n);
  Fabric f;
  f.base = fashion_color(n * 5 + 2);
  // A gradient runs to the palette entry seven steps past the base: for n = 3 the base is entry 17
  // and the accent is index 24, which wraps to 0. Other patterns start from a pale tint, which the
  // next two checks may replace.
  f.accent = d.pattern == Pattern::Gradient ? fashion_color(n * 5 + 9) : lighter(fashion_color(n * 7 + 3), 0.55);
  if (d.pattern == Pattern::Sparkles) f.accent = {1, 1, 1};
  if (d.pattern == Pattern::Stripes || d.pattern == Pattern::Checks) f.accent = lighter(f.base, 0.75);
  f.pattern = d.pattern;
  // The scale is drawn before the angle, so swapping these or adding a draw ahead of them would
  // change existing dresses. The pencil shape takes no angle draw and stays untilted.
  f.scale = rng.range(16, 26);
  f.angle = d.shape == Silhouette::Pencil ? 0 : rng.range(-0.5, 0.5);
  f.seed = n;
  // Runs last so that it overrides the palette colours; pattern, scale and angle remain as derived
  // above.
  if (n == 17) {  // the bridal gown
    f.base = hex(0xFFF8F0);
    f.accent = hex(0xE9D8FF);
  }
  return f;
}

// Draws two mirrored flaps that both start at the centre line x = 300; s flips the horizontal
// offsets.
void collar(cairo_t* cr, Rgb c) {
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300, 300);
    cairo_curve_to(cr, 300 + s * 12, 284, 300 + s * 26, 280, 300 + s * 34, 284);
    cairo_curve_to(cr, 300 + s * 40, 300, 300 + s * 30, 318, 300 + s * 4, 312);
    cairo_close_path(cr);
    paint_solid(cr, c, 2);
  }
}

// Paints from the bottom up: bodice, skirt over it, then collar and trim on top. A different order
// would let the skirt cover the waist trim.
void paint_dress(cairo_t* cr, const DressDesign& d, const Fabric& f, Rgb trim) {
  Bodice b{d.neck, d.sleeve, 486, 0, f};
  // Only the skirt carries a gradient. The bodice turns plain in the base colour, while the
  // skirt's base moves 15% towards the accent.
  if (d.pattern == Pattern::Gradient) b.fabric.pattern = Pattern::Plain;
  paint_bodice(cr, b);
  Skirt s{d.shape, d.hem, 474, f, trim};
  if (d.pattern == Pattern::Gradient) s.fabric.base = mix(f.base, f.accent, 0.15);
  paint_skirt(cr, s);
  if (d.neck == Neck::Collar) collar(cr, {1, 1, 1});
  switch (d.trim) {
    case Trim::Belt:
      paint_belt(cr, 476, 16, trim, false);
      break;
    case Trim::BeltBow:
      paint_belt(cr, 476, 16, trim, true);
      break;
    case Trim::ChestBow:
      paint_bow(cr, {300, 362}, 26, trim);
      break;
    case Trim::Flowers:
      for (int i = -2; i <= 2; ++i) {
        // i % 2 keeps the sign of i, so the flower at i = -1 sits at y = 475 and the one at i = 1
        // at 481, with the others at 478. The centres run from x = 256 to 344.
        flower_path(cr, 300 + i * 22, 478 + (i % 2) * 3, 13, 5, i);
        paint_solid(cr, lighter(trim, 0.2), 1.6);
        cairo_arc(cr, 300 + i * 22, 478 + (i % 2) * 3, 3.5, 0, 2 * kPi);
        set_color(cr, hex(0xFFD23F));
        cairo_fill(cr);
      }
      break;
    case Trim::Sparkle:
      for (int i = 0; i < 7; ++i) sparkle(cr, 270 + i * 10, 378 + (i % 3) * 22, 6, {1, 1, 1}, 0.95);
      // The gems come after the belt because they sit on it, seven of them from x = 258 to 342.
      paint_belt(cr, 476, 12, hex(0xE9E3F5), false);
      for (int i = -3; i <= 3; ++i) gem(cr, 300 + i * 14, 477, 4, hex(0xBFD7FF));
      break;
    case Trim::None:
      break;
  }
}

// White for dress 17 and for multiples of three. Otherwise the trim is eleven palette steps past
// the fabric's base index, so it never picks the same entry.
Rgb dress_trim(int n) {
  if (n == 17) return hex(0xFFFFFF);
  return n % 3 == 0 ? hex(0xFFFFFF) : darker(fashion_color(n * 5 + 13), 0.05);
}

// Draws the piece that belongs behind the dress. Numbers without a case draw nothing, so the cases
// must agree with the list in make_dresses.
void paint_dress_back(cairo_t* cr, int n) {
  const Fabric f = dress_fabric(n);
  switch (n) {
    case 1: paint_train(cr, f, 680, 250, false, false); break;
    case 3: paint_cape(cr, f, dress_trim(n), 1010, 170); break;
    case 7: paint_back_bow(cr, dress_trim(n), 468, 62); break;
    case 9: paint_train(cr, f, 900, 230, false, false); break;
    case 10: paint_wings(cr, f.base); break;
    // Builds its own paler, dotted cloth from the dress's base colour instead of reusing f, whose
    // pattern is plain for this design.
    case 11: paint_train(cr, Fabric{.base = lighter(f.base, 0.4), .accent = {1, 1, 1}, .pattern = Pattern::Dots, .scale = 22}, 600, 270, true, false); break;
    case 16: paint_cape(cr, f, {1, 1, 1}, 660, 150); break;
    case 17: paint_train(cr, Fabric{.base = hex(0xFFFDF8), .accent = hex(0xE9E3F5), .pattern = Pattern::Sparkles, .scale = 26, .seed = 17}, 640, 275, false, true); break;
    case 18: paint_sash_tails(cr, dress_trim(n), 480); break;
    default: break;
  }
}

}  // namespace

void make_dresses(SpriteSink& sink) {
  const Box& box = box_of(Layer::Dress);
  // The default dress has a fixed design and colour outside the numbered table, so changes to
  // kDresses leave it alone.
  make_sprite(sink, "char/default_dress", box, [](cairo_t* cr) {
    const Fabric f{.base = hex(0xB8D8F8)};
    paint_dress(cr, {Silhouette::ALine, Neck::Scoop, Sleeve::Short, Hem::Plain, Pattern::Plain, Trim::Belt}, f,
                hex(0xFFFFFF));
  });
  // The count 20 must match the rows of kDresses, since n - 1 indexes the table without a bounds
  // check.
  make_item_set(sink, Layer::Dress, "dress/", "dress", 20, [](cairo_t* cr, int n) {
    paint_dress(cr, kDresses[static_cast<std::size_t>(n - 1)], dress_fabric(n), dress_trim(n));
  });
  // Only these dresses get a back sprite. A new case in paint_dress_back needs its number here as
  // well, or it is never drawn.
  for (int n : {1, 3, 7, 9, 10, 11, 16, 17, 18})
    make_sprite(sink, "back/dress" + std::to_string(n), box_of(Layer::Back), [n](cairo_t* cr) { paint_dress_back(cr, n); });
}

}  // namespace art
