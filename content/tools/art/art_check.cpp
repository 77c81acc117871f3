// Checks a generated sprite folder against the sprite contract the scenes rely on:
// every expected name is listed in manifest.txt, listed once, and every listed PNG
// decodes at its expected size. First it round-trips synthetic images through the
// generator's own PNG encoder and the system decoder, pixel by pixel.
//   art_check SPRITE_DIR
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "png_writer.h"

namespace {

// One row of the table describes either a single sprite or a numbered run. With count 0 the prefix
// is the whole name and first is not read. Otherwise the run covers first up to first + count - 1,
// so {"back/frok", 13, 3} stands for back/frok13, back/frok14 and back/frok15, and {"icon/bg/", 0,
// 13} ends at icon/bg/12.
struct Expect {
  const char* prefix;  // the item number is appended unless count == 0
  int first, count;
  int w, h;  // 0 = any size
};

// clang-format off
constexpr Expect kExpected[] = {
    {"char/body", 1, 6, 600, 1200},      {"hands/ch", 1, 6, 90, 112},        {"handleft/ch", 1, 6, 90, 112},
    {"char/eyes_default", 0, 0, 144, 64}, {"eyeshade/", 1, 14, 144, 64},     {"char/eyelids", 1, 6, 144, 64},     {"char/lips_default", 0, 0, 52, 32},
    {"lips/", 1, 14, 52, 32},            {"blush/", 1, 12, 148, 42},         {"char/hair_default", 0, 0, 340, 700},
    {"hair/", 1, 16, 340, 700},          {"char/default_dress", 0, 0, 420, 900}, {"dress/", 1, 20, 420, 900},
    {"top/", 1, 20, 360, 404},           {"skirt/", 1, 16, 420, 716},        {"char/jeans_short", 0, 0, 420, 716},
    {"back/dress1", 0, 0, 560, 1150},    {"back/dress3", 0, 0, 560, 1150},   {"back/dress7", 0, 0, 560, 1150},
    {"back/dress9", 0, 0, 560, 1150},    {"back/dress10", 0, 0, 560, 1150},  {"back/dress11", 0, 0, 560, 1150},
    {"back/dress16", 0, 0, 560, 1150},   {"back/dress17", 0, 0, 560, 1150},  {"back/dress18", 0, 0, 560, 1150},
    {"back/frok", 13, 3, 560, 1150},     {"back/top4", 0, 0, 560, 1150},     {"back/top15", 0, 0, 560, 1150},
    {"back/top18", 0, 0, 560, 1150},     {"back/crown17", 0, 0, 560, 1150},
    {"necklace/", 1, 14, 160, 176},      {"earring/", 1, 14, 212, 96},       {"bracelet/", 1, 14, 352, 64},
    {"glove/", 1, 12, 400, 346},         {"shoes/", 1, 16, 220, 256},        {"glasses/", 1, 14, 192, 80},
    {"bag/item", 1, 14, 228, 250},       {"bouquet/", 1, 12, 176, 300},      {"crown/", 1, 18, 208, 128},
    {"icon/dress/", 1, 20, 128, 128},    {"icon/top/", 1, 20, 128, 128},     {"icon/skirt/", 1, 16, 128, 128},
    {"icon/shoes/", 1, 16, 128, 128},    {"icon/bag/", 1, 14, 128, 128},     {"icon/bouquet/", 1, 12, 128, 128},
    {"icon/hair/", 1, 16, 128, 128},     {"icon/skin/", 1, 6, 128, 128},     {"icon/eyeshade/", 1, 14, 128, 128},
    {"icon/lips/", 1, 14, 128, 128},     {"icon/blush/", 1, 12, 128, 128},   {"icon/necklace/", 1, 14, 128, 128},
    {"icon/earring/", 1, 14, 128, 128},  {"icon/bracelet/", 1, 14, 128, 128}, {"icon/glove/", 1, 12, 128, 128},
    {"icon/glasses/", 1, 14, 128, 128},  {"icon/crown/", 1, 18, 128, 128},   {"icon/bg/", 0, 13, 128, 128},
    {"bag/", 0, 13, 540, 960},           {"bag/On", 0, 0, 128, 128},         {"bag/Off", 0, 0, 128, 128},
    {"ui/tab", 0, 0, 150, 150},          {"ui/tab_icon/", 0, 17, 0, 0},      {"ui/item_frame", 0, 0, 150, 150},
    {"ui/highlight", 0, 0, 150, 150},    {"ui/remove", 0, 0, 0, 0},          {"ui/lock", 0, 0, 150, 150},
    {"ui/coin", 0, 0, 0, 0},             {"ui/coins_panel", 0, 0, 300, 100}, {"ui/panel", 0, 0, 900, 1200},
    {"ui/panel_small", 0, 0, 700, 500},  {"ui/button", 0, 0, 360, 120},      {"ui/button_round", 0, 0, 120, 120},
    {"ui/close", 0, 0, 0, 0},            {"ui/home", 0, 0, 0, 0},            {"ui/ok", 0, 0, 0, 0},
    {"ui/camera", 0, 0, 0, 0},           {"ui/help", 0, 0, 0, 0},            {"ui/switch", 0, 0, 0, 0},
    {"ui/bg_changer", 0, 0, 0, 0},       {"ui/share", 0, 0, 0, 0},           {"ui/next", 0, 0, 0, 0},
    {"ui/scroller_bg", 0, 0, 1040, 220}, {"ui/star", 0, 0, 0, 0},            {"ui/arrow_left", 0, 0, 0, 0},
    {"ui/arrow_right", 0, 0, 0, 0},      {"ui/white", 0, 0, 8, 8},           {"ui/confetti", 0, 0, 32, 32},
    {"ui/sparkle", 0, 0, 0, 0},
    {"flow/logo/", 1, 3, 220, 220},      {"flow/splash_bg", 0, 0, 540, 960}, {"flow/girl", 0, 0, 300, 600},
    {"flow/bar_bg", 0, 0, 820, 64},      {"flow/bar_fill", 0, 0, 800, 44},   {"flow/card_free", 0, 0, 440, 560},
    {"flow/card_challenge", 0, 0, 440, 560}, {"flow/event_frame", 0, 0, 440, 300}, {"flow/title_ribbon", 0, 0, 800, 140},
    {"flow/glyph/play", 0, 0, 100, 100}, {"flow/glyph/gear", 0, 0, 100, 100}, {"flow/glyph/profile", 0, 0, 100, 100},
    {"flow/glyph/rate", 0, 0, 100, 100}, {"flow/glyph/more", 0, 0, 100, 100}, {"flow/glyph/privacy", 0, 0, 100, 100},
    {"flow/glyph/photo", 0, 0, 100, 100}, {"flow/star_empty", 0, 0, 100, 100}, {"flow/rank/", 0, 7, 160, 160},
    {"profile/", 1, 6, 200, 200},       {"flow/thumb/", 0, 13, 420, 276},
    // advert and link hooks
    {"ui/video", 0, 0, 120, 120},        {"ui/video_badge", 0, 0, 64, 64},   {"ui/no_connection", 0, 0, 260, 260},
    {"promo/", 1, 3, 600, 340},
};
// clang-format on

struct Size {
  int w, h;
};

// Expands the table into a map from full sprite name to size, which main uses both to find missing
// names and to look up sizes. A name produced twice keeps the size written last and counts once in
// the total.
std::map<std::string, Size> expected_names() {
  std::map<std::string, Size> out;
  for (const Expect& e : kExpected) {
    if (e.count == 0) {
      out[e.prefix] = {e.w, e.h};
      continue;
    }
    for (int n = e.first; n < e.first + e.count; ++n) out[e.prefix + std::to_string(n)] = {e.w, e.h};
  }
  // Three moods, three numbers from 1 and four frames from 0 give 36 names, from emoji/happy/1/0
  // to emoji/angry/3/3. They have two running numbers, which a table row cannot express.
  for (const char* mood : {"happy", "sad", "angry"})
    for (int k = 1; k <= 3; ++k)
      for (int f = 0; f < 4; ++f)
        out[std::string("emoji/") + mood + "/" + std::to_string(k) + "/" + std::to_string(f)] = {128, 128};
  return out;
}

// Encodes a surface with the generator's encoder, decodes it with cairo (libpng) and
// compares premultiplied pixels, allowing one step of rounding.
bool round_trip(const char* label, cairo_surface_t* src, const std::string& tmp) {
  art::write_png(tmp, src);
  // Cairo reports a failed read through the surface's status, not a null pointer, so the status
  // has to be tested before the sizes mean anything. The error surface can still be passed to
  // cairo_surface_destroy below.
  cairo_surface_t* back = cairo_image_surface_create_from_png(tmp.c_str());
  bool ok = cairo_surface_status(back) == CAIRO_STATUS_SUCCESS &&
            cairo_image_surface_get_width(back) == cairo_image_surface_get_width(src) &&
            cairo_image_surface_get_height(back) == cairo_image_surface_get_height(src);
  if (ok) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(src);
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // In RGB24 the top byte of a pixel is undefined, so it is forced to 255 below before being
    // compared with the decoded pixel's alpha.
    const bool src_alpha = cairo_image_surface_get_format(src) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < h && ok; ++y) {
      // Stride is in bytes and may include padding, so the row offset is added to the byte pointer
      // before the cast to 32-bit pixels.
      const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(src) + y * cairo_image_surface_get_stride(src));
      const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(back) + y * cairo_image_surface_get_stride(back));
      for (int x = 0; x < w && ok; ++x) {
        const std::uint32_t pa = src_alpha ? a[x] : (a[x] | 0xFF000000u), pb = b[x];
        // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha in turn.
        for (int shift = 0; shift < 32 && ok; shift += 8) {
          const int ca = static_cast<int>((pa >> shift) & 255u), cb = static_cast<int>((pb >> shift) & 255u);
          // PNG stores colour without alpha multiplied in, so going there and back can move a
          // channel by one: 200 against 201 passes, 200 against 202 fails.
          if (ca - cb > 1 || cb - ca > 1) ok = false;
        }
      }
    }
  }
  cairo_surface_destroy(back);
  if (!ok) std::fprintf(stderr, "FAIL png round trip: %s\n", label);
  return ok;
}

