// Art of the screens around the levels: the splash logo and its background, the
// loading bar, mode cards, menu glyphs, rank badges, the unlit rating star, and
// pictures assembled from the character sprites already written (the splash
// character and the stock profile portraits), so they match the levels exactly.
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "generators.h"
#include "layout.h"
#include "paint.h"
#include "sink.h"

namespace art {

namespace {

const Rgb kOutline = hex(0x5B3A7A);  // the interface's ink colour
const Rgb kPink = hex(0xFF5FA8);
const Rgb kViolet = hex(0x9B4DFF);
const Rgb kGold = hex(0xF6C343);

using Draw = std::function<void(cairo_t*)>;

// Each sprite gets a fresh canvas of its own. The callback runs once, before this returns, which
// is why callers can capture locals and loop variables by reference.
void draw_sprite(SpriteSink& sink, const std::string& name, int w, int h, const Draw& draw) {
  Canvas canvas(w, h);
  draw(canvas.cr());
  sink.save(name, canvas.surface());
}

// Fills the current path white with an ink rim, the look of every interface glyph.
void ink_glyph(cairo_t* cr, double rim) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, rim);
  set_color(cr, kOutline);
  // The rim is centred on the path and the white fill then covers its inner half, so only half of
  // it shows: a rim of 7 leaves 3.5 outside the shape. The fill also uses up the path, so the next
  // glyph starts empty.
  cairo_stroke_preserve(cr);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
}

// A rounded plate with a top-lit gradient of `base`, a white rim and a shine band.
void glossy_plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, double lift, double rim,
                  double shine_h, double shine_alpha) {
  rounded_rect(cr, x, y, w, h, r);
  vertical_gradient(cr, y, y + h, lighter(base, lift), base);
  cairo_set_line_width(cr, rim);
  set_color(cr, {1, 1, 1});
  // Strokes the path that vertical_gradient leaves in place. Code that wants no rim has to clear
  // that path itself with cairo_new_path.
  cairo_stroke(cr);
  // The band is inset by 30 on both sides, so the plate must be wider than 60. The 40-high band of
  // a mode card starts 14 below the top edge, the 24-high one of the title ribbon 10 below.
  rounded_rect(cr, x + 30, y + (shine_h > 30 ? 14 : 10), w - 60, shine_h, shine_h / 2);
  set_color(cr, {1, 1, 1}, shine_alpha);
  cairo_fill(cr);
}

// ---- logo -----------------------------------------------------------------------

void logo_letter(SpriteSink& sink, int n, const char* letter, Rgb top, Rgb bottom) {
  draw_sprite(sink, "flow/logo/" + std::to_string(n), 220, 220, [&](cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 190);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    // Centres the letter's inked box, not its advance width, on (110, 110). With a width of 140
    // and a bearing of 10, x becomes 30 and the ink runs from 40 to 180.
    const double x = 110 - (e.width / 2 + e.x_bearing), y = 110 - (e.height / 2 + e.y_bearing);
    // shadow, white rim, ink rim, then the gradient face
    cairo_move_to(cr, x + 4, y + 7);
    cairo_text_path(cr, letter);
    set_color(cr, darker(bottom, 0.55), 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, letter);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 22);
    set_color(cr, kOutline);
    // The strokes go from widest to narrowest over one kept path. Of the 22 wide ink, 11 lies
    // outside the letter; the white covers the inner 6 of that, leaving an ink edge of 5. The
    // gradient then covers what falls inside the letter.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 12);
    set_color(cr, {1, 1, 1});
    cairo_stroke_preserve(cr);
    // The y in use is the text baseline, so the top of the ink is y plus its bearing, which is
    // negative for capitals. The gradient thus spans exactly the height of the letter.
    vertical_gradient(cr, y + e.y_bearing, y + e.y_bearing + e.height, top, bottom);
    cairo_new_path(cr);
    // gloss on the upper half of the letter
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, letter);
    cairo_clip(cr);
    // Covers the top 42 percent of the letter's height; the clip cuts the rectangle to the
    // letter's shape.
    cairo_rectangle(cr, 0, 0, 220, y + e.y_bearing + e.height * 0.42);
    set_color(cr, {1, 1, 1}, 0.28);
    cairo_fill(cr);
    // The clip has to end here, or the sparkles near the corners would be cut off at the letter's
    // edge.
    cairo_restore(cr);
    sparkle(cr, 170, 48, 16, {1, 1, 1});
    sparkle(cr, 44, 178, 10, {1, 1, 1}, 0.9);
  });
}

