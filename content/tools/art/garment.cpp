/*
 * Builds and paints the parts of a garment as cairo paths in the character frame, symmetric about
 * x = 300. Two tables give each skirt silhouette its length and width; from them skirt_path traces
 * a closed outline, and paint_skirt adds fabric, folds and hem trim. The bodice is cut from the
 * torso shape in a separate layer, then gets its seams, straps and sleeves. Widths come from the
 * anatomy helpers plus a few pixels, so the clothes follow the body. The path functions leave
 * their path current, and the caller has to paint or clip with it.
 */
#include "garment.h"

#include <array>
#include <cmath>
#include <vector>

#include "anatomy.h"

namespace art::garment {

namespace an = anatomy;

// Seams and creases take their colour from the fabric's base, so they stay visible on any dress
// without a colour of their own.
Rgb seam(const Fabric& f) { return darker(f.base, 0.45); }

// Height of the hem in frame coordinates, where a larger value means a longer skirt. The return
// after the switch only serves values outside the enum and matches ALine, as does the one in
// hem_half_width.
double hem_y(Silhouette s) {
  switch (s) {
    case Silhouette::Mini: return 700;
    case Silhouette::Tutu: return 690;
    case Silhouette::Pleated: return 740;
    case Silhouette::Pencil: return 820;
    case Silhouette::ALine: return 850;
    case Silhouette::Sundress: return 940;
    case Silhouette::Tiered: return 980;
    case Silhouette::Mermaid: return 1130;
    case Silhouette::Column: return 1110;
    case Silhouette::Maxi: return 1120;
    case Silhouette::BallGown: return 1140;
  }
  return 850;
}

// Measured from the centre line to one side, so a BallGown hem runs from x = 95 to 505.
double hem_half_width(Silhouette s) {
  switch (s) {
    case Silhouette::Mini: return 122;
    case Silhouette::Tutu: return 165;
    case Silhouette::Pleated: return 130;
    case Silhouette::Pencil: return 78;
    case Silhouette::ALine: return 150;
    case Silhouette::Sundress: return 160;
    case Silhouette::Tiered: return 172;
    case Silhouette::Mermaid: return 175;
    case Silhouette::Column: return 92;
    case Silhouette::Maxi: return 150;
    case Silhouette::BallGown: return 205;
  }
  return 150;
}

namespace {

// Point on the hem curve, t = 0 at the right end .. 1 at the left end.
Pt hem_point(double hw, double y, double t) {
  // This is a cubic curve with control points at half the width, like the plain hem in skirt_path.
  // For hw = 100, t = 0.25 gives x = 300 + 54.7. The sag is greatest in the middle, 5.4 pixels,
  // and zero at both ends, so the hem meets the sides exactly.
  const double u = 1 - t;
  const double x = hw * (u * u * u + 1.5 * u * u * t - 1.5 * u * t * t - t * t * t);
  return {300 + x, y + 54 * t * u * 0.4};
}

// Right half of a skirt's side, from the waist down to the hem.
void skirt_side(cairo_t* cr, const Skirt& s, bool right) {
  const double sign = right ? 1 : -1;
  const double top = s.top;
  // Must stay the same formula as in skirt_path, which puts the current point at this width before
  // calling. A difference would bend the first curve away from the waist.
  const double w0 = an::torso_half_width(top) + 4;
  const double H = hem_y(s.shape), W = hem_half_width(s.shape);
  auto X = [&](double dx) { return 300 + sign * dx; };
  const double hip = 86;
  switch (s.shape) {
    case Silhouette::Mermaid:
      // Follows the hips, narrows to a half width of 62 at y = 900 and flares out to the hem from
      // there.
      cairo_curve_to(cr, X(w0 + 8), top + 40, X(hip), an::kHipY - 30, X(hip), an::kHipY + 10);
      cairo_curve_to(cr, X(hip - 2), 700, X(66), 860, X(62), 900);
      cairo_curve_to(cr, X(70), 1000, X(W - 30), 1080, X(W), H);
      break;
    case Silhouette::Column:
    case Silhouette::Pencil:
      cairo_curve_to(cr, X(w0 + 8), top + 40, X(hip), an::kHipY - 30, X(hip), an::kHipY + 10);
      cairo_curve_to(cr, X(hip), 700, X(W), H - 100, X(W), H);
      break;
    case Silhouette::BallGown:
      cairo_curve_to(cr, X(w0 + 70), top + 14, X(W - 10), top + 160, X(W), H);
      break;
    case Silhouette::Tutu:
      cairo_curve_to(cr, X(w0 + 60), top + 8, X(W), H - 90, X(W), H);
      break;
    default:
      // Shared by the silhouettes without a case of their own: Mini, Pleated, ALine, Sundress,
      // Tiered and Maxi. They differ only in the hem's height and width.
      cairo_curve_to(cr, X(w0 + 18), top + 40, X(hip + 4), an::kHipY - 20, X(hip + 6), an::kHipY + 10);
      cairo_curve_to(cr, X(hip + 12), an::kHipY + 80, X(W - 8), H - 120, X(W), H);
      break;
  }
}

}  // namespace

// Traces the outline from the left end of the waist across to the right, down the right side,
// along the hem and back up the left. Nothing is painted here.
void skirt_path(cairo_t* cr, const Skirt& s) {
  const double top = s.top;
  const double w0 = an::torso_half_width(top) + 4;
  const double H = hem_y(s.shape), W = hem_half_width(s.shape);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 300 - w0, top);
  cairo_curve_to(cr, 300 - w0 * 0.5, top + 4, 300 + w0 * 0.5, top + 4, 300 + w0, top);
  skirt_side(cr, s, true);
  // hem from right to left
  const int n = s.hem == Hem::Zigzag ? 9 : (s.hem == Hem::Scallop ? 10 : 1);
  for (int i = 0; i < n; ++i) {
    const Pt a = hem_point(W, H, static_cast<double>(i) / n);
    const Pt b = hem_point(W, H, static_cast<double>(i + 1) / n);
    if (s.hem == Hem::Zigzag) {
      // Each of the nine teeth drops 26 below the midpoint of its stretch of hem and returns to
      // the hem line.
      cairo_line_to(cr, (a.x + b.x) / 2, (a.y + b.y) / 2 + 26);
      cairo_line_to(cr, b.x, b.y);
    } else if (s.hem == Hem::Scallop) {
      cairo_curve_to(cr, a.x - (a.x - b.x) * 0.1, a.y + 16, b.x + (a.x - b.x) * 0.1, b.y + 16, b.x, b.y);
    } else {
      // Ruffle and Lace also take this smooth edge, and paint_skirt adds their trim on top.
      cairo_curve_to(cr, 300 + W * 0.5, H + 22, 300 - W * 0.5, H + 22, 300 - W, H);
    }
  }
  // left side back up to the waist: the right side recorded on its own, then replayed
  // mirrored and reversed
  cairo_path_t* saved = cairo_copy_path(cr);
  // The path has to be empty here so that the copy holds the right side alone. The outline so far
  // waits in `saved` and is put back below, which also brings back the current point at the left
  // end of the hem.
  cairo_new_path(cr);
  cairo_move_to(cr, 300 + w0, top);
  skirt_side(cr, s, true);
  cairo_path_t* tmp = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, saved);
  cairo_path_destroy(saved);
  // collect curve segments of the right side and replay them mirrored and reversed
  struct Seg {
    Pt p0, c1, c2, p3;
  };
  std::vector<Seg> segs;
  Pt cur{};
  // Each entry is a header followed by its points, and header.length counts both, so a curve takes
  // four elements with its points at 1 to 3. Only moves and curves are read: a straight line added
  // to skirt_side would be missing on the left.
  for (int i = 0; i < tmp->num_data; i += tmp->data[i].header.length) {
    const cairo_path_data_t* d = &tmp->data[i];
    if (d->header.type == CAIRO_PATH_MOVE_TO) {
      cur = {d[1].point.x, d[1].point.y};
    } else if (d->header.type == CAIRO_PATH_CURVE_TO) {
      const Seg sg{cur, {d[1].point.x, d[1].point.y}, {d[2].point.x, d[2].point.y}, {d[3].point.x, d[3].point.y}};
      segs.push_back(sg);
      cur = sg.p3;
    }
  }
  cairo_path_destroy(tmp);
  // Going backwards along a curve swaps its control points and ends at its old start. The last
  // curve of the right side therefore comes first, beginning at the mirrored hem corner where the
  // hem stopped, and the final one ends at the waist where the outline began.
  for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
    const Pt c2 = an::mirror(it->c2), c1 = an::mirror(it->c1), p0 = an::mirror(it->p0);
    cairo_curve_to(cr, c2.x, c2.y, c1.x, c1.y, p0.x, p0.y);
  }
  cairo_close_path(cr);
}

