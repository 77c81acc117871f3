// The player's text size: texts grow by the factor only as far as they still fit
// their boxes, measured with the renderer's own text painter, and never shrink.
#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/core/scene.h"
#include "engine/render/cairo_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_scale.h"
#include "support/test_runtime.h"

namespace {

using engine::Vec2;

struct Case {
  const char* text;
  Vec2 box;
  float designed;
  bool bold;
};

// The width of the ink and the height of the lines the painter puts down.
void drawnExtent(const engine::TextCmd& cmd, const char* text, double& width, double& height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  engine::CairoTextPainter painter;
  double box[4];
  width = painter.inkBounds(cr, cmd, text, box) ? box[2] - box[0] : 0;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, cmd.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, static_cast<double>(cmd.fontSize));
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  int lines = 1;
  for (const char* c = text; *c; ++c) lines += *c == '\n';
  height = font.ascent + font.descent + (lines - 1) * font.height;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(TextScale, TextsGrowOnlyAsFarAsTheirBoxesAllowAndNeverShrink) {
  testing_support::TestRuntime rt("text-scale");
  engine::Text* text = nullptr;
  rt.load("S", [&](engine::Scene& s, engine::Runtime&) { text = &s.root().createChild("T").add<engine::Text>(); });
  const Case cases[] = {
      {"Save", {220, 70}, 38, true},                           // room to spare: the full factor
      {"Reduced motion: off", {570, 90}, 42, true},           // the width stops it early
      {"Look checklist", {800, 90}, 60, true},
      {"One\nTwo\nThree", {300, 150}, 40, false},             // the lines' height stops it
      {"Tap a tab to open a category,\nthen tap an item to wear it.", {720, 400}, 42, false},
      {"A line far too long for the little box it is given", {300, 60}, 40, false},  // already spills
  };
  for (float factor : {1.25f, 1.5f}) {
    engine::setTextScale(*rt, factor);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(factor));
      text->setText(c.text);
      text->setFontSize(c.designed);
      text->setBold(c.bold);
      const float drawn = engine::drawnFontSize(*text, c.box);
      EXPECT_GE(drawn, c.designed);
      EXPECT_LE(drawn, c.designed * factor + 0.001f);
      if (drawn == c.designed) continue;
      engine::TextCmd cmd;
      cmd.width = c.box.x;
      cmd.height = c.box.y;
      cmd.fontSize = drawn;
      cmd.bold = c.bold;
      double width = 0, height = 0;
      drawnExtent(cmd, c.text, width, height);
      EXPECT_LE(width, static_cast<double>(c.box.x)) << "drawn at " << drawn;
      EXPECT_LE(height, static_cast<double>(c.box.y)) << "drawn at " << drawn;
    }
  }
  engine::setTextScale(*rt, 1);
  text->setFontSize(40);
  EXPECT_EQ(engine::drawnFontSize(*text, {1000, 1000}), 40) << "the designed size at 100 %";
}

}  // namespace
