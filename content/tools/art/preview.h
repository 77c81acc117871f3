#pragma once
// Contact sheets for checking the art by eye: outfits assembled from the written PNGs.
#include <filesystem>
#include <string>

namespace art {

// Outfits built from the layer boxes plus a grid of icons.
void write_preview(const std::filesystem::path& sprite_dir, const std::filesystem::path& out);
// Every sprite whose name starts with prefix: layer sprites dressed on a character,
// anything else laid out in a grid.
void write_sheet(const std::filesystem::path& sprite_dir, const std::string& prefix,
                 const std::filesystem::path& out);

// A scaled-up region of one PNG (e.g. a sheet), for looking at details.
void write_crop(const std::filesystem::path& in, int x, int y, int w, int h, double scale,
                const std::filesystem::path& out);

}  // namespace art