void splash_background(SpriteSink& sink) {
  draw_sprite(sink, "flow/splash_bg", 540, 960, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 540, 960);
    vertical_gradient(cr, 0, 960, hex(0x3D6BFF), hex(0x8E5CFF));
    // Drops the full-size rectangle so that it does not become part of the first spotlight's path.
    cairo_new_path(cr);
    // soft spotlights behind the logo and the character
    for (const auto& [cx, cy, r] : {std::array<double, 3>{270, 260, 260}, std::array<double, 3>{270, 700, 300}}) {
      cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
      // The gradient reaches zero alpha at the radius of the arc, so the spotlight has no visible
      // edge.
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      cairo_set_source(cr, g);
      cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    // The fixed seed keeps the star field the same on each run.
    Rng rng(4711);
    for (int i = 0; i < 60; ++i) sparkle(cr, rng.range(10, 530), rng.range(10, 950), rng.range(3, 10), {1, 1, 1}, rng.range(0.4, 0.9));
    // a runway of light at the bottom
    cairo_move_to(cr, 170, 960);
    // The beam widens from 40 at y = 760 to 200 at the bottom edge.
    cairo_line_to(cr, 250, 760);
    cairo_line_to(cr, 290, 760);
    cairo_line_to(cr, 370, 960);
    cairo_close_path(cr);
    set_color(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
  });
}

// ---- bars, cards, panels --------------------------------------------------------

