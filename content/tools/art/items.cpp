/*
 * Renders drawing callbacks into sprites and matching icons. For each item make_item_set draws the
 * sprite first, because the ink bounds that make_sprite measures decide how make_icon scales the
 * second drawing. Callbacks work in frame coordinates throughout, and each function sets up its
 * own transform. A focus rectangle both limits the measured area and clips the icon.
 */
#include "items.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace art {

Rect ink_bounds(cairo_surface_t* s, Rect limit) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int lx0 = std::clamp(static_cast<int>(limit.x0), 0, w), lx1 = std::clamp(static_cast<int>(limit.x1), 0, w);
  const int ly0 = std::clamp(static_cast<int>(limit.y0), 0, h), ly1 = std::clamp(static_cast<int>(limit.y1), 0, h);
  // Starts inverted, so a search without ink ends with x1 < x0 and yields an empty Rect.
  int x0 = lx1, y0 = ly1, x1 = lx0 - 1, y1 = ly0 - 1;
  for (int y = ly0; y < ly1; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = lx0; x < lx1; ++x) {
      if ((row[x] >> 24) > 10) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < x0) return {};
  // The far edges are exclusive: a single pixel in column 5 gives 5 to 6, a width of 1.
  return {static_cast<double>(x0), static_cast<double>(y0), x1 + 1.0, y1 + 1.0};
}

Rect make_sprite(SpriteSink& sink, std::string_view name, const Box& box, const DrawFn& draw,
                 const std::optional<Rect>& limit) {
  Canvas canvas(box.w, box.h);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, -box.x, -box.y);
  draw(cr);
  sink.save(name, canvas.surface());
  Rect search{0, 0, static_cast<double>(box.w), static_cast<double>(box.h)};
  // Limit arrives in frame coordinates, the pixels are in canvas coordinates.
  if (limit) search = {limit->x0 - box.x, limit->y0 - box.y, limit->x1 - box.x, limit->y1 - box.y};
  const Rect r = ink_bounds(canvas.surface(), search);
  if (r.empty()) return r;
  return {r.x0 + box.x, r.y0 + box.y, r.x1 + box.x, r.y1 + box.y};
}

void make_icon(SpriteSink& sink, std::string_view name, Rect region, const DrawFn& draw, const IconSpec& spec) {
  Canvas canvas(kIconSize, kIconSize);
  cairo_t* cr = canvas.cr();
  // An item without ink still gets a blank icon saved under its name.
  if (!region.empty()) {
    const double avail = kIconSize - 2 * spec.margin;
    // Fits the tighter side, capped at sixfold: with margin 8, a 224 x 112 region scales by 0.5,
    // while a 10 x 10 one would need 11.2 and gets 6.
    const double scale = std::min({avail / region.w(), avail / region.h(), 6.0});
    cairo_translate(cr, kIconSize / 2.0, kIconSize / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(region.x0 + region.x1) / 2, -(region.y0 + region.y1) / 2);
    if (spec.focus) {
      // Clipping before the underlay trims it as well as the item.
      cairo_rectangle(cr, spec.focus->x0, spec.focus->y0, spec.focus->w(), spec.focus->h());
      cairo_clip(cr);
    }
    if (spec.underlay) {
      cairo_save(cr);
      spec.underlay(cr);
      cairo_restore(cr);
    }
    draw(cr);
  }
  sink.save(name, canvas.surface());
}

void make_item_set(SpriteSink& sink, Layer layer, std::string_view sprite_prefix, std::string_view icon_category,
                   int count, const DrawItem& draw, const IconSpec& spec) {
  const Box& box = box_of(layer);
  for (int n = 1; n <= count; ++n) {
    const DrawFn one = [&](cairo_t* cr) {
      cairo_save(cr);
      draw(cr, n);
      cairo_restore(cr);
    };
    const std::string sprite = std::string(sprite_prefix) + std::to_string(n);
    const Rect ink = make_sprite(sink, sprite, box, one, spec.focus);
    make_icon(sink, "icon/" + std::string(icon_category) + "/" + std::to_string(n), spec.fit.value_or(ink), one, spec);
  }
}

}  // namespace art
