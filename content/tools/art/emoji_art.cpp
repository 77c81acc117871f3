// Animated mood emojis: three moods, three faces each, four frames per face.
#include <array>
#include <cmath>
#include <string>

#include "generators.h"
#include "items.h"
#include "paint.h"

namespace art {

namespace {

enum class Mood { Happy, Sad, Angry };

const Rgb kFeature = hex(0x4A2A12);

// Draws the round head that the features go on. redness matters only for Angry, where 0 gives
// orange and 1 gives red; Sad cools just the top of the gradient.
void face(cairo_t* cr, double cx, double cy, Mood mood, double redness) {
  Rgb top = hex(0xFFE45C), bottom = hex(0xFFB020);
  if (mood == Mood::Sad) top = mix(hex(0xBFE3FF), top, 0.5);
  if (mood == Mood::Angry) {
    top = mix(hex(0xFFB020), hex(0xFF5A3C), redness);
    bottom = mix(hex(0xFF8A20), hex(0xD7263D), redness);
  }
  cairo_arc(cr, cx, cy, 52, 0, 2 * kPi);
  // The gradient is tied to cy, so the shading moves with the head when a frame bounces it.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 52, 0, cy + 52);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // Preserving the path lets the same circle be outlined afterwards.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  stroke_line(cr, darker(bottom, 0.4), 3);
  ellipse_path(cr, cx - 18, cy - 32, 18, 9);
  set_color(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
}

// open scales the eye's height: 1 gives 9.8 and 0.1 gives 1.7. The constant 0.8 keeps a thin slit
// visible even at 0.
void eyes_open(cairo_t* cr, double cx, double cy, double open) {
  for (int s : {-1, 1}) {
    ellipse_path(cr, cx + s * 18, cy - 10, 6, 9 * open + 0.8);
    set_color(cr, kFeature);
    cairo_fill(cr);
    // The highlight is left out at 0.5 and below, where the eye is too narrow to hold it.
    if (open > 0.5) {
      cairo_arc(cr, cx + s * 18 - 2, cy - 14, 2.2, 0, 2 * kPi);
      set_color(cr, {1, 1, 1});
      cairo_fill(cr);
    }
  }
}

// s sets the size: the tip is at y - s and the round bottom at y + 0.9 s.
void tear(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y - s);
  cairo_curve_to(cr, x + s * 0.8, y, x + s * 0.7, y + s * 0.9, x, y + s * 0.9);
  cairo_curve_to(cr, x - s * 0.7, y + s * 0.9, x - s * 0.8, y, x, y - s);
  cairo_close_path(cr);
  paint_solid(cr, hex(0x5CC9F5), 1.6);
}

void steam(cairo_t* cr, double x, double y, double s, double alpha) {
  // Each entry is x offset, y offset and radius in units of s. The new sub-path keeps cairo from
  // joining the circles with lines, and all three share one fill so their overlaps do not look
  // denser.
  for (const auto& c : {std::array<double, 3>{0, 0, 1}, {0.8, 0.2, 0.7}, {-0.7, 0.25, 0.65}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + c[0] * s, y + c[1] * s, c[2] * s, 0, 2 * kPi);
  }
  set_color(cr, hex(0xF2F2F7), alpha);
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0xB0B0C0), 1.5, alpha);
}

// y grows downwards, so a larger tilt lifts the outer ends and lowers the inner ones. With tilt 2
// they sit at cy - 28 and cy - 18.
void frown_brows(cairo_t* cr, double cx, double cy, double tilt) {
  for (int s : {-1, 1}) {
    cairo_move_to(cr, cx + s * 30, cy - 26 - tilt);
    cairo_line_to(cr, cx + s * 8, cy - 20 + tilt);
    stroke_line(cr, kFeature, 5);
  }
}