void loading_bar(SpriteSink& sink) {
  draw_sprite(sink, "flow/bar_bg", 820, 64, [](cairo_t* cr) {
    // Inset by 3 because half of the 5 wide rim, 2.5, falls outside the path and would otherwise
    // be cut off by the canvas.
    rounded_rect(cr, 3, 3, 814, 58, 29);
    set_color(cr, hex(0x2A1840), 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    set_color(cr, {1, 1, 1});
    cairo_stroke(cr);
  });
  // The fill is 20 smaller than the background in both directions, which leaves a margin of 10 all
  // round when it is centred on it.
  draw_sprite(sink, "flow/bar_fill", 800, 44, [](cairo_t* cr) {
    rounded_rect(cr, 0, 0, 800, 44, 22);
    vertical_gradient(cr, 0, 44, hex(0xFF9AD0), kPink);
    // Without this the bar's outline would still be in the path, and the gloss would whiten the
    // whole bar instead of a strip.
    cairo_new_path(cr);
    rounded_rect(cr, 16, 6, 768, 12, 6);
    set_color(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
  });
}

void mode_card(SpriteSink& sink, const std::string& name, Rgb base, const Draw& emblem) {
  draw_sprite(sink, name, 440, 560, [&](cairo_t* cr) {
    // A drop shadow: narrower than the plate and set lower, so it shows mainly along the bottom.
    rounded_rect(cr, 14, 20, 412, 526, 44);
    set_color(cr, darker(base, 0.5), 0.35);
    cairo_fill(cr);
    glossy_plate(cr, 10, 10, 420, 526, 44, base, 0.35, 8, 40, 0.35);
    cairo_save(cr);
    // Emblems draw around their own origin, placed here at (220, 230). They have to stay above the
    // title band at y = 410, which is y = 180 in their coordinates; the dress has its lowest point
    // at 160.
    cairo_translate(cr, 220, 230);
    emblem(cr);
    cairo_restore(cr);
    // band for the card's title (a text of the scene)
    rounded_rect(cr, 36, 410, 368, 96, 30);
    set_color(cr, {1, 1, 1}, 0.92);
    cairo_fill(cr);
  });
}

void hanger_and_dress(cairo_t* cr) {
  // a dress on a hanger, the free-mode emblem
  cairo_arc(cr, 0, -150, 16, kPi, 2.2 * kPi);
  // The arc runs from the left over the top to just past the right side, leaving the hook open
  // below.
  cairo_set_line_width(cr, 8);
  set_color(cr, kOutline);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -134);
  cairo_line_to(cr, -120, -80);
  cairo_line_to(cr, 120, -80);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The ink colour is still set from the hook; a stroke clears the path but not the source.
  cairo_stroke(cr);
  // The points go down the left side, along the hem and up the right, and the last one dips to
  // form the neckline. The shoulders at y = -84 cover part of the hanger's bar at y = -80, so the
  // hanger has to be drawn first.
  const Pt dress[] = {{-46, -84}, {-30, -20}, {-95, 140}, {0, 160}, {95, 140}, {30, -20}, {46, -84}, {0, -64}};
  smooth_closed(cr, dress);
  paint_fabric(cr, Fabric{kPink, {1, 1, 1}, Pattern::Sparkles, 14}, 5);
  heart_path(cr, 0, 40, 46);
  set_color(cr, {1, 1, 1}, 0.85);
  cairo_fill(cr);
  sparkle(cr, -120, 60, 18, {1, 1, 1});
  sparkle(cr, 125, -10, 14, {1, 1, 1});
}

void versus_badge(cairo_t* cr) {
  // two stars facing off with a lightning bolt: the challenge emblem
  star_path(cr, -85, -30, 80, 36, 5);
  paint_solid(cr, kGold, 5);
  star_path(cr, 85, -30, 80, 36, 5);
  paint_solid(cr, hex(0xFF8FC8), 5);
  // Drawn after both stars, so the bolt lies over the spot where they nearly meet.
  cairo_move_to(cr, 18, -140);
  cairo_line_to(cr, -30, 0);
  cairo_line_to(cr, 6, 0);
  cairo_line_to(cr, -18, 110);
  cairo_line_to(cr, 40, -40);
  cairo_line_to(cr, 4, -40);
  cairo_line_to(cr, 30, -140);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_color(cr, kOutline);
  cairo_stroke_preserve(cr);
  set_color(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 72);
  // The position is set by hand rather than measured as for the logo letters, so a change of font
  // size or text needs a new one.
  cairo_move_to(cr, -52, 125);
  cairo_text_path(cr, "VS");
  ink_glyph(cr, 10);
}

void event_frame(SpriteSink& sink) {
  // a gold frame with a transparent middle, laid over an event's picture
  draw_sprite(sink, "flow/event_frame", 440, 300, [](cairo_t* cr) {
    // Under the even-odd rule the inner rectangle lies inside two outlines and stays unfilled,
    // which leaves a gold band 16 wide around a transparent middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rounded_rect(cr, 4, 4, 432, 292, 34);
    rounded_rect(cr, 20, 20, 400, 260, 22);
    vertical_gradient(cr, 4, 296, lighter(kGold, 0.35), darker(kGold, 0.15));
    cairo_new_path(cr);
    // Back to the default rule, with the path cleared, so that the shapes that follow fill
    // normally and only the outer edge gets an ink line.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, 4, 4, 432, 292, 34);
    cairo_set_line_width(cr, 4);
    set_color(cr, kOutline);
    cairo_stroke(cr);
    for (const Pt p : {Pt{22, 22}, Pt{418, 22}, Pt{22, 278}, Pt{418, 278}}) gem(cr, p.x, p.y, 12, hex(0xFF5FA8));
  });
  draw_sprite(sink, "flow/title_ribbon", 800, 140, [](cairo_t* cr) {
    for (const double side : {-1.0, 1.0}) {
      // Each tail starts at x = 70 or 730, runs out to the canvas edge at 0 or 800 and has its
      // notch at 30 or 770. The plate drawn afterwards spans 60 to 740 and hides the inner ends.
      const double x = 400 + side * 330;
      cairo_move_to(cr, x, 40);
      cairo_line_to(cr, x + side * 70, 40);
      cairo_line_to(cr, x + side * 40, 82);
      cairo_line_to(cr, x + side * 70, 124);
      cairo_line_to(cr, x, 124);
      cairo_close_path(cr);
      paint_solid(cr, darker(kPink, 0.2), 4);
    }
    glossy_plate(cr, 60, 16, 680, 100, 26, kPink, 0.25, 6, 24, 0.3);
  });
}

// ---- glyphs, stars, ranks -------------------------------------------------------

void glyphs(SpriteSink& sink) {
  // The callback only builds a path, which may have several parts. Since the rim is stroked for
  // all of them before the white fill, the lines where parts overlap are covered and the parts
  // merge into one shape.
  auto glyph = [&](const std::string& name, const Draw& path) {
    draw_sprite(sink, "flow/glyph/" + name, 100, 100, [&](cairo_t* cr) {
      path(cr);
      ink_glyph(cr, 7);
    });
  };
  glyph("play", [](cairo_t* cr) {
    cairo_move_to(cr, 34, 20);
    cairo_line_to(cr, 82, 50);
    cairo_line_to(cr, 34, 80);
    cairo_close_path(cr);
  });
  glyph("gear", [](cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      cairo_save(cr);
      cairo_translate(cr, 50, 50);
      cairo_rotate(cr, a);
      // Each tooth reaches in to radius 24 and the hub out to 28, so they overlap and merge. The
      // path keeps the rotated points after the restore; at i = 2 the tooth points right.
      cairo_rectangle(cr, -8, -40, 16, 16);
      cairo_restore(cr);
    }
    // Starts the hub separately, otherwise cairo would draw a line to it from the last tooth.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 28, 0, 2 * kPi);
    // The overlaps of teeth and hub are inside two outlines, so the even-odd rule would turn them
    // into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  });
  glyph("profile", [](cairo_t* cr) {
    cairo_arc(cr, 50, 34, 17, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 18, 86);
    cairo_curve_to(cr, 18, 52, 82, 52, 82, 86);
    cairo_close_path(cr);
  });
  glyph("rate", [](cairo_t* cr) { star_path(cr, 50, 52, 40, 18, 5); });
  glyph("more", [](cairo_t* cr) {
    for (const Pt p : {Pt{20, 20}, Pt{54, 20}, Pt{20, 54}, Pt{54, 54}}) rounded_rect(cr, p.x, p.y, 27, 27, 7);
  });
  glyph("privacy", [](cairo_t* cr) {
    cairo_move_to(cr, 50, 14);
    cairo_curve_to(cr, 64, 24, 76, 26, 84, 26);
    cairo_curve_to(cr, 84, 60, 72, 78, 50, 88);
    cairo_curve_to(cr, 28, 78, 16, 60, 16, 26);
    cairo_curve_to(cr, 24, 26, 36, 24, 50, 14);
    cairo_close_path(cr);
  });
  glyph("photo", [](cairo_t* cr) {
    rounded_rect(cr, 14, 30, 72, 52, 10);
    // Reaches 4 units into the camera body, so that the two merge under the shared fill.
    cairo_rectangle(cr, 36, 20, 28, 14);
  });
  draw_sprite(sink, "flow/star_empty", 100, 100, [](cairo_t* cr) {
    star_path(cr, 50, 53, 44, 20, 5);
    set_color(cr, hex(0xE6DDF0));
    // Fill first and stroke second, the reverse of ink_glyph, so the full width of the edge stays
    // visible.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, hex(0xB8A6CC));
    cairo_stroke(cr);
  });
}

// The medal with its ribbon tails and rims, in colour c.
void rank_medal(cairo_t* cr, const Rgb& c) {
  // The tails come first because the disc, which reaches down to y = 136, has to cover their upper
  // ends. The factor side mirrors them about x = 80.
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 80 + side * 14, 100);
    cairo_line_to(cr, 80 + side * 46, 156);
    cairo_line_to(cr, 80 + side * 28, 146);
    cairo_line_to(cr, 80 + side * 20, 158);
    cairo_line_to(cr, 80 + side * 2, 108);
    cairo_close_path(cr);
    paint_solid(cr, darker(c, 0.25), 3);
  }
  cairo_arc(cr, 80, 72, 64, 0, 2 * kPi);
  vertical_gradient(cr, 8, 136, lighter(c, 0.45), darker(c, 0.1));
  cairo_set_line_width(cr, 7);
  set_color(cr, {1, 1, 1});
  cairo_stroke(cr);
  cairo_arc(cr, 80, 72, 50, 0, 2 * kPi);
  cairo_set_line_width(cr, 3);
  set_color(cr, darker(c, 0.35), 0.6);
  cairo_stroke(cr);
}

