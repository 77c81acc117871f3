// Bodies in six skin tones wearing a camisole and shorts, plus the separate hands.
#include <array>
#include <cmath>
#include <string>

#include "anatomy.h"
#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace an = anatomy;

namespace {

constexpr double kOutline = 2.6;

// The line colour is derived from the skin, so outlines keep the tone of each body instead of
// sharing one fixed colour.
Rgb skin_line(Rgb skin) { return darker(mix(skin, hex(0x8A3B2A), 0.35), 0.35); }

// Strokes each part at double width. Half of a stroke falls outside its path, and union_fill later
// covers the inner half together with the lines where parts overlap, leaving one contour of
// kOutline around the whole figure.
void union_outline(cairo_t* cr, Rgb line) {
  an::for_each_body_part(cr, [&] {
    set_color(cr, line);
    cairo_set_line_width(cr, line_width(cr, kOutline * 2));
    cairo_stroke(cr);
  });
}

void union_fill(cairo_t* cr, Rgb skin) {
  cairo_push_group(cr);
  an::for_each_body_part(cr, [&] {
    set_color(cr, skin);
    cairo_fill(cr);
  });
  // ATOP paints only where the group already has pixels, so the shading cannot spill past the
  // silhouette. Popping the group also restores the operator, and the final paint is an ordinary
  // one.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  soft_shade(cr, 150, 60, 450, 1180, 0.8);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void face_details(cairo_t* cr, Rgb skin) {
  const Rgb line = skin_line(skin);
  // chin shadow on the neck
  cairo_save(cr);
  an::neck_path(cr);
  cairo_clip(cr);
  ellipse_path(cr, 300, 258, 40, 22);
  set_color(cr, darker(skin, 0.35), 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // the head again over the neck shadow, with its own outline
  an::head_path(cr);
  // Clipping consumes the current path and cairo_restore does not bring it back, so a copy is kept
  // for the outline. It belongs to this function and is freed once appended.
  cairo_path_t* head = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  set_color(cr, skin);
  cairo_paint(cr);
  soft_shade(cr, 220, 60, 380, 266, 0.6);
  cairo_restore(cr);
  cairo_append_path(cr, head);
  cairo_path_destroy(head);
  // The merged fill has no line where the chin crosses the neck, so the head needs this outline of
  // its own.
  stroke_line(cr, line, kOutline);
  // nose
  cairo_move_to(cr, 297, 188);
  cairo_curve_to(cr, 299, 198, 306, 201, 301, 205);
  stroke_line(cr, line, 2.0, 0.55);
  ellipse_path(cr, 295, 205, 2.2, 1.4);
  ellipse_path(cr, 305, 205, 2.2, 1.4);
  set_color(cr, line, 0.35);
  cairo_fill(cr);
  // inner ears
  for (const Pt e : {an::kEarRight, an::kEarLeft}) {
    // The sign flips the curve so that it bulges away from the head on both sides.
    const double s = e.x < 300 ? 1 : -1;
    cairo_move_to(cr, e.x + 2 * s, e.y - 12);
    cairo_curve_to(cr, e.x - 5 * s, e.y - 6, e.x - 4 * s, e.y + 8, e.x + 2 * s, e.y + 12);
    stroke_line(cr, line, 1.6, 0.45);
  }
}

void body_details(cairo_t* cr, Rgb skin) {
  const Rgb line = skin_line(skin);
  // collarbones
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 10, 312);
    cairo_curve_to(cr, 300 + s * 25, 306, 300 + s * 40, 308, 300 + s * 55, 304);
    stroke_line(cr, line, 1.6, 0.3);
  }
  // knees
  for (int s : {-1, 1}) {
    // Only x is taken from the leg, about 261.6 here; the height is fixed at 862. The other knee
    // is its mirror, 600 - 261.6 = 338.4.
    const Pt k = an::leg_point(0.52);
    const double x = s < 0 ? k.x : 600 - k.x;
    cairo_move_to(cr, x - 9, 862);
    cairo_curve_to(cr, x - 3, 868, x + 3, 868, x + 9, 862);
    stroke_line(cr, line, 1.5, 0.3);
  }
}