// Draws one frame: k picks the face from 1 to 3 and f the frame from 0 to 3. Offsets are applied
// to cx or cy before face is called, so the features follow the head.
void paint_emoji(cairo_t* cr, Mood mood, int k, int f) {
  // A quarter turn per frame makes the sine run 0, 1, 0, -1, which closes the loop after four
  // frames.
  const double phase = f * kPi / 2;
  double cx = 64, cy = 66;
  switch (mood) {
    case Mood::Happy:
      if (k == 1) {
        // The absolute value turns that into two equal hops per loop, 0, 4, 0, 4 pixels up.
        cy -= std::abs(std::sin(phase)) * 4;
        face(cr, cx, cy, mood, 0);
        // A blink: half closed in frame 1, nearly shut in frame 2, open otherwise.
        eyes_open(cr, cx, cy, f == 2 ? 0.1 : (f == 1 ? 0.5 : 1.0));
        cairo_arc(cr, cx, cy + 4, 26, 0.25, kPi - 0.25);
        stroke_line(cr, kFeature, 5);
        for (int s : {-1, 1}) {
          ellipse_path(cr, cx + s * 34, cy + 10, 9, 5);
          set_color(cr, hex(0xFF6F91), 0.5);
          cairo_fill(cr);
        }
      } else if (k == 2) {
        face(cr, cx, cy, mood, 0);
        // The heart eyes go through sizes 1, 1.15, 1 and 0.85.
        const double pulse = 1.0 + 0.15 * std::sin(phase);
        for (int s : {-1, 1}) {
          heart_path(cr, cx + s * 19, cy - 12, 12 * pulse);
          paint_solid(cr, hex(0xE63971), 1.8);
        }
        cairo_move_to(cr, cx - 22, cy + 14);
        cairo_curve_to(cr, cx - 10, cy + 34, cx + 10, cy + 34, cx + 22, cy + 14);
        cairo_close_path(cr);
        paint_solid(cr, hex(0x7A2E1A), 2);
        // The small extra heart shows only in frames 1 and 3, four pixels higher the second time.
        if (f % 2) {
          heart_path(cr, cx + 40, cy - 44 - f * 2, 8);
          paint_solid(cr, hex(0xFF5FA2), 1.5);
        }
      } else {
        cy -= (f % 2) * 6;
        face(cr, cx, cy, mood, 0);
        for (int s : {-1, 1}) {
          cairo_move_to(cr, cx + s * 26, cy - 8);
          cairo_line_to(cr, cx + s * 14, cy - 16);
          cairo_line_to(cr, cx + s * 26, cy - 22);
          stroke_line(cr, kFeature, 5);
        }
        cairo_move_to(cr, cx - 28, cy + 4);
        cairo_line_to(cr, cx + 28, cy + 4);
        cairo_curve_to(cr, cx + 26, cy + 40, cx - 26, cy + 40, cx - 28, cy + 4);
        cairo_close_path(cr);
        paint_solid(cr, hex(0x7A2E1A), 2);
        ellipse_path(cr, cx, cy + 26, 12, 6);
        set_color(cr, hex(0xFF7A8A));
        cairo_fill(cr);
        tear(cr, cx - 40, cy - 4 + f * 3, 6);
        tear(cr, cx + 40, cy - 4 + f * 3, 6);
      }
      break;
    case Mood::Sad:
      face(cr, cx, cy, mood, 0);
      for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 30, cy - 22);
        cairo_line_to(cr, cx + s * 10, cy - 30);
        stroke_line(cr, kFeature, 4);
      }
      if (k == 3) {
        eyes_open(cr, cx, cy, f == 2 ? 0.1 : 0.8);
      } else {
        eyes_open(cr, cx, cy, 0.8);
      }
      // Angles past pi trace the upper part of the circle, which reads as a downturned mouth.
      cairo_arc(cr, cx, cy + 34, 16, kPi + 0.4, 2 * kPi - 0.4);
      stroke_line(cr, kFeature, 5);
      if (k == 1) {
        // The tear falls nine pixels per frame, from cy + 2 to cy + 29.
        tear(cr, cx - 20, cy + 2 + f * 9, 7);
      } else if (k == 2) {
        for (int s : {-1, 1}) {
          cairo_move_to(cr, cx + s * 18, cy - 2);
          cairo_line_to(cr, cx + s * 20, cy + 40);
          stroke_line(cr, hex(0x5CC9F5), 7, 0.9);
          tear(cr, cx + s * 22, cy + 44 + f * 5, 6);
        }
      } else {
        tear(cr, cx + 20, cy + 6 + f * 6, 5);
      }
      break;
    case Mood::Angry: {
      // Shakes the head between x = 61 and x = 67 on alternate frames.
      if (k == 2) cx += (f % 2 ? 3 : -3);
      // Face 3 heats up from 0.6 to 0.9 over the frames, while its brows tilt further and its
      // cheeks swell; the other two stay at 0.9.
      const double red = k == 3 ? 0.6 + 0.1 * f : 0.9;
      face(cr, cx, cy, mood, red);
      frown_brows(cr, cx, cy, k == 3 ? f * 0.8 : 2);
      eyes_open(cr, cx, cy + 2, 0.7);
      if (k == 3) {
        for (int s : {-1, 1}) {
          ellipse_path(cr, cx + s * 30, cy + 16, 10 + f, 8 + f * 0.5);
          set_color(cr, hex(0xFF3B3B), 0.45);
          cairo_fill(cr);
        }
      }
      cairo_move_to(cr, cx - 18, cy + 28);
      cairo_curve_to(cr, cx - 8, cy + 18, cx + 8, cy + 18, cx + 18, cy + 28);
      stroke_line(cr, kFeature, 5);
      if (k == 1 || k == 3) {
        // The puffs climb six pixels per frame while they grow, and fade from full opacity to 0.4.
        const double rise = f * 6.0;
        steam(cr, 20, 30 - rise, 8 + f, 1 - f * 0.2);
        steam(cr, 108, 30 - rise, 8 + f, 1 - f * 0.2);
      } else {
        // anger mark
        for (int i = 0; i < 4; ++i) {
          cairo_save(cr);
          cairo_translate(cr, 98, 28);
          cairo_rotate(cr, i * kPi / 2);
          cairo_move_to(cr, 3, 3);
          cairo_curve_to(cr, 6, 8, 8, 10, 12 + f, 12 + f);
          cairo_restore(cr);
          // The path survives cairo_restore, so each rotated arm is stroked in the normal
          // coordinates.
          stroke_line(cr, hex(0xD7263D), 4);
        }
      }
      break;
    }
  }
}

}  // namespace

// Produces 36 sprites with paths such as emoji/happy/1/0, where faces count from 1 and frames from
// 0.
void make_emojis(SpriteSink& sink) {
  const std::pair<Mood, const char*> moods[] = {{Mood::Happy, "happy"}, {Mood::Sad, "sad"}, {Mood::Angry, "angry"}};
  // Each painter captures its own copies of mood, face and frame instead of referring to the loop
  // variables.
  for (const auto& [moodOfSet, name] : moods)
    for (int k = 1; k <= 3; ++k)
      for (int f = 0; f < 4; ++f)
        make_sprite(sink, std::string("emoji/") + name + "/" + std::to_string(k) + "/" + std::to_string(f),
                    Box{0, 0, 128, 128}, [mood = moodOfSet, k, f](cairo_t* cr) { paint_emoji(cr, mood, k, f); });
}

}  // namespace art