void rank_badges(SpriteSink& sink) {
  // Before the first level: a pale medal with an empty star, no number on it.
  draw_sprite(sink, "flow/rank/0", 160, 160, [](cairo_t* cr) {
    rank_medal(cr, hex(0xD9CFE6));
    star_path(cr, 80, 74, 34, 15, 5);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, {1, 1, 1});
    cairo_stroke(cr);
  });
  const Rgb colours[7] = {hex(0xC98B5A), hex(0x9FB4C8), hex(0x6FCF97), hex(0x56B4F5), kViolet, kPink, kGold};
  for (int rank = 1; rank <= 7; ++rank) {
    const Rgb c = colours[rank - 1];
    draw_sprite(sink, "flow/rank/" + std::to_string(rank), 160, 160, [&](cairo_t* cr) {
      rank_medal(cr, c);
      // the rank number in the middle, one small star per rank on an arc above it
      const std::string numeral = std::to_string(rank);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 62);
      cairo_text_extents_t e;
      cairo_text_extents(cr, numeral.c_str(), &e);
      cairo_move_to(cr, 80 - (e.width / 2 + e.x_bearing), 90 - (e.height / 2 + e.y_bearing));
      cairo_text_path(cr, numeral.c_str());
      ink_glyph(cr, 6);
      for (int k = 0; k < rank; ++k) {
        // Spreads the stars evenly from -0.85 to -0.15 pi; negative angles point up because y
        // grows downwards. Rank 3 gives -0.85, -0.5 and -0.15 pi. Rank 1 is handled apart, since
        // rank - 1 would divide by zero, and puts its star at the top.
        const double a = rank == 1 ? -kPi / 2 : -kPi * (0.85 - 0.7 * k / (rank - 1));
        star_path(cr, 80 + 44 * std::cos(a), 74 + 44 * std::sin(a), 10, 4.5, 5);
        ink_glyph(cr, 2.5);
      }
    });
  }
}