void shorts(cairo_t* cr) {
  const Rgb c = hex(0xCFE0F2);
  cairo_save(cr);
  // window: waistband to the leg hems
  cairo_move_to(cr, 150, 530);
  cairo_line_to(cr, 450, 530);
  cairo_line_to(cr, 450, 636);
  cairo_curve_to(cr, 380, 640, 320, 652, 300, 652);
  cairo_curve_to(cr, 280, 652, 220, 640, 150, 636);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_push_group(cr);
  an::torso_path(cr);
  set_color(cr, c);
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    if (side) {
      cairo_translate(cr, 600, 0);
      cairo_scale(cr, -1, 1);
    }
    // Half the leg reaches y = 892, far below the window's lowest edge at 652, so the rounded end
    // of the tube is cut away and the window alone shapes the hem.
    an::leg_path(cr, 0, 0.5);
    set_color(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  soft_shade(cr, 220, 530, 380, 652);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // The clip has to be dropped before the hem lines, which run along its lower edge and would lose
  // their outer half.
  cairo_restore(cr);
  // hems and waistband
  const Rgb line = darker(c, 0.4);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 2, 652);
    cairo_curve_to(cr, 300 + s * 30, 650, 300 + s * 60, 642, 300 + s * 75, 637);
    stroke_line(cr, line, 2.2);
  }
  cairo_move_to(cr, 300, 600);
  cairo_line_to(cr, 300, 640);
  stroke_line(cr, line, 1.5, 0.6);
}

void camisole(cairo_t* cr) {
  const Rgb c = hex(0xFFFFFF);
  const Rgb line = hex(0xB9B4C7);
  // straps
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 300 + s * 31, 356);
    cairo_line_to(cr, 300 + s * 34, 298);
    // A 6.5 stroke under a 3.5 one leaves a 1.5 border on each side of the strap.
    stroke_line(cr, line, 6.5);
    cairo_move_to(cr, 300 + s * 31, 356);
    cairo_line_to(cr, 300 + s * 34, 298);
    stroke_line(cr, c, 3.5);
  }
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_move_to(cr, 150, 350);
  cairo_curve_to(cr, 250, 350, 270, 366, 300, 372);
  cairo_curve_to(cr, 330, 366, 350, 350, 450, 350);
  cairo_line_to(cr, 450, 558);
  cairo_curve_to(cr, 380, 562, 330, 566, 300, 566);
  cairo_curve_to(cr, 270, 566, 220, 562, 150, 558);
  cairo_close_path(cr);
  cairo_clip(cr);
  an::torso_path(cr, 1.5);
  // Narrows the window to the slightly widened torso and keeps the path, which paint_fabric then
  // needs as the shape to paint.
  cairo_clip_preserve(cr);
  paint_fabric(cr, Fabric{.base = c}, 0);
  // neckline and hem lines
  cairo_move_to(cr, 200, 351);
  cairo_curve_to(cr, 250, 350, 270, 366, 300, 372);
  cairo_curve_to(cr, 330, 366, 350, 350, 400, 351);
  stroke_line(cr, line, 2.4);
  cairo_move_to(cr, 200, 559);
  cairo_curve_to(cr, 270, 566, 330, 566, 400, 559);
  stroke_line(cr, line, 2.4);
  an::torso_path(cr, 1.5);
  // The clip follows this same path, so only the inner half of the stroke shows.
  stroke_line(cr, line, 2.4);
  cairo_restore(cr);
  // the arms hang in front of the camisole's sides
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  an::arm_path(cr, 0, 1, -1);
  cairo_fill(cr);
  mirrored(cr, [&] {
    an::arm_path(cr, 0, 1, -1);
    cairo_fill(cr);
  });
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // a tiny bow at the neckline
  cairo_arc(cr, 300, 376, 3, 0, 2 * kPi);
  set_color(cr, hex(0xF7A8C8));
  cairo_fill(cr);
}

}  // namespace

