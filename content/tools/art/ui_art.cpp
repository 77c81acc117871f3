// Interface sprites: tabs and their icons, item frames, buttons, panels, particles and
// the sound switch.
#include <cmath>
#include <functional>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace {

const Rgb kInk = hex(0x5B3A7A);  // outline colour of the interface glyphs

using Draw = std::function<void(cairo_t*)>;

// The box starts at 0, 0, so painters work directly in sprite pixels. Their coordinates are fixed,
// so changing a size in make_ui does not scale the drawing; the painter's numbers have to change
// with it.
void sprite(SpriteSink& sink, const std::string& name, int w, int h, const Draw& draw) {
  make_sprite(sink, name, Box{0, 0, w, h}, draw);
}

// Stacks four faint rounded rectangles, largest first, so the shadow is densest near the panel:
// where all four overlap the alpha is 1 - 0.95^4, about 0.19. It reaches 4 pixels past each side
// and 9 below. A panel at y = 6 with height 134 therefore has a shadow down to 149, which just
// fits a 150 pixel sprite.
void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r) {
  for (int i = 4; i >= 1; --i) {
    rounded_rect(cr, x - i, y + 3 - i + 2, w + 2 * i, h + 2 * i, r + i);
    set_color(cr, hex(0x3A2050), 0.05);
    cairo_fill(cr);
  }
}

