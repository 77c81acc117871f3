#pragma once
// PNG files through libpng: part of the raster module (see
// engine/platform/raster_module.h); everything else calls loadPng / savePng.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Any PNG (grey, palette, 16-bit, ...) as 8-bit RGBA.
std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error);
// The bytes of a PNG file of `image`. channels: 4 (RGBA) or 3 (RGB); the pixel
// buffer must match the size. Files are written by engine/render/image.h.
std::optional<std::string> encodePngBytes(const Image& image, int channels, std::string* error);

}  // namespace engine
