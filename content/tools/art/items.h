#pragma once
// Renders a category of items into its layer box and the matching 128 x 128 icons.
#include <functional>
#include <optional>
#include <string_view>

#include "layout.h"
#include "sink.h"

namespace art {

struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

using DrawFn = std::function<void(cairo_t*)>;
using DrawItem = std::function<void(cairo_t*, int n)>;  // draws item n in frame coordinates

struct IconSpec {
  std::optional<Rect> focus;  // frame region to show (default: the whole item)
  std::optional<Rect> fit;    // frame region scaled into the icon (default: the ink bounds)
  DrawFn underlay;            // drawn below the item, e.g. a head under hair
  double margin = 8;
};

constexpr int kIconSize = 128;

// Draws into a box-sized canvas translated so draw() can use frame coordinates.
// Returns the ink bounds in frame coordinates, searched only inside limit when given.
Rect make_sprite(SpriteSink& sink, std::string_view name, const Box& box, const DrawFn& draw,
                 const std::optional<Rect>& limit = std::nullopt);
// Renders draw() again so that region fills a 128 x 128 icon.
void make_icon(SpriteSink& sink, std::string_view name, Rect region, const DrawFn& draw,
               const IconSpec& spec = {});
// sprite_prefix + n and icon/<icon_category>/<n> for n = 1..count.
void make_item_set(SpriteSink& sink, Layer layer, std::string_view sprite_prefix,
                   std::string_view icon_category, int count, const DrawItem& draw,
                   const IconSpec& spec = {});

Rect ink_bounds(cairo_surface_t* surface, Rect limit);

}  // namespace art
