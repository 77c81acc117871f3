// The wardrobe tools' sprites: round buttons in the level's style for undo, redo,
// surprise me, saved looks and the checklist; the look slot frame; the keyboard
// focus ring; and the shape cues (a tick on a chosen tile, a bar under a chosen tab)
// that tell the choice apart without relying on colour.
#include <cmath>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {
namespace {

const Rgb kWhite{1, 1, 1};

void sprite(SpriteSink& sink, const std::string& name, int w, int h, const DrawFn& draw) {
  make_sprite(sink, name, Box{0, 0, w, h}, draw);
}

// A curved arrow turning left (undo) or, mirrored, right (redo).
void turn_arrow(cairo_t* cr, bool mirrored) {
  cairo_save(cr);
  if (mirrored) {
    cairo_translate(cr, 120, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_arc(cr, 62, 66, 24, -kPi * 0.95, kPi * 0.55);
  stroke_line(cr, kWhite, 10);
  cairo_move_to(cr, 24, 60);
  cairo_line_to(cr, 38, 40);
  cairo_line_to(cr, 50, 62);
  cairo_close_path(cr);
  set_color(cr, kWhite);
  cairo_fill(cr);
  cairo_restore(cr);
}

void dice(cairo_t* cr) {
  rounded_rect(cr, 32, 32, 56, 56, 12);
  set_color(cr, kWhite);
  cairo_fill(cr);
  for (const Pt p : {Pt{46, 46}, Pt{74, 46}, Pt{60, 60}, Pt{46, 74}, Pt{74, 74}}) {
    cairo_arc(cr, p.x, p.y, 5.5, 0, 2 * kPi);
    set_color(cr, hex(0xFF5FA2));
    cairo_fill(cr);
  }
  sparkle(cr, 92, 30, 9, kWhite);
}

void hanger(cairo_t* cr) {
  cairo_arc(cr, 60, 38, 8, kPi, 2.2 * kPi);
  stroke_line(cr, kWhite, 6);
  cairo_move_to(cr, 64, 46);
  cairo_line_to(cr, 24, 78);
  cairo_line_to(cr, 96, 78);
  cairo_close_path(cr);
  stroke_line(cr, kWhite, 7);
  heart_path(cr, 60, 92, 16);
  set_color(cr, kWhite);
  cairo_fill(cr);
}

void clipboard(cairo_t* cr) {
  rounded_rect(cr, 34, 30, 52, 66, 8);
  set_color(cr, kWhite);
  cairo_fill(cr);
  rounded_rect(cr, 48, 24, 24, 12, 4);
  set_color(cr, hex(0x5B3A7A));
  cairo_fill(cr);
  for (int row = 0; row < 3; ++row) {
    const double y = 48 + row * 16;
    cairo_move_to(cr, 40, y);
    cairo_line_to(cr, 45, y + 5);
    cairo_line_to(cr, 52, y - 4);
    stroke_line(cr, hex(0x3FB8AF), 4);
    cairo_move_to(cr, 58, y);
    cairo_line_to(cr, 80, y);
    stroke_line(cr, hex(0x9E9AAE), 4);
  }
}

// A person in a circle: the accessibility settings.
void person(cairo_t* cr) {
  cairo_arc(cr, 60, 36, 9, 0, 2 * kPi);
  set_color(cr, kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, 30, 52);
  cairo_line_to(cr, 90, 52);
  stroke_line(cr, kWhite, 8);
  cairo_move_to(cr, 60, 50);
  cairo_line_to(cr, 60, 72);
  cairo_line_to(cr, 46, 96);
  cairo_move_to(cr, 60, 72);
  cairo_line_to(cr, 74, 96);
  stroke_line(cr, kWhite, 8);
}

}  // namespace

void make_wardrobe_tools_art(SpriteSink& sink) {
  struct Button {
    const char* name;
    std::uint32_t colour;
    void (*glyph)(cairo_t*);
  };
  const Button buttons[] = {
      {"ui/undo", 0x8E6CFF, [](cairo_t* cr) { turn_arrow(cr, false); }},
      {"ui/redo", 0x8E6CFF, [](cairo_t* cr) { turn_arrow(cr, true); }},
      {"ui/surprise", 0xFFB020, dice},
      {"ui/looks", 0xFF5FA2, hanger},
      {"ui/checklist", 0x3FB8AF, clipboard},
      {"ui/accessibility", 0x4AA8FF, person},
  };
  for (const Button& b : buttons) {
    const Rgb c = hex(b.colour);
    auto glyph = b.glyph;
    sprite(sink, b.name, 120, 120, [c, glyph](cairo_t* cr) {
      paint_round_button(cr, 120, c);
      glyph(cr);
    });
  }
  // A saved look's slot: a light card the thumbnail sits on.
  sprite(sink, "ui/look_slot", 220, 300, [](cairo_t* cr) { paint_light_panel(cr, 8, 6, 204, 286, 28, hex(0xF7A8D8), 5); });
  // Keyboard focus: a thick dark ring with a white edge, seen on light and dark.
  sprite(sink, "ui/focus_ring", 160, 160, [](cairo_t* cr) {
    rounded_rect(cr, 6, 6, 148, 148, 30);
    set_color(cr, hex(0x1E1033));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    rounded_rect(cr, 12, 12, 136, 136, 25);
    set_color(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
  // A chosen tile's tick, in a dark disc with a white edge.
  sprite(sink, "ui/chosen_tick", 56, 56, [](cairo_t* cr) {
    cairo_arc(cr, 28, 28, 24, 0, 2 * kPi);
    set_color(cr, hex(0x2E1A47));
    cairo_fill_preserve(cr);
    set_color(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 16, 29);
    cairo_line_to(cr, 25, 38);
    cairo_line_to(cr, 41, 19);
    stroke_line(cr, kWhite, 6);
  });
  // The bar under the chosen category tab.
  sprite(sink, "ui/tab_marker", 120, 24, [](cairo_t* cr) {
    rounded_rect(cr, 4, 4, 112, 16, 8);
    set_color(cr, hex(0x2E1A47));
    cairo_fill_preserve(cr);
    set_color(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
}

}  // namespace art
