#pragma once
// Writes PNG sprites under <outdir>/sprites and remembers every name for the manifest.
#include <cairo.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace art {

// An ARGB image surface with its drawing context, freed together.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

class SpriteSink {
 public:
  explicit SpriteSink(std::filesystem::path outdir);
  // Writes sprites/<name>.png; names may contain '/', and each may be written once.
  void save(std::string_view name, cairo_surface_t* surface);
  void write_manifest() const;
  const std::vector<std::string>& names() const { return names_; }
  std::uintmax_t bytes_written() const { return bytes_; }
  const std::filesystem::path& sprite_dir() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<std::string> names_;
  std::set<std::string> seen_;
  std::set<std::filesystem::path> made_dirs_;
  std::uintmax_t bytes_ = 0;
};

}  // namespace art
