#pragma once
// Building blocks for clothes: bodices, sleeves, skirts, hems, belts and bows, all fitted
// to the anatomy so every garment lines up on every body.
#include <cairo.h>

#include "paint.h"

namespace art::garment {

enum class Neck { Straps, Sweetheart, Scoop, VNeck, Boat, Crew, Collar };
enum class Sleeve { None, Puff, Short, Long, Flutter };
enum class Silhouette { Mini, Tutu, ALine, Sundress, Tiered, Mermaid, Column, BallGown, Pencil, Pleated, Maxi };
enum class Hem { Plain, Scallop, Zigzag, Ruffle, Lace };

struct Bodice {
  Neck neck = Neck::Straps;
  Sleeve sleeve = Sleeve::None;
  double bottom = 480;  // lower edge: the waist for dresses, the hips for tops
  double flare = 0;     // extra width at the lower edge (tops)
  Fabric fabric;
};

struct Skirt {
  Silhouette shape = Silhouette::ALine;
  Hem hem = Hem::Plain;
  double top = 474;  // waistline
  Fabric fabric;
  Rgb trim{1, 1, 1};
};

// Hem length and half width at the hem for a silhouette.
double hem_y(Silhouette s);
double hem_half_width(Silhouette s);

void neckline_path(cairo_t* cr, Neck neck);  // region above the neckline, to cut away
void paint_bodice(cairo_t* cr, const Bodice& b);
void paint_sleeves(cairo_t* cr, Sleeve s, const Fabric& f);
void skirt_path(cairo_t* cr, const Skirt& s);
void paint_skirt(cairo_t* cr, const Skirt& s);
void paint_belt(cairo_t* cr, double y, double height, Rgb c, bool with_bow);
void paint_bow(cairo_t* cr, Pt at, double size, Rgb c, double rotation = 0);
void paint_ruffle(cairo_t* cr, double y, double half_width, double depth, Rgb c, int count);
// Clothing outline colour for a fabric.
Rgb seam(const Fabric& f);

}  // namespace art::garment

namespace art::garment {

// Pieces worn behind the body (drawn on the back layer).
void paint_train(cairo_t* cr, const Fabric& f, double top_y, double spread, bool sheer, bool lace);
void paint_cape(cairo_t* cr, const Fabric& f, Rgb lining, double bottom_y, double spread);
void paint_back_bow(cairo_t* cr, Rgb c, double y, double size);
void paint_wings(cairo_t* cr, Rgb c);
void paint_sash_tails(cairo_t* cr, Rgb c, double y);

}  // namespace art::garment
