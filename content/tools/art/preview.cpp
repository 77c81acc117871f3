/*
 * Assembles sprite PNGs that are already on disk into RGB24 contact sheets with Cairo. Sprite
 * names, from a fixed outfit list or from manifest.txt, become file paths under the sprite
 * directory, and the layer lookup decides where and in what order the pieces of a figure are
 * painted. write_preview and write_sheet work out the canvas size from the number of names, lay
 * down a checkerboard, paint the cells and save. write_crop takes a single PNG and uses no names.
 * A missing figure piece is reported and left out, while a failed save throws.
 */
#include "preview.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "layout.h"

namespace art {

namespace {

using Names = std::vector<std::string>;

std::filesystem::path png_path(const std::filesystem::path& dir, const std::string& name) {
  return dir / (name + ".png");
}

void paint_png(cairo_t* cr, const std::filesystem::path& file, double x, double y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  // An unreadable PNG still yields a surface, but one in an error state. Setting it as the source
  // would put the context in error too and stop later drawing, so the piece is skipped and the
  // sheet goes on.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    std::fprintf(stderr, "preview: missing %s\n", file.c_str());
    return;
  }
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  // The context keeps its own reference to the source, so the local one can be dropped here.
  cairo_surface_destroy(s);
}

// Paints a character frame from sprite names, sorted into the layer draw order.
void paint_character(cairo_t* cr, const std::filesystem::path& dir, Names names, double x, double y, double scale) {
  // A name without a layer sorts with the zero Layer and is skipped in the loop below. The sort is
  // stable, so two sprites of one layer keep the caller's order, the later one on top.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    Layer la{}, lb{};
    layer_of_sprite(a, la);
    layer_of_sprite(b, lb);
    return static_cast<int>(la) < static_cast<int>(lb);
  });
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  for (const auto& n : names) {
    Layer layer{};
    if (!layer_of_sprite(n, layer)) continue;
    // The box corner is in unscaled figure units; the translate and scale above move offset and
    // image together.
    const Box& b = box_of(layer);
    paint_png(cr, png_path(dir, n), b.x, b.y);
  }
  cairo_restore(cr);
}

// Pass false for default_face when extra brings its own eyeshade and lips, as two of the outfits
// in write_preview do.
Names with_base(int skin, Names extra, bool default_face = true) {
  Names n = {"char/body" + std::to_string(skin), "hands/ch" + std::to_string(skin),
             "handleft/ch" + std::to_string(skin)};
  if (default_face) {
    n.push_back("char/eyes_default");
    n.push_back("char/lips_default");
  }
  n.insert(n.end(), extra.begin(), extra.end());
  return n;
}

Names read_manifest(const std::filesystem::path& dir) {
  // A manifest that cannot be opened reads as an empty list: write_preview then draws outfits
  // without icons, while write_sheet throws because nothing was picked.
  std::ifstream in(dir / "manifest.txt");
  Names names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

void save(cairo_surface_t* s, const std::filesystem::path& out) {
  if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + out.string());
}

void checker_background(cairo_t* cr, int w, int h) {
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.96);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.88, 0.88, 0.92);
  // Odd rows start one tile to the right: row y = 0 has tiles at x = 0, 64, 128 and row y = 32 at
  // x = 32, 96, 160.
  for (int y = 0; y < h; y += 32)
    for (int x = (y / 32) % 2 * 32; x < w; x += 64) cairo_rectangle(cr, x, y, 32, 32);
  cairo_fill(cr);
}

}  // namespace

void write_preview(const std::filesystem::path& dir, const std::filesystem::path& out) {
  const std::vector<Names> outfits = {
      with_base(1, {"char/hair_default", "char/default_dress"}),
      with_base(3, {"back/dress1", "dress/1", "shoes/1", "necklace/1", "crown/1", "bag/item1", "hair/1",
                    "earring/1", "bracelet/1", "eyeshade/2", "lips/1", "blush/1"}, false),
      with_base(5, {"top/3", "skirt/2", "shoes/5", "hair/5", "bouquet/2", "glasses/3", "eyeshade/3", "lips/4",
                    "blush/2"}, false),
      with_base(6, {"back/crown17", "back/dress17", "dress/17", "crown/17", "glove/2", "shoes/9", "hair/8",
                    "necklace/6", "bouquet/5"}),
      with_base(2, {"top/19", "char/jeans_short", "shoes/12", "hair/10", "bag/item6", "glasses/8"}),
      with_base(4, {"back/frok13", "skirt/13", "back/top4", "top/4", "hair/12", "shoes/3", "crown/5", "bracelet/4",
                    "earring/6"}),
  };
  const double scale = 0.5;
  const int cell_w = 300, cell_h = 600;
  const Names icons = [&] {
    Names all = read_manifest(dir), picked;
    for (const auto& n : all)
      if (n.starts_with("icon/") && (n.ends_with("/1") || n.ends_with("/2") || n.ends_with("/7"))) picked.push_back(n);
    return picked;
  }();
  const int cols = 18, icon = 100;
  // Rounds up, so 37 icons take (37 + 17) / 18 = 3 rows, and an empty list takes none.
  const int rows = static_cast<int>((icons.size() + cols - 1) / cols);
  const int w = std::max(cell_w * static_cast<int>(outfits.size()), cols * icon);
  const int h = cell_h + rows * icon;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  checker_background(cr, w, h);
  for (std::size_t i = 0; i < outfits.size(); ++i)
    paint_character(cr, dir, outfits[i], static_cast<double>(i) * cell_w, 0, scale);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, static_cast<double>(i % cols) * icon, cell_h + static_cast<double>(i / cols) * icon);
    // A 128-pixel icon shrinks to fill its 100-pixel cell exactly.
    cairo_scale(cr, icon / 128.0, icon / 128.0);
    paint_png(cr, png_path(dir, icons[i]), 0, 0);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  save(s, out);
  cairo_surface_destroy(s);
}

