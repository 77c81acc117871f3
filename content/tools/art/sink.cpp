/*
 * Canvas pairs a cairo surface with its drawing context, and SpriteSink turns finished surfaces
 * into PNG files while recording their names in save order. The manifest holds just the names
 * saved before write_manifest runs, so that call belongs after the last save.
 */
#include "sink.h"

#include "png_writer.h"

#include <fstream>
#include <stdexcept>

namespace art {

Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

SpriteSink::SpriteSink(std::filesystem::path outdir) : root_(std::move(outdir) / "sprites") {
  std::filesystem::create_directories(root_);
}

void SpriteSink::save(std::string_view name, cairo_surface_t* surface) {
  std::string key(name);
  // The name is claimed before the PNG is written, so after a failed write the same sink refuses
  // that name as a duplicate.
  if (!seen_.insert(key).second) throw std::runtime_error("sprite written twice: " + key);
  const std::filesystem::path file = root_ / (key + ".png");
  const std::filesystem::path dir = file.parent_path();
  // A name such as a/b needs sprites/a to exist first; the set limits this to one attempt per
  // directory.
  if (made_dirs_.insert(dir).second) std::filesystem::create_directories(dir);
  bytes_ += write_png(file, surface);
  names_.push_back(std::move(key));
}

void SpriteSink::write_manifest() const {
  std::ofstream out(root_ / "manifest.txt");
  for (const auto& n : names_) out << n << '\n';
  if (!out) throw std::runtime_error("cannot write manifest");
}

}  // namespace art