// Draws a closed strip whose lower edge is `count` scallops from right to left and whose upper
// edge lies 0.3 of `depth` above y. With a depth of 22 that is 6.6 pixels, which lets the strip
// overlap the skirt it hangs from.
void paint_ruffle(cairo_t* cr, double y, double hw, double depth, Rgb c, int count) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 300 + hw, y - depth * 0.3);
  for (int i = 0; i < count; ++i) {
    const Pt a = hem_point(hw, y, static_cast<double>(i) / count);
    const Pt b = hem_point(hw, y, static_cast<double>(i + 1) / count);
    cairo_curve_to(cr, a.x, a.y + depth, b.x, b.y + depth, b.x, b.y);
  }
  const Pt l = hem_point(hw, y, 1);
  cairo_line_to(cr, l.x, l.y - depth * 0.3);
  cairo_curve_to(cr, 300 - hw * 0.5, y + 10, 300 + hw * 0.5, y + 10, 300 + hw, y - depth * 0.3);
  cairo_close_path(cr);
  paint_solid(cr, c, 2);
  for (int i = 1; i < count; ++i) {
    const Pt a = hem_point(hw, y, static_cast<double>(i) / count);
    cairo_move_to(cr, a.x, a.y - depth * 0.2);
    cairo_line_to(cr, a.x, a.y + depth * 0.6);
    stroke_line(cr, darker(c, 0.3), 1.3, 0.5);
  }
}

