#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/text_utf8.h"

namespace engine {

// Draws TextCmds with Cairo's simple text API in DejaVu Sans. Lines split at
// '\n'; the block is centred vertically in the box using the font's ascent and
// descent (not the ink of this string) so labels line up. Text is not clipped
// to its box. Invalid UTF-8 bytes become '?'.
class CairoTextPainter {
public:
    CairoTextPainter();
    ~CairoTextPainter();
    CairoTextPainter(const CairoTextPainter&) = delete;
    CairoTextPainter& operator=(const CairoTextPainter&) = delete;

    // cr's matrix must already map the command's local space (y up) to pixels.
    void draw(cairo_t* cr, const TextCmd& cmd, std::string_view text);
    // The device-space box {x0, y0, x1, y1} that holds the glyphs' ink draw()
    // would put down with cr's matrix; false when it draws nothing.
    bool inkBounds(cairo_t* cr, const TextCmd& cmd, std::string_view text, double box[4]);

private:
    // Calls perLine(x, baseline, extents) for each non-empty line, its text in line_,
    // with cr's matrix and font set for laying it out (the caller saves and restores cr).
    template <class PerLine>
    void layout(cairo_t* cr, const TextCmd& cmd, std::string_view text, PerLine&& perLine);

    cairo_font_face_t* regular_;
    cairo_font_face_t* bold_;
    std::string line_;  // reused NUL-terminated copy of the current line
};

}  // namespace engine