// ---- pictures assembled from the character sprites ------------------------------

class Layers {
 public:
  explicit Layers(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // Paints sprite `name` at its layer box in the 600 x 1200 character frame.
  void paint(cairo_t* cr, const std::string& name) const {
    Layer layer;
    // Rejects an unknown name before any file is read; layer holds a usable value only after this
    // succeeds.
    if (!layer_of_sprite(name, layer)) throw std::runtime_error("flow art: " + name + " is not a character sprite");
    const std::filesystem::path file = dir_ / (name + ".png");
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not by a null
    // pointer. That surface is released before the throw.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      throw std::runtime_error("flow art: cannot read " + file.string());
    }
    const Box& b = box_of(layer);
    cairo_set_source_surface(cr, s, b.x, b.y);
    cairo_paint(cr);
    // Gives up only this reference; the context keeps its own for as long as the surface is its
    // source.
    cairo_surface_destroy(s);
  }

 private:
  std::filesystem::path dir_;
};

// The looks below are filled in by position, so the order of the fields matters. {1, 3, 2, 2, 1,
// 0, 3, 0} means skin 1, hair 3, dress 2, earring 2, necklace 1, default eyes, lips 3 and no
// crown.
struct Look {
  int skin, hair, dress, earring, necklace, eyes, lips, crown;
};

// Back to front, as the levels draw them; 0 leaves a layer out.
void dress_up(cairo_t* cr, const Layers& layers, const Look& look) {
  layers.paint(cr, "char/body" + std::to_string(look.skin));
  // For eyes and lips, 0 selects the default sprite, so a face is never left without them. Skin,
  // hair and dress are used unconditionally and need a real number; 0 skips only the necklace,
  // earring and crown.
  layers.paint(cr, look.eyes ? "eyeshade/" + std::to_string(look.eyes) : "char/eyes_default");
  layers.paint(cr, look.lips ? "lips/" + std::to_string(look.lips) : "char/lips_default");
  layers.paint(cr, "dress/" + std::to_string(look.dress));
  if (look.necklace) layers.paint(cr, "necklace/" + std::to_string(look.necklace));
  layers.paint(cr, "hands/ch" + std::to_string(look.skin));
  layers.paint(cr, "handleft/ch" + std::to_string(look.skin));
  if (look.earring) layers.paint(cr, "earring/" + std::to_string(look.earring));
  layers.paint(cr, "hair/" + std::to_string(look.hair));
  if (look.crown) layers.paint(cr, "crown/" + std::to_string(look.crown));
}