void paint_skirt(cairo_t* cr, const Skirt& s) {
  const double H = hem_y(s.shape), W = hem_half_width(s.shape);
  const double w0 = an::torso_half_width(s.top) + 4;
  // under-layer peeking at the hem for full skirts
  if (s.shape == Silhouette::BallGown || s.shape == Silhouette::Tutu) {
    // A paler copy with a scalloped hem, shifted down by 10. It is painted before the skirt, so
    // only its lower edge stays in view.
    Skirt under = s;
    under.hem = Hem::Scallop;
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    skirt_path(cr, under);
    cairo_restore(cr);
    paint_solid(cr, lighter(s.fabric.base, 0.55), 2);
  }
  skirt_path(cr, s);
  // Keeps the outline for the clip below, so it need not be traced again after painting.
  cairo_path_t* shape = cairo_copy_path(cr);
  paint_fabric(cr, s.fabric, 2.6);
  // folds
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  const int k = s.shape == Silhouette::Pleated ? 7 : 4;
  for (int i = -k; i <= k; ++i) {
    // Pleated has 15 folds, from -7 to 7. The others have 8, because a fold down the exact middle
    // is left out.
    if (i == 0 && s.shape != Silhouette::Pleated) continue;
    // Folds spread from 0.8 of the waist width to 0.92 of the hem width. On a Mini, with W = 122,
    // the outermost one ends at 300 + 112.2. They run 20 past the hem, and the clip cuts them
    // there.
    const double xt = 300 + i * w0 / k * 0.8, xb = 300 + i * W / k * 0.92;
    cairo_move_to(cr, xt, s.top + 30);
    cairo_curve_to(cr, xt, s.top + 120, xb, H - 160, xb, H + 20);
    stroke_line(cr, darker(s.fabric.base, 0.35), s.shape == Silhouette::Pleated ? 2.0 : 2.6, 0.22);
    if (s.shape == Silhouette::Pleated) {
      cairo_move_to(cr, xt + 4, s.top + 30);
      cairo_curve_to(cr, xt + 4, s.top + 120, xb + 6, H - 160, xb + 6, H + 20);
      stroke_line(cr, {1, 1, 1}, 2.0, 0.25);
    }
  }
  if (s.shape == Silhouette::Tiered) {
    for (double f : {0.36, 0.68}) {
      // The tier lines sit at 36% and 68% of the skirt's length. With the top at 500 and the
      // Tiered hem at 980, that is y = 672.8 and 826.4.
      const double y = s.top + (H - s.top) * f;
      const double hw = w0 + (W - w0) * f * 1.02;
      cairo_move_to(cr, 300 + hw, y);
      cairo_curve_to(cr, 300 + hw * 0.5, y + 16, 300 - hw * 0.5, y + 16, 300 - hw, y);
      stroke_line(cr, darker(s.fabric.base, 0.4), 2.4, 0.7);
    }
  }
  cairo_restore(cr);
  cairo_path_destroy(shape);
  // The trim hangs below the outline, so it can only be drawn once the clip is gone.
  if (s.hem == Hem::Ruffle) paint_ruffle(cr, H - 4, W + 4, 22, lighter(s.fabric.base, 0.25), 12);
  if (s.hem == Hem::Lace) {
    for (int i = 0; i < 14; ++i) {
      const Pt p = hem_point(W - 2, H + 4, (i + 0.5) / 14);
      // An arc from 0 to pi is the lower half of a circle, as y grows downwards. The radius is a
      // little over W / 14, so that neighbouring scallops overlap near the middle of the hem.
      cairo_arc(cr, p.x, p.y, W / 14 * 1.1, 0, kPi);
      set_color(cr, s.trim, 0.95);
      cairo_fill(cr);
      cairo_arc(cr, p.x, p.y + 4, 2, 0, 2 * kPi);
      set_color(cr, darker(s.trim, 0.2), 0.8);
      cairo_fill(cr);
    }
  }
}