// Paints back to front: shadow, pale gradient body, border, shine. The border is centred on the
// rectangle's edge, so half of border_w lies outside x, y, w, h and needs room in the sprite.
void light_panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb border, double border_w) {
  soft_shadow(cr, x, y, w, h, r);
  rounded_rect(cr, x, y, w, h, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.93, 0.95);
  // The context keeps its own reference to the gradient, so it can be destroyed once it has been
  // set as source. The fill preserves the path because the border strokes the same outline.
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_color(cr, border);
  cairo_set_line_width(cr, border_w);
  cairo_stroke(cr);
  // shine along the top
  rounded_rect(cr, x + r * 0.6, y + 6, w - r * 1.2, std::min(h * 0.25, 26.0), std::min(h * 0.12, 13.0));
  set_color(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
}

// Leaves a 6 pixel margin around the disc for the white ring and the drop shadow. At size 120 the
// radius is 54, the ring reaches out to 56.5, and the shadow, shifted down by 3, ends at y = 117.
// Glyphs are drawn afterwards by the callers, so they lie above the gloss.
void round_button(cairo_t* cr, double size, Rgb c) {
  const double r = size / 2 - 6;
  cairo_arc(cr, size / 2, size / 2 + 3, r, 0, 2 * kPi);
  set_color(cr, darker(c, 0.5), 0.35);
  cairo_fill(cr);
  cairo_arc(cr, size / 2, size / 2, r, 0, 2 * kPi);
  // The gradient runs over exactly the disc's height, from 6 to size - 6, so the lightest and
  // darkest tones fall on its top and bottom edges.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, size - 6);
  const Rgb hi = lighter(c, 0.3), lo = darker(c, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_color(cr, {1, 1, 1});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  ellipse_path(cr, size / 2, size * 0.3, r * 0.6, r * 0.25);
  set_color(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
}

// White glyph with a dark outline, so it reads on any tint.
void glyph(cairo_t* cr, double w = 5) {
  // cairo_stroke clears the path, so a copy is kept and appended again for the fill. Stroking
  // first lets the white fill cover the inner half of the line: with w = 5 about 2.5 pixels of ink
  // remain outside and the white shape keeps its full size. Expects a path on entry and leaves
  // none behind.
  cairo_path_t* p = cairo_copy_path(cr);
  set_color(cr, kInk);
  cairo_set_line_width(cr, line_width(cr, w));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_append_path(cr, p);
  cairo_path_destroy(p);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
}

// The counterpart of glyph for open lines, which have no area to fill. The ink stroke is 5 wider
// than the white one laid over it, leaving a 2.5 pixel edge on each side. The path is copied
// because stroke_line clears it.
void glyph_line(cairo_t* cr, double w) {
  cairo_path_t* p = cairo_copy_path(cr);
  stroke_line(cr, kInk, w + 5);
  cairo_append_path(cr, p);
  cairo_path_destroy(p);
  stroke_line(cr, {1, 1, 1}, w);
}

// ---- tab icons, drawn in a 100 x 100 square --------------------------------

void tab_icon(cairo_t* cr, int i) {
  // The index is also the sprite's name, ui/tab_icon/<i>, so reordering the cases changes which
  // picture each name holds. Shapes drawn later cover earlier ones, and several icons rely on that
  // to hide joins.
  switch (i) {
    case 0:  // dress
      cairo_move_to(cr, 40, 12);
      cairo_line_to(cr, 60, 12);
      cairo_line_to(cr, 62, 38);
      cairo_line_to(cr, 84, 88);
      cairo_curve_to(cr, 60, 94, 40, 94, 16, 88);
      cairo_line_to(cr, 38, 38);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 1:  // top
      cairo_move_to(cr, 36, 16);
      cairo_curve_to(cr, 42, 24, 58, 24, 64, 16);
      cairo_line_to(cr, 90, 30);
      cairo_line_to(cr, 80, 48);
      cairo_line_to(cr, 70, 42);
      cairo_line_to(cr, 70, 86);
      cairo_line_to(cr, 30, 86);
      cairo_line_to(cr, 30, 42);
      cairo_line_to(cr, 20, 48);
      cairo_line_to(cr, 10, 30);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 2:  // skirt
      cairo_move_to(cr, 32, 20);
      cairo_line_to(cr, 68, 20);
      cairo_line_to(cr, 88, 82);
      cairo_curve_to(cr, 60, 90, 40, 90, 12, 82);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 3:  // tie
      cairo_move_to(cr, 40, 10);
      cairo_line_to(cr, 60, 10);
      cairo_line_to(cr, 56, 24);
      cairo_line_to(cr, 66, 76);
      cairo_line_to(cr, 50, 92);
      cairo_line_to(cr, 34, 76);
      cairo_line_to(cr, 44, 24);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 4:  // high heel
      cairo_move_to(cr, 12, 70);
      cairo_curve_to(cr, 30, 70, 50, 62, 62, 40);
      cairo_curve_to(cr, 70, 30, 84, 28, 88, 40);
      cairo_line_to(cr, 88, 88);
      cairo_line_to(cr, 82, 88);
      cairo_line_to(cr, 80, 60);
      cairo_curve_to(cr, 60, 70, 40, 84, 14, 84);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 5:  // handbag
      // With y pointing down, the angles from pi to 2 pi run over the top of the circle, giving an
      // arch that peaks at y = 20. Its ends stop at y = 40, where the bag's body is then painted
      // over them.
      cairo_arc(cr, 50, 40, 20, kPi, 2 * kPi);
      glyph_line(cr, 5);
      rounded_rect(cr, 16, 40, 68, 48, 10);
      glyph(cr);
      break;
    case 6:  // bouquet
      cairo_move_to(cr, 34, 52);
      cairo_line_to(cr, 66, 52);
      cairo_line_to(cr, 52, 94);
      cairo_line_to(cr, 48, 94);
      cairo_close_path(cr);
      glyph(cr);
      // The blooms come after the wrapping to hide its upper edge, and the lowest bloom comes last
      // so that it sits in front.
      for (const Pt p : {Pt{50, 24}, Pt{32, 38}, Pt{68, 38}, Pt{50, 46}}) {
        flower_path(cr, p.x, p.y, 18, 5);
        glyph(cr, 4);
      }
      break;
    case 7:  // hair: long hair framing a face, with bangs
      cairo_move_to(cr, 50, 8);
      cairo_curve_to(cr, 84, 8, 92, 40, 88, 92);
      cairo_line_to(cr, 12, 92);
      cairo_curve_to(cr, 8, 40, 16, 8, 50, 8);
      cairo_close_path(cr);
      glyph(cr);
      // Order matters here: the face covers the middle of the hair, and the bangs then cover the
      // forehead, leaving hair visible on both sides.
      ellipse_path(cr, 50, 56, 22, 27);
      set_color(cr, skin_tone(1));
      cairo_fill_preserve(cr);
      stroke_line(cr, kInk, 4);
      cairo_move_to(cr, 26, 50);
      cairo_curve_to(cr, 30, 26, 70, 26, 74, 50);
      cairo_curve_to(cr, 60, 40, 44, 38, 26, 50);
      cairo_close_path(cr);
      glyph(cr, 4);
      break;
    case 8:  // skin tone swatches
      // The centres are (30, 45), (50, 55) and (70, 45) with tones 1, 3 and 5. A radius of 20
      // makes neighbours overlap, with the later disc in front.
      for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 30 + k * 20, 50 + (k % 2) * 10 - 5, 20, 0, 2 * kPi);
        set_color(cr, skin_tone(1 + k * 2));
        cairo_fill_preserve(cr);
        stroke_line(cr, kInk, 4);
      }
      break;
    case 9:  // eye
      cairo_move_to(cr, 8, 52);
      cairo_curve_to(cr, 30, 20, 70, 20, 92, 52);
      cairo_curve_to(cr, 70, 80, 30, 80, 8, 52);
      cairo_close_path(cr);
      glyph(cr);
      cairo_arc(cr, 50, 52, 14, 0, 2 * kPi);
      set_color(cr, kInk);
      cairo_fill(cr);
      cairo_arc(cr, 45, 47, 4, 0, 2 * kPi);
      set_color(cr, {1, 1, 1});
      cairo_fill(cr);
      break;
    case 10:  // lipstick
      rounded_rect(cr, 34, 56, 32, 36, 4);
      glyph(cr);
      cairo_move_to(cr, 38, 56);
      cairo_line_to(cr, 38, 30);
      cairo_line_to(cr, 62, 14);
      cairo_line_to(cr, 62, 56);
      cairo_close_path(cr);
      glyph(cr);
      break;
    case 11:  // blush compact
      cairo_arc(cr, 50, 54, 36, 0, 2 * kPi);
      glyph(cr);
      cairo_arc(cr, 50, 54, 24, 0, 2 * kPi);
      set_color(cr, hex(0xFF8FAB));
      cairo_fill(cr);
      heart_path(cr, 50, 52, 10);
      set_color(cr, {1, 1, 1}, 0.8);
      cairo_fill(cr);
      break;
    case 12:  // necklace
      // The control points are at y = 70 but the chain itself hangs down to y = 57. The heart is
      // painted afterwards and hides that lowest part.
      cairo_move_to(cr, 18, 18);
      cairo_curve_to(cr, 18, 70, 82, 70, 82, 18);
      glyph_line(cr, 5);
      heart_path(cr, 50, 70, 16);
      glyph(cr);
      break;
    case 13:  // earring
      cairo_arc(cr, 50, 20, 8, 0, 2 * kPi);
      glyph(cr);
      // The wire starts at the stud's lower edge, 20 + 8 = 28, and ends at y = 44, the tip of the
      // drop.
      cairo_move_to(cr, 50, 28);
      cairo_line_to(cr, 50, 44);
      glyph_line(cr, 4);
      cairo_move_to(cr, 50, 44);
      cairo_curve_to(cr, 30, 62, 32, 88, 50, 92);
      cairo_curve_to(cr, 68, 88, 70, 62, 50, 44);
      glyph(cr);
      break;
    case 14:  // bracelet
      ellipse_path(cr, 50, 50, 38, 24);
      glyph_line(cr, 9);
      // The beads follow the near side of the band: for k = 0 to 4, x is 22, 36, 50, 64, 78 and y
      // is 58, 63, 68, 63, 58, lowest in the middle.
      for (int k = 0; k < 5; ++k) {
        cairo_arc(cr, 22 + k * 14, 68 - std::abs(2 - k) * 5, 6, 0, 2 * kPi);
        glyph(cr, 3);
      }
      break;
    case 15:  // crown
      cairo_move_to(cr, 12, 80);
      cairo_line_to(cr, 12, 30);
      cairo_line_to(cr, 32, 50);
      cairo_line_to(cr, 50, 18);
      cairo_line_to(cr, 68, 50);
      cairo_line_to(cr, 88, 30);
      cairo_line_to(cr, 88, 80);
      cairo_close_path(cr);
      glyph(cr);
      break;
    default:  // background picture
      // make_ui reaches this branch with index 16, and any other number without a case would land
      // here too. The hills and the sun go over the white frame, so they are filled without an ink
      // edge.
      rounded_rect(cr, 10, 20, 80, 62, 8);
      glyph(cr);
      cairo_move_to(cr, 18, 74);
      cairo_line_to(cr, 40, 44);
      cairo_line_to(cr, 54, 62);
      cairo_line_to(cr, 64, 50);
      cairo_line_to(cr, 82, 74);
      cairo_close_path(cr);
      set_color(cr, hex(0x6BCB77));
      cairo_fill(cr);
      cairo_arc(cr, 70, 36, 7, 0, 2 * kPi);
      set_color(cr, hex(0xFFC145));
      cairo_fill(cr);
      break;
  }
}

// Draws both states of the sound switch. Disc and speaker body share the same geometry, so
// swapping the two sprites does not shift the picture, and waves or a cross show the state as well
// as the disc colour.
void speaker(cairo_t* cr, bool on) {
  round_button(cr, 128, on ? hex(0x3FB8AF) : hex(0x9E9AAE));
  cairo_move_to(cr, 30, 52);
  cairo_line_to(cr, 46, 52);
  cairo_line_to(cr, 66, 34);
  cairo_line_to(cr, 66, 94);
  cairo_line_to(cr, 46, 76);
  cairo_line_to(cr, 30, 76);
  cairo_close_path(cr);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
  if (on) {
    for (int k = 0; k < 2; ++k) {
      // Each wave is stroked before the next begins, because cairo_arc would otherwise join the
      // second arc to the end of the first with a straight line. The radii are 14 and 26, opening
      // about 46 degrees to either side of the horizontal.
      cairo_arc(cr, 66, 64, 14 + k * 12, -0.8, 0.8);
      stroke_line(cr, {1, 1, 1}, 5);
    }
  } else {
    cairo_move_to(cr, 76, 50);
    cairo_line_to(cr, 100, 78);
    cairo_move_to(cr, 100, 50);
    cairo_line_to(cr, 76, 78);
    stroke_line(cr, {1, 1, 1}, 6);
  }
}

// Draws the white symbol for a 120 pixel round button, centred near (60, 60). A name that matches
// no branch draws nothing, which leaves a plain disc.
void button_glyph(cairo_t* cr, const std::string& name) {
  const Rgb white{1, 1, 1};
  if (name == "close") {
    cairo_move_to(cr, 42, 42);
    cairo_line_to(cr, 78, 78);
    cairo_move_to(cr, 78, 42);
    cairo_line_to(cr, 42, 78);
    stroke_line(cr, white, 10);
  } else if (name == "home") {
    cairo_move_to(cr, 60, 32);
    cairo_line_to(cr, 90, 58);
    cairo_line_to(cr, 82, 58);
    cairo_line_to(cr, 82, 88);
    cairo_line_to(cr, 38, 88);
    cairo_line_to(cr, 38, 58);
    cairo_line_to(cr, 30, 58);
    cairo_close_path(cr);
    set_color(cr, white);
    cairo_fill(cr);
  } else if (name == "ok") {
    cairo_move_to(cr, 38, 60);
    cairo_line_to(cr, 54, 76);
    cairo_line_to(cr, 84, 44);
    stroke_line(cr, white, 11);
  } else if (name == "camera") {
    // Body and viewfinder overlap between y = 44 and 48. Filling them as one path relies on
    // Cairo's default winding rule; the even-odd rule would cut a hole there.
    rounded_rect(cr, 30, 44, 60, 42, 8);
    rounded_rect(cr, 46, 36, 28, 12, 4);
    set_color(cr, white);
    cairo_fill(cr);
    cairo_arc(cr, 60, 65, 13, 0, 2 * kPi);
    set_color(cr, hex(0x8E6CFF));
    cairo_fill(cr);
    cairo_arc(cr, 60, 65, 7, 0, 2 * kPi);
    set_color(cr, white);
    cairo_fill(cr);
  } else if (name == "help") {
    // The question mark is centred by its measured ink rather than its advance. The bearings are
    // the offset from the text origin to the ink box: with a width of 30 and an x_bearing of 3 the
    // origin goes to 60 - 15 - 3 = 42, and the ink spans 45 to 75. Font and size must be set
    // before measuring.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 64);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "?", &e);
    cairo_move_to(cr, 60 - e.width / 2 - e.x_bearing, 60 - e.height / 2 - e.y_bearing);
    set_color(cr, white);
    cairo_show_text(cr, "?");
  } else if (name == "switch") {
    // make-up brush and dress side by side
    cairo_move_to(cr, 30, 34);
    cairo_line_to(cr, 46, 34);
    cairo_line_to(cr, 47, 50);
    cairo_line_to(cr, 58, 86);
    cairo_line_to(cr, 18, 86);
    cairo_line_to(cr, 29, 50);
    cairo_close_path(cr);
    set_color(cr, white);
    cairo_fill(cr);
    cairo_move_to(cr, 70, 86);
    cairo_line_to(cr, 90, 44);
    stroke_line(cr, white, 6);
    // The brush head is painted after the handle, covering the handle's upper end at (90, 44).
    ellipse_path(cr, 92, 38, 7, 11);
    set_color(cr, hex(0xFFD1E6));
    cairo_fill(cr);
  } else if (name == "bg_changer") {
    rounded_rect(cr, 28, 36, 64, 50, 6);
    set_color(cr, white);
    cairo_fill(cr);
    cairo_move_to(cr, 34, 80);
    cairo_line_to(cr, 52, 56);
    cairo_line_to(cr, 64, 70);
    cairo_line_to(cr, 72, 62);
    cairo_line_to(cr, 86, 80);
    cairo_close_path(cr);
    set_color(cr, hex(0x3FB8AF));
    cairo_fill(cr);
  } else if (name == "share") {
    // The path runs from b through a to c, so a single stroke draws both links. The discs follow,
    // hiding the line's ends and its bend.
    const Pt a{42, 60}, b{78, 40}, c{78, 82};
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    stroke_line(cr, white, 6);
    for (const Pt p : {a, b, c}) {
      cairo_arc(cr, p.x, p.y, 10, 0, 2 * kPi);
      set_color(cr, white);
      cairo_fill(cr);
    }
  } else if (name == "next" || name == "arrow_right" || name == "arrow_left") {
    // The left arrow reuses the right one mirrored about x = 60, the button's centre: x = 48
    // becomes 72 and x = 76 becomes 44. "next" and "arrow_right" have the same symbol and differ
    // in disc colour alone.
    const bool left = name == "arrow_left";
    cairo_save(cr);
    if (left) {
      cairo_translate(cr, 120, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 48, 36);
    cairo_line_to(cr, 76, 60);
    cairo_line_to(cr, 48, 84);
    stroke_line(cr, white, 11);
    cairo_restore(cr);
  }
}

}  // namespace

// Hands each interface sprite to the sink under a fixed name. SpriteSink accepts a name once, so a
// new entry needs a name that no other generator uses.
void make_ui(SpriteSink& sink) {
  sprite(sink, "ui/tab", 150, 150, [](cairo_t* cr) { light_panel(cr, 8, 6, 134, 134, 30, hex(0xE4DDEA), 3); });
  for (int i = 0; i <= 16; ++i) sprite(sink, "ui/tab_icon/" + std::to_string(i), 100, 100, [i](cairo_t* cr) { tab_icon(cr, i); });
  sprite(sink, "ui/item_frame", 150, 150, [](cairo_t* cr) { light_panel(cr, 8, 6, 134, 134, 24, hex(0xF7A8D8), 5); });
  sprite(sink, "ui/highlight", 150, 150, [](cairo_t* cr) {
    // The halo is built from wide to narrow: strokes 4 wide, one pixel apart, pile up at alpha
    // 0.09, and the pass with i = 0 lays the solid 7 pixel ring on top. At i = 6 the stroke spans
    // 0 to 4, right up to the sprite's edge, so a wider halo would be cut off.
    for (int i = 6; i >= 0; --i) {
      rounded_rect(cr, 8 - i, 8 - i, 134 + 2 * i, 134 + 2 * i, 26 + i);
      set_color(cr, hex(0xFFD23F), i == 0 ? 1.0 : 0.09);
      cairo_set_line_width(cr, i == 0 ? 7 : 4);
      cairo_stroke(cr);
    }
    for (const Pt p : {Pt{20, 20}, Pt{130, 24}, Pt{128, 128}, Pt{22, 126}}) sparkle(cr, p.x, p.y, 12, {1, 1, 1}, 1);
  });
  sprite(sink, "ui/remove", 100, 100, [](cairo_t* cr) {
    cairo_arc(cr, 50, 50, 42, 0, 2 * kPi);
    paint_solid(cr, hex(0xE84A5F), 4);
    cairo_arc(cr, 50, 50, 42, 0, 2 * kPi);
    stroke_line(cr, {1, 1, 1}, 5);
    cairo_move_to(cr, 34, 34);
    cairo_line_to(cr, 66, 66);
    cairo_move_to(cr, 66, 34);
    cairo_line_to(cr, 34, 66);
    stroke_line(cr, {1, 1, 1}, 9);
  });
  sprite(sink, "ui/lock", 150, 150, [](cairo_t* cr) {
    // The veil has the same rectangle and corner radius as ui/item_frame, so the two line up when
    // stacked; change them together.
    rounded_rect(cr, 8, 6, 134, 134, 24);
    set_color(cr, hex(0x1E1030), 0.55);
    cairo_fill(cr);
    // The arc ends on the right and runs down into the right leg, while the left leg is a separate
    // segment. Both legs reach y = 76, below the body's top at 72, so the body painted next hides
    // their ends.
    cairo_arc(cr, 75, 66, 20, kPi, 2 * kPi);
    cairo_line_to(cr, 95, 76);
    cairo_move_to(cr, 55, 76);
    cairo_line_to(cr, 55, 66);
    stroke_line(cr, hex(0xE8E8F0), 9);
    rounded_rect(cr, 46, 72, 58, 46, 9);
    paint_solid(cr, hex(0xF2C14E), 3);
    cairo_arc(cr, 75, 90, 6, 0, 2 * kPi);
    cairo_move_to(cr, 75, 92);
    cairo_line_to(cr, 75, 104);
    set_color(cr, hex(0x7A5A1A));
    cairo_fill(cr);
    // A straight line has no area to fill, so the slot under the round keyhole comes from this
    // stroke.
    cairo_move_to(cr, 75, 92);
    cairo_line_to(cr, 75, 104);
    stroke_line(cr, hex(0x7A5A1A), 5);
  });
  sprite(sink, "ui/coin", 80, 80, [](cairo_t* cr) {
    cairo_arc(cr, 40, 42, 34, 0, 2 * kPi);
    set_color(cr, hex(0xC8901E));
    cairo_fill(cr);
    cairo_arc(cr, 40, 38, 34, 0, 2 * kPi);
    paint_solid(cr, hex(0xFFC93C), 3);
    cairo_arc(cr, 40, 38, 25, 0, 2 * kPi);
    stroke_line(cr, hex(0xE0A020), 3);
    star_path(cr, 40, 39, 15, 7, 5);
    set_color(cr, hex(0xFFF3B0));
    cairo_fill(cr);
  });
  sprite(sink, "ui/coins_panel", 300, 100, [](cairo_t* cr) {
    rounded_rect(cr, 6, 10, 288, 80, 40);
    set_color(cr, hex(0x3A1F5A), 0.7);
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0xF7A8D8), 4);
  });
  sprite(sink, "ui/panel", 900, 1200, [](cairo_t* cr) {
    light_panel(cr, 12, 10, 876, 1176, 60, hex(0xF7A8D8), 8);
    // The header band is opaque and painted after the panel, so it covers the lower part of the
    // panel's shine, which spans y = 16 to 42.
    rounded_rect(cr, 40, 36, 820, 120, 40);
    set_color(cr, hex(0xFFE3F1));
    cairo_fill(cr);
  });
  sprite(sink, "ui/panel_small", 700, 500, [](cairo_t* cr) {
    light_panel(cr, 10, 8, 680, 480, 48, hex(0xF7A8D8), 7);
  });
  sprite(sink, "ui/button", 360, 120, [](cairo_t* cr) { light_panel(cr, 8, 6, 344, 104, 52, hex(0xDCD4E4), 3); });
  sprite(sink, "ui/button_round", 120, 120, [](cairo_t* cr) { round_button(cr, 120, hex(0xF4F2F7)); });
  // The name serves twice: it becomes the sprite's name after "ui/" and selects the branch in
  // button_glyph. A new row therefore needs a branch there as well.
  const std::pair<const char*, std::uint32_t> buttons[] = {
      {"close", 0xE84A5F}, {"home", 0x8E6CFF}, {"ok", 0x3FB8AF},        {"camera", 0xFF5FA2}, {"help", 0x4AA8FF},
      {"switch", 0xFF9F43}, {"bg_changer", 0x6BCB77}, {"share", 0x4AA8FF}, {"next", 0xFF5FA2},
      {"arrow_left", 0x8E6CFF}, {"arrow_right", 0x8E6CFF}};
  for (const auto& [name, color] : buttons) {
    const std::string n = name;
    const Rgb c = hex(color);
    // The painter holds its own copies of the name and colour, so it does not depend on the loop's
    // variables.
    sprite(sink, "ui/" + n, 120, 120, [n, c](cairo_t* cr) {
      round_button(cr, 120, c);
      button_glyph(cr, n);
    });
  }
  sprite(sink, "ui/scroller_bg", 1040, 220, [](cairo_t* cr) {
    rounded_rect(cr, 4, 4, 1032, 212, 44);
    set_color(cr, {1, 1, 1}, 0.5);
    cairo_fill_preserve(cr);
    set_color(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
  sprite(sink, "ui/star", 100, 100, [](cairo_t* cr) {
    star_path(cr, 50, 53, 44, 20, 5);
    paint_solid(cr, hex(0xFFC93C), 4);
    star_path(cr, 46, 48, 16, 7, 5);
    set_color(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
  });
  sprite(sink, "ui/white", 8, 8, [](cairo_t* cr) {
    // Painting the whole surface leaves no soft or transparent border that could show when the
    // sprite is stretched.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
  // Confetti pieces are drawn square and tumble, so each shape sits in a square: a
  // curled paper strip with its fold in shade, and a little star. White, tinted at run time.
  sprite(sink, "ui/confetti", 32, 32, [](cairo_t* cr) {
    // Moving the origin to the centre lets the strip be described around 0, 0 and tilted about its
    // middle. The lower edge retraces the upper one 6 units further down, which keeps the strip's
    // width nearly even through its curls; move both edges together.
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, -0.5);
    cairo_move_to(cr, -13, -3);
    cairo_curve_to(cr, -7, -9, -2, 3, 4, -3);
    cairo_curve_to(cr, 8, -7, 11, -5, 14, -2);
    cairo_line_to(cr, 13, 4);
    cairo_curve_to(cr, 10, 1, 8, -1, 4, 3);
    cairo_curve_to(cr, -2, 9, -7, -3, -13, 3);
    cairo_close_path(cr);
    set_color(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    set_color(cr, {0.55, 0.55, 0.6}, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the underside showing where the strip turns over
    cairo_move_to(cr, -3, -1);
    cairo_curve_to(cr, -1, 2, 1, 3, 4, -3);
    cairo_line_to(cr, 4, 3);
    cairo_curve_to(cr, 1, 6, -2, 4, -3, -1);
    cairo_close_path(cr);
    // Grey stays darker than the white front under a multiplying tint, so the fold remains visible
    // in any light colour.
    set_color(cr, {0.72, 0.72, 0.76});
    cairo_fill(cr);
  });
  sprite(sink, "ui/confetti_star", 32, 32, [](cairo_t* cr) {
    star_path(cr, 16, 16, 14, 6, 5);
    set_color(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    set_color(cr, {0.6, 0.6, 0.65}, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  sprite(sink, "ui/sparkle", 64, 64, [](cairo_t* cr) {
    // The glow fades to nothing at radius 30, inside the 32 pixel half width, so no square edge
    // shows around the twinkle.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    sparkle(cr, 32, 32, 30, {1, 1, 1}, 1);
  });
  sprite(sink, "bag/On", 128, 128, [](cairo_t* cr) { speaker(cr, true); });
  sprite(sink, "bag/Off", 128, 128, [](cairo_t* cr) { speaker(cr, false); });
}

// Shared with the other interface generators (wardrobe_tools_art.cpp).
void paint_round_button(cairo_t* cr, double size, Rgb c) { round_button(cr, size, c); }
// Gives other generators access to the file-local light_panel, so a change to that panel's look
// also reaches the wardrobe's look slot.
void paint_light_panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb border, double border_w) {
  light_panel(cr, x, y, w, h, r, border, border_w);
}

}  // namespace art