void portraits(SpriteSink& sink) {
  // The pictures are read back from the sink's own directory, so each sprite named in a look must
  // already have been written there; a missing one throws and ends the run of this function.
  const Layers layers(sink.sprite_dir());
  const Look looks[6] = {{1, 3, 2, 2, 1, 0, 3, 0}, {3, 7, 5, 4, 0, 2, 5, 0}, {5, 10, 8, 1, 3, 5, 1, 2},
                         {2, 12, 11, 6, 0, 8, 7, 0}, {4, 5, 14, 3, 5, 0, 9, 5}, {6, 15, 17, 8, 2, 11, 4, 0}};
  const Rgb backs[6] = {hex(0xFFC2DF), hex(0xC9B6FF), hex(0xA8E6CF), hex(0xFFE3A3), hex(0xA9D8FF), hex(0xFFB3B3)};
  for (int i = 0; i < 6; ++i) {
    draw_sprite(sink, "profile/" + std::to_string(i + 1), 200, 200, [&](cairo_t* cr) {
      cairo_arc(cr, 100, 100, 94, 0, 2 * kPi);
      vertical_gradient(cr, 6, 194, lighter(backs[i], 0.4), backs[i]);
      cairo_save(cr);
      cairo_clip(cr);
      // the head and shoulders: frame x 130..470, y 10..350 into the circle
      cairo_scale(cr, 200.0 / 340.0, 200.0 / 340.0);
      // Follows the scale, so the offset is in frame units. The frame point (300, 190) lands in
      // the centre of the circle: (300 - 130) * 200 / 340 = 100, and likewise for y.
      cairo_translate(cr, -130, -20);
      dress_up(cr, layers, looks[i]);
      cairo_restore(cr);
      // Clipping used up the first circle, so it is built again for the ring. With the clip gone
      // the ring shows at its full width, reaching radius 98 on a canvas that allows 100.
      cairo_arc(cr, 100, 100, 94, 0, 2 * kPi);
      cairo_set_line_width(cr, 8);
      set_color(cr, {1, 1, 1});
      cairo_stroke(cr);
    });
  }
  draw_sprite(sink, "flow/girl", 300, 600, [&](cairo_t* cr) {
    cairo_scale(cr, 0.5, 0.5);
    dress_up(cr, layers, Look{1, 9, 6, 5, 4, 3, 2, 4});
    // Shoes are not part of a Look; they are added here, over everything else, because this
    // picture shows the full figure.
    layers.paint(cr, "shoes/3");
  });
}

// Event pictures: the middle band of each background, at the event card's size, so the
// card shows the place without stretching it.
void event_thumbnails(SpriteSink& sink) {
  for (int n = 0; n <= 12; ++n) {
    const std::filesystem::path file = sink.sprite_dir() / ("bag/" + std::to_string(n) + ".png");
    cairo_surface_t* bg = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(bg) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(bg);
      throw std::runtime_error("flow art: cannot read " + file.string());
    }
    draw_sprite(sink, "flow/thumb/" + std::to_string(n), 420, 276, [&](cairo_t* cr) {
      const double scale = 420.0 / 540.0;
      rounded_rect(cr, 0, 0, 420, 276, 30);
      // Clipped before scaling, so the rounded corners are measured in pixels of the thumbnail.
      cairo_clip(cr);
      cairo_scale(cr, scale, scale);
      // At a scale of 0.778 the card shows 276 / 0.778, about 355 units of the background's
      // height. Half of that above y = 480 gives an offset of about -302.6, so the band runs from
      // 302.6 to 657.4.
      cairo_set_source_surface(cr, bg, 0, -(480 - 276 / scale / 2));
      cairo_paint(cr);
    });
    // Released only after draw_sprite has returned, since the callback paints from it.
    cairo_surface_destroy(bg);
  }
}

}  // namespace

// Must run after the character sprites and the backgrounds have been written, because portraits
// and event_thumbnails load them from disk. The other steps draw from scratch and do not depend on
// each other.
void make_flow_art(SpriteSink& sink) {
  logo_letter(sink, 1, "D", hex(0xFFB3DA), kPink);
  logo_letter(sink, 2, "U", hex(0xE2C6FF), kViolet);
  logo_letter(sink, 3, "S", hex(0xFFE9A8), hex(0xF2A93B));
  splash_background(sink);
  loading_bar(sink);
  mode_card(sink, "flow/card_free", kPink, hanger_and_dress);
  mode_card(sink, "flow/card_challenge", kViolet, versus_badge);
  event_frame(sink);
  glyphs(sink);
  rank_badges(sink);
  portraits(sink);
  event_thumbnails(sink);
}

}  // namespace art