// An open line from x = 150 to 450, well past the torso on both sides. paint_bodice uses it twice,
// as the lower edge of the cut and as the seam, so the two always agree.
void neckline_path(cairo_t* cr, Neck neck) {
  cairo_new_sub_path(cr);
  switch (neck) {
    case Neck::Straps:
      cairo_move_to(cr, 150, 344);
      cairo_curve_to(cr, 250, 344, 280, 354, 300, 356);
      cairo_curve_to(cr, 320, 354, 350, 344, 450, 344);
      break;
    case Neck::Sweetheart:
      cairo_move_to(cr, 150, 342);
      cairo_line_to(cr, 236, 342);
      cairo_curve_to(cr, 262, 330, 294, 336, 300, 362);
      cairo_curve_to(cr, 306, 336, 338, 330, 364, 342);
      cairo_line_to(cr, 450, 342);
      break;
    case Neck::Scoop:
      cairo_move_to(cr, 150, 280);
      cairo_line_to(cr, 262, 286);
      cairo_curve_to(cr, 266, 330, 284, 350, 300, 350);
      cairo_curve_to(cr, 316, 350, 334, 330, 338, 286);
      cairo_line_to(cr, 450, 280);
      break;
    case Neck::VNeck:
      cairo_move_to(cr, 150, 280);
      cairo_line_to(cr, 266, 288);
      cairo_line_to(cr, 300, 366);
      cairo_line_to(cr, 334, 288);
      cairo_line_to(cr, 450, 280);
      break;
    case Neck::Boat:
      cairo_move_to(cr, 150, 284);
      cairo_line_to(cr, 250, 292);
      cairo_curve_to(cr, 276, 312, 324, 312, 350, 292);
      cairo_line_to(cr, 450, 284);
      break;
    case Neck::Crew:
    case Neck::Collar:
      cairo_move_to(cr, 150, 270);
      cairo_line_to(cr, 280, 280);
      cairo_curve_to(cr, 284, 306, 316, 306, 320, 280);
      cairo_line_to(cr, 450, 270);
      break;
  }
}

