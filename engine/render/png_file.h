#pragma once
// PNG files through libpng: part of the raster module (see
// engine/platform/raster_module.h); everything else calls loadPng / savePng.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Any PNG (grey, palette, 16-bit, ...) as 8-bit RGBA.
std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error);
// The same pixels a row at a time, top row first: begin(width, height) once, then
// row(rgba) for each row, so that a caller keeping less than the image (a smaller
// copy) never holds all of it. Non-interlaced files of 8 bits a channel or fewer
// without colour-space chunks (all the game's art) are decoded a row at a time;
// the rest are read whole, as by readPngFile, and then handed over by rows.
bool readPngRows(const std::filesystem::path& path, const std::function<void(int width, int height)>& begin,
                 const std::function<void(const uint8_t* rgba)>& row, std::string* error);
// The bytes of a PNG file of `image`. channels: 4 (RGBA) or 3 (RGB); the pixel
// buffer must match the size. Files are written by engine/render/image.h.
std::optional<std::string> encodePngBytes(const Image& image, int channels, std::string* error);

}  // namespace engine