// Draws each synthetic case, sends it through round_trip and returns how many cases failed. The
// cases share one file at tmp, each overwriting the one before, so they must run one after
// another.
int encoder_self_test(const std::string& tmp) {
  int failures = 0;
  struct Case {
    const char* label;
    int w, h;
    cairo_format_t format;
    int kind;  // 0 blank, 1 noise with alpha, 2 soft shapes, 3 opaque gradient
  };
  const Case cases[] = {{"1x1 blank", 1, 1, CAIRO_FORMAT_ARGB32, 0},     {"noise", 97, 61, CAIRO_FORMAT_ARGB32, 1},
                        {"shapes", 300, 420, CAIRO_FORMAT_ARGB32, 2},   {"opaque", 180, 90, CAIRO_FORMAT_RGB24, 3},
                        {"wide blank", 1040, 3, CAIRO_FORMAT_ARGB32, 0}};
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (const Case& c : cases) {
    // A new image surface starts zeroed, which is why kind 0 needs no drawing branch.
    cairo_surface_t* s = cairo_image_surface_create(c.format, c.w, c.h);
    cairo_t* cr = cairo_create(s);
    if (c.kind == 1) {
      // Writing pixels behind cairo's back needs a flush before and cairo_surface_mark_dirty
      // after, or cairo may work from stale contents.
      cairo_surface_flush(s);
      for (int y = 0; y < c.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < c.w; ++x) {
          seed = seed * 1664525u + 1013904223u;
          // ARGB32 holds premultiplied colour, so each channel is scaled by alpha and cannot
          // exceed it: alpha 128 with a raw channel of 200 stores 200 * 128 / 255 = 100.
          const std::uint32_t alpha = seed >> 24, r = ((seed >> 16) & 255u) * alpha / 255u,
                              g = ((seed >> 8) & 255u) * alpha / 255u, b = (seed & 255u) * alpha / 255u;
          row[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
      }
      cairo_surface_mark_dirty(s);
    } else if (c.kind == 2) {
      for (int i = 0; i < 12; ++i) {
        // The end angle 6.3 is just over a full turn, so each circle closes. The overlapping discs
        // have opacities from 0.3 to 0.9, giving blended colours and antialiased edges.
        cairo_arc(cr, 30 + i * 22, 40 + i * 30, 20 + i * 3, 0, 6.3);
        cairo_set_source_rgba(cr, (i % 3) / 2.0, 0.5, 1 - (i % 4) / 3.0, 0.3 + (i % 5) * 0.15);
        cairo_fill(cr);
      }
    } else if (c.kind == 3) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, c.h);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.4, 0.7);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.8, 0.9);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      // The context holds its own reference to the pattern, so this one can be dropped.
      cairo_pattern_destroy(p);
    }
    cairo_destroy(cr);
    if (!round_trip(c.label, s, tmp)) ++failures;
    cairo_surface_destroy(s);
  }
  return failures;
}

}  // namespace