namespace {

void neckline_cut(cairo_t* cr, Neck neck) {
  neckline_path(cr, neck);
  // Closes the neckline over the top at y = 150, which makes a shape of everything above it. This
  // relies on each neckline ending on the right.
  cairo_line_to(cr, 450, 150);
  cairo_line_to(cr, 150, 150);
  cairo_close_path(cr);
}

void strap(cairo_t* cr, const Fabric& f) {
  // Only the strap on the right of the frame; the caller mirrors it for the other. Its lower end
  // at y = 352 reaches just under the neckline, so no gap shows.
  const std::array<Pt, 2> c = {{{333, 352}, {334, 292}}};
  const std::array<double, 2> r = {7, 7};
  limb_path(cr, c, r, false, false);
  paint_fabric(cr, f, 2.2);
}

}  // namespace

void paint_sleeves(cairo_t* cr, Sleeve s, const Fabric& f) {
  if (s == Sleeve::None) return;
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    if (side) {
      // Maps x to 600 - x for the second pass, so each sleeve is described once, for the arm on
      // the left of the frame. A point at 182 lands at 418.
      cairo_translate(cr, 600, 0);
      cairo_scale(cr, -1, 1);
    }
    switch (s) {
      case Sleeve::Puff: {
        const Pt c = an::arm_point(0.1);
        ellipse_path(cr, c.x - 3, c.y + 2, 30, 28);
        paint_fabric(cr, f, 2.4);
        // Five gathers fan out from the centre. The outer ones are shorter to fit the round puff:
        // 44 high in the middle, 32 at the edges.
        for (int i = -2; i <= 2; ++i) {
          cairo_move_to(cr, c.x + i * 8, c.y - 20 + std::abs(i) * 3);
          cairo_curve_to(cr, c.x + i * 10, c.y, c.x + i * 9, c.y + 16, c.x + i * 8, c.y + 24 - std::abs(i) * 3);
          stroke_line(cr, seam(f), 1.4, 0.4);
        }
        const Pt b = an::arm_point(0.24);
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y);
        cairo_rotate(cr, 0.2);
        rounded_rect(cr, -22, -4, 44, 8, 4);
        cairo_restore(cr);
        paint_solid(cr, darker(f.base, 0.1), 2);
        break;
      }
      case Sleeve::Short:
        an::arm_path(cr, 0.0, 0.32, 5, true, false);
        paint_fabric(cr, f, 2.4);
        break;
      case Sleeve::Long: {
        an::arm_path(cr, 0.0, 0.955, 4, true, false);
        paint_fabric(cr, f, 2.4);
        // The cuff starts at 0.9 of the arm, before the sleeve ends at 0.955, and is painted
        // second, so it covers the sleeve's end.
        an::arm_path(cr, 0.9, 0.965, 5.5, false, false);
        paint_solid(cr, darker(f.base, 0.12), 2.2);
        // elbow crease
        const Pt e = an::arm_point(0.5);
        cairo_move_to(cr, e.x - 8, e.y - 2);
        cairo_curve_to(cr, e.x - 2, e.y + 3, e.x + 4, e.y + 2, e.x + 9, e.y - 2);
        stroke_line(cr, seam(f), 1.4, 0.45);
        break;
      }
      case Sleeve::Flutter: {
        // These are fixed coordinates, unlike the other sleeves, which follow the arm helpers. If
        // the arm's position changes, this shape has to be moved by hand.
        cairo_move_to(cr, 244, 312);
        cairo_curve_to(cr, 214, 306, 190, 330, 182, 372);
        cairo_curve_to(cr, 192, 366, 196, 378, 206, 372);
        cairo_curve_to(cr, 214, 384, 222, 378, 230, 370);
        cairo_curve_to(cr, 236, 374, 244, 366, 248, 352);
        cairo_close_path(cr);
        paint_fabric(cr, f, 2.2);
        break;
      }
      case Sleeve::None:
        break;
    }
    cairo_restore(cr);
  }
}