// The order matters: the fill has to cover the inner half of the outline, the face goes over the
// merged fill, and the camisole's lower part hides the straight top cut of the shorts.
void paint_body(cairo_t* cr, Rgb skin) {
  union_outline(cr, skin_line(skin));
  union_fill(cr, skin);
  face_details(cr, skin);
  body_details(cr, skin);
  shorts(cr);
  camisole(cr);
}

void paint_head_underlay(cairo_t* cr, Rgb skin) {
  // Neck and ears come before the head, which covers their inner parts.
  for (auto part : {0, 1, 2, 3}) {
    cairo_new_path(cr);
    if (part == 0) an::neck_path(cr);
    if (part == 1) an::ear_path(cr, false);
    if (part == 2) an::ear_path(cr, true);
    if (part == 3) an::head_path(cr);
    paint_solid(cr, skin, kOutline);
  }
}

void paint_hand(cairo_t* cr, Rgb skin, bool left) {
  cairo_save(cr);
  if (left) {
    cairo_translate(cr, 600, 0);
    cairo_scale(cr, -1, 1);
  }
  const Rgb line = skin_line(skin);
  auto parts = [&](auto&& paint) {
    // Takes the last stretch of forearm, from about y = 595 to the wrist, with a flat start so
    // that it continues the body's arm. Outlining both parts before filling either removes the
    // line between wrist and hand.
    an::arm_path(cr, 0.88, 1.0, 0, false, true);
    paint();
    an::hand_path(cr);
    paint();
  };
  parts([&] {
    set_color(cr, line);
    cairo_set_line_width(cr, line_width(cr, kOutline * 2));
    cairo_stroke(cr);
  });
  cairo_push_group(cr);
  parts([&] {
    set_color(cr, skin);
    cairo_fill(cr);
  });
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  // the same light as the body, in unmirrored frame space, so the wrist has no seam
  if (left) {
    cairo_translate(cr, 600, 0);
    cairo_scale(cr, -1, 1);
  }
  soft_shade(cr, 150, 60, 450, 1180, 0.8);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // thumb and finger creases in the hand's own frame
  cairo_save(cr);
  // Applied on top of any mirroring, so the same crease coordinates serve both hands.
  an::hand_transform(cr);
  cairo_move_to(cr, 7, 18);
  cairo_curve_to(cr, 5, 30, 7, 40, 12, 47);
  stroke_line(cr, line, 1.6, 0.6);
  for (double x : {-6.0, 0.0, 6.0}) {
    cairo_move_to(cr, x, 50);
    cairo_line_to(cr, x + 0.5, 60);
    stroke_line(cr, line, 1.3, 0.45);
  }
  cairo_move_to(cr, -12, 44);
  cairo_curve_to(cr, -6, 48, 4, 48, 10, 45);
  stroke_line(cr, line, 1.3, 0.35);
  cairo_restore(cr);
  cairo_restore(cr);
}

void make_bodies(SpriteSink& sink) {
  // The names and the count of six must match the rows of kExpected in art_check.cpp, which
  // reports a listed name that is absent and a size that differs.
  for (int n = 1; n <= 6; ++n) {
    const Rgb skin = skin_tone(n);
    make_sprite(sink, "char/body" + std::to_string(n), box_of(Layer::Body), [&](cairo_t* cr) { paint_body(cr, skin); });
    make_sprite(sink, "hands/ch" + std::to_string(n), box_of(Layer::HandRight), [&](cairo_t* cr) { paint_hand(cr, skin, false); });
    make_sprite(sink, "handleft/ch" + std::to_string(n), box_of(Layer::HandLeft),
                [&](cairo_t* cr) { paint_hand(cr, skin, true); });
    make_icon(sink, "icon/skin/" + std::to_string(n), {0, 0, 100, 100}, [&](cairo_t* cr) {
      cairo_arc(cr, 50, 50, 46, 0, 2 * kPi);
      paint_solid(cr, skin, 3);
      cairo_arc(cr, 36, 34, 10, 0, 2 * kPi);
      set_color(cr, {1, 1, 1}, 0.35);
      cairo_fill(cr);
    });
  }
}

}  // namespace art