void write_sheet(const std::filesystem::path& dir, const std::string& prefix, const std::filesystem::path& out) {
  Names picked;
  // "a,b,c" picks exact names, anything else is a prefix.
  const bool exact = prefix.find(',') != std::string::npos;
  // The commas at both ends let whole names match: ",hair/1," is not found in ",hair/10,hair/12,".
  const std::string list = "," + prefix + ",";
  for (const auto& n : read_manifest(dir))
    if (exact ? list.find("," + n + ",") != std::string::npos : n.starts_with(prefix)) picked.push_back(n);
  if (picked.empty()) throw std::runtime_error("no sprite starts with " + prefix);
  Layer layer{};
  // The first pick decides the layout of the whole sheet, figures or plain grid.
  const bool worn = layer_of_sprite(picked.front(), layer);
  const int cols = std::min(worn ? 8 : 10, static_cast<int>(picked.size()));
  // Figure cells are twice as high as wide. Eight columns give 1920 / 8 = 240 by 480, and three
  // columns would give 640 but are capped at 600.
  const int cell_w = worn ? std::min(600, 1920 / cols) : 160, cell_h = worn ? cell_w * 2 : 160;
  const int rows = static_cast<int>((picked.size() + cols - 1) / cols);
  const int w = cols * cell_w, h = rows * cell_h;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  checker_background(cr, w, h);
  for (std::size_t i = 0; i < picked.size(); ++i) {
    const double x = static_cast<double>(i % cols) * cell_w, y = static_cast<double>(i / cols) * cell_h;
    if (worn) {
      // A body sprite replaces the base body, so with_base, which would add a second one, is
      // bypassed. Other sprites cycle through bodies 1 to 6.
      const bool is_body = picked[i].starts_with("char/body");
      Names names = is_body ? Names{picked[i], "char/eyes_default", "char/lips_default"}
                            : with_base(static_cast<int>(i % 6) + 1, {picked[i]});
      if (!picked[i].starts_with("hair/") && !picked[i].starts_with("char/hair")) names.push_back("char/hair_default");
      // Back pieces are shown with their front partner of the same number. The substr offset is
      // the length of the tested prefix, so "back/dress17" adds "dress/17"; change the two
      // together.
      if (picked[i].starts_with("back/dress")) names.push_back("dress/" + picked[i].substr(10));
      if (picked[i].starts_with("back/frok")) names.push_back("skirt/" + picked[i].substr(9));
      if (picked[i].starts_with("back/top")) names.push_back("top/" + picked[i].substr(8));
      if (picked[i].starts_with("back/crown")) names.push_back("crown/" + picked[i].substr(10));
      paint_character(cr, dir, names, x, y, cell_w / 600.0);
    } else {
      cairo_surface_t* img = cairo_image_surface_create_from_png(png_path(dir, picked[i]).c_str());
      const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // Leaves at least 4 pixels on each side and never enlarges: a 304 by 152 image gets k = 152
      // / 304 = 0.5, a 40 by 40 one keeps k = 1.
      const double k = std::min({(cell_w - 8) / iw, (cell_h - 8) / ih, 1.0});
      cairo_save(cr);
      cairo_translate(cr, x + (cell_w - iw * k) / 2, y + (cell_h - ih * k) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(img);
    }
  }
  cairo_destroy(cr);
  save(s, out);
  cairo_surface_destroy(s);
}

}  // namespace art

namespace art {

void write_crop(const std::filesystem::path& in, int x, int y, int w, int h, double scale,
                const std::filesystem::path& out) {
  cairo_surface_t* src = cairo_image_surface_create_from_png(in.c_str());
  if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + in.string());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w * scale), static_cast<int>(h * scale));
  cairo_t* cr = cairo_create(s);
  checker_background(cr, static_cast<int>(w * scale), static_cast<int>(h * scale));
  cairo_scale(cr, scale, scale);
  // The shift is in source pixels because the scale is already set. With x = 100, y = 50, w = 80,
  // h = 40 and scale 4, source pixel 100,50 lands in the top left corner of a 320 by 160 image.
  cairo_set_source_surface(cr, src, -x, -y);
  cairo_paint(cr);
  cairo_destroy(cr);
  save(s, out);
  cairo_surface_destroy(s);
  cairo_surface_destroy(src);
}

}  // namespace art