void paint_bodice(cairo_t* cr, const Bodice& b) {
  // The bodice is built in a temporary layer, because the erasing below would otherwise also
  // remove the body already painted on the canvas.
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 100, 200, 400, b.bottom - 200);
  cairo_clip(cr);
  an::torso_path(cr, 3);
  paint_fabric(cr, b.fabric, 2.6);
  cairo_restore(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  neckline_cut(cr, b.neck);
  cairo_fill(cr);
  // Without a sleeve over it the arm has to stay bare, so its shape is cut out of the fabric on
  // both sides. The other sleeves cover the arm themselves.
  if (b.sleeve == Sleeve::None || b.sleeve == Sleeve::Flutter) {
    an::arm_path(cr, 0, 1, -1);
    cairo_fill(cr);
    mirrored(cr, [&] {
      an::arm_path(cr, 0, 1, -1);
      cairo_fill(cr);
    });
  }
  // Ending the group also brings back the operator from before it, so the finished layer is
  // painted normally and does not erase.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // neckline and bottom edge
  cairo_save(cr);
  // The neckline runs far beyond the body, and this clip keeps its seam on the torso.
  an::torso_path(cr, 4);
  cairo_clip(cr);
  neckline_path(cr, b.neck);
  stroke_line(cr, seam(b.fabric), 2.6);
  const double hw = an::torso_half_width(b.bottom) + 4;
  cairo_move_to(cr, 300 - hw, b.bottom);
  cairo_curve_to(cr, 300 - hw * 0.5, b.bottom + 5, 300 + hw * 0.5, b.bottom + 5, 300 + hw, b.bottom);
  stroke_line(cr, seam(b.fabric), 2.6);
  cairo_restore(cr);
  if (b.neck == Neck::Straps || b.neck == Neck::Sweetheart) {
    strap(cr, b.fabric);
    mirrored(cr, [&] { strap(cr, b.fabric); });
  }
  paint_sleeves(cr, b.sleeve, b.fabric);
}

void paint_belt(cairo_t* cr, double y, double h, Rgb c, bool with_bow) {
  // Each edge takes the torso's width at its own height, so the belt tapers with the waist. The
  // margin of 5 is one more than the skirt's, which lets the belt cover the skirt's top corners.
  const double hw0 = an::torso_half_width(y - h / 2) + 5, hw1 = an::torso_half_width(y + h / 2) + 5;
  cairo_move_to(cr, 300 - hw0, y - h / 2);
  cairo_curve_to(cr, 300 - hw0 / 2, y - h / 2 + 4, 300 + hw0 / 2, y - h / 2 + 4, 300 + hw0, y - h / 2);
  cairo_line_to(cr, 300 + hw1, y + h / 2);
  cairo_curve_to(cr, 300 + hw1 / 2, y + h / 2 + 4, 300 - hw1 / 2, y + h / 2 + 4, 300 - hw1, y + h / 2);
  cairo_close_path(cr);
  paint_solid(cr, c, 2.2);
  if (with_bow) paint_bow(cr, {300, y + 1}, h * 1.3, c);
}

void paint_bow(cairo_t* cr, Pt p, double size, Rgb c, double rot) {
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, rot);
  // The bow is drawn at a nominal size of 30 around its knot. A belt 20 high asks for 26, so
  // everything shrinks to 26/30. Tails come first, then loops, then the knot, which hides where
  // they meet.
  cairo_scale(cr, size / 30, size / 30);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, s * 4, 4);
    cairo_line_to(cr, s * 14, 32);
    cairo_line_to(cr, s * 22, 27);
    cairo_line_to(cr, s * 8, 2);
    cairo_close_path(cr);
    paint_solid(cr, darker(c, 0.08), 2.2);
  }
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 20, -28, s * 40, -18, s * 36, 0);
    cairo_curve_to(cr, s * 40, 18, s * 20, 28, 0, 0);
    cairo_close_path(cr);
    paint_solid(cr, c, 2.2);
  }
  ellipse_path(cr, 0, 0, 8, 9);
  paint_solid(cr, lighter(c, 0.1), 2.2);
  cairo_restore(cr);
}

}  // namespace art::garment