// Exits with 2 for wrong usage, 1 for a missing manifest or any problem found, and 0 otherwise. A
// missing manifest stops the run before the encoder test.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_check SPRITE_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::ifstream in(dir + "/manifest.txt");
  if (!in) {
    std::fprintf(stderr, "no manifest in %s\n", dir.c_str());
    return 1;
  }
  // Counts how often each line occurs, so duplicates survive being put in a map. Lines are
  // compared exactly; a trailing space would make a different name.
  std::map<std::string, int> listed;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) ++listed[line];

  // The scratch image goes one level above the sprite folder, keeping it out of the folder being
  // checked.
  int failures = encoder_self_test(dir + "/../art_check_roundtrip.png");
  // Records a problem and lets the run go on, so one run reports them all.
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "FAIL %s\n", what.c_str());
    ++failures;
  };
  const auto expected = expected_names();
  for (const auto& [name, size] : expected)
    if (!listed.count(name)) fail("missing from manifest: " + name);
  int checked = 0;
  // Walks the manifest's names, not the expected ones, so extra sprites must decode too; they just
  // have no size to match. A name listed three times is reported once and decoded once.
  for (const auto& [name, times] : listed) {
    if (times > 1) fail("listed " + std::to_string(times) + " times: " + name);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + name + ".png").c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      fail("does not decode: " + name);
    } else {
      const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      const auto it = expected.find(name);
      // An expected width of 0 switches off the whole size comparison, height included.
      if (it != expected.end() && it->second.w && (it->second.w != w || it->second.h != h))
        fail(name + " is " + std::to_string(w) + "x" + std::to_string(h) + ", expected " +
             std::to_string(it->second.w) + "x" + std::to_string(it->second.h));
      if (w <= 0 || h <= 0) fail("empty image: " + name);
      // Counts images that decoded, including those of the wrong size.
      ++checked;
    }
    cairo_surface_destroy(s);
  }
  std::printf("art_check: %zu expected names, %d files decoded, %d problems\n", expected.size(), checked, failures);
  return failures == 0 ? 0 : 1;
}
