/*
 * Paints multi-line text, or measures where its ink would land, on a Cairo context. Both run the
 * same layout with a different callback, so the measured box follows the painted position. The
 * layout leaves each line's cleaned text in one shared string, so a painter serves one call at a
 * time.
 */
#include "engine/render/cairo_text.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

}  // namespace

CairoTextPainter::CairoTextPainter()
    : regular_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
      bold_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)) {}

CairoTextPainter::~CairoTextPainter() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
}

template <class PerLine>
void CairoTextPainter::layout(cairo_t* cr, const TextCmd& cmd, std::string_view text, PerLine&& perLine) {
    cairo_scale(cr, 1, -1);  // glyphs are laid out with y down
    cairo_set_font_face(cr, cmd.bold ? bold_ : regular_);
    cairo_set_font_size(cr, static_cast<double>(cmd.fontSize));

    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
    const double blockHeight = font.ascent + font.descent + (lines - 1) * font.height;
    // With two lines, ascent 10, descent 2 and height 14, the block is 26 high; the baselines fall
    // at -3 and 11, and the block spans -13 to 13.
    double baseline = -blockHeight / 2 + font.ascent;
    const double halfWidth = static_cast<double>(cmd.width) / 2;

    while (true) {
        const size_t end = text.find('\n');
        line_.clear();
        appendSanitizedUtf8(line_, text.substr(0, end));
        // An empty line makes no call but still moves the baseline down below.
        if (!line_.empty()) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, line_.c_str(), &ext);
            double x = -ext.x_advance / 2;
            if (cmd.align == TextAlign::Left) x = -halfWidth;
            else if (cmd.align == TextAlign::Right) x = halfWidth - ext.x_advance;
            perLine(x, baseline, ext);
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        baseline += font.height;
    }
}

void CairoTextPainter::draw(cairo_t* cr, const TextCmd& cmd, std::string_view text) {
    // Written as a negation so that a NaN size is refused too.
    if (text.empty() || !(cmd.fontSize > 0)) return;
    cairo_save(cr);
    cairo_set_source_rgba(cr, cmd.color.r / 255.0, cmd.color.g / 255.0, cmd.color.b / 255.0, cmd.color.a / 255.0);
    layout(cr, cmd, text, [&](double x, double baseline, const cairo_text_extents_t&) {
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line_.c_str());
    });
    // Showing text leaves a current point, and the path is not part of what cairo_restore brings
    // back.
    cairo_new_path(cr);
    cairo_restore(cr);
}

bool CairoTextPainter::inkBounds(cairo_t* cr, const TextCmd& cmd, std::string_view text, double box[4]) {
    // The box starts inside out: the first corner sets all four sides, and if no line is laid out
    // the final test is false.
    box[0] = box[1] = 1e300, box[2] = box[3] = -1e300;
    if (text.empty() || !(cmd.fontSize > 0)) return false;
    cairo_save(cr);
    layout(cr, cmd, text, [&](double x, double baseline, const cairo_text_extents_t& ext) {
        const double left = x + ext.x_bearing, top = baseline + ext.y_bearing;
        const double corners[4][2] = {
            {left, top}, {left + ext.width, top}, {left, top + ext.height}, {left + ext.width, top + ext.height}};
        // Under rotation any corner can be the outermost, so all four are mapped, while the
        // layout's flipped matrix is still set.
        for (const auto& corner : corners) {
            double px = corner[0], py = corner[1];
            cairo_user_to_device(cr, &px, &py);
            box[0] = std::min(box[0], px), box[1] = std::min(box[1], py);
            box[2] = std::max(box[2], px), box[3] = std::max(box[3], py);
        }
    });
    cairo_restore(cr);
    return box[0] <= box[2];
}

}  // namespace engine
