#pragma once
// The seam to the raster module (libdressup_raster.so: Cairo and libpng): PNG
// files and the software renderer. The engine's own callers go through
// engine/render/image.h and engine/script/frame_picture.h, which forward here, so
// the module is loaded on the first picture read, written or drawn. Programs that
// link the module's code in (tests, benchmarks) have it from their start.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

class RasterModule {
 public:
  virtual ~RasterModule() = default;
  // As loadPng of engine/render/image.h.
  virtual std::optional<Image> readPng(const std::filesystem::path& path, std::string* error) = 0;
  // The PNG bytes of `image` (channels 4 or 3); savePng / savePngRgb write them.
  virtual std::optional<std::string> encodePng(const Image& image, int channels, std::string* error) = 0;
  // One picture of `list` by a fresh SoftwareRenderer: straight-alpha RGBA.
  virtual Image render(const DrawList& list, TextureSource& textures, int width, int height) = 0;
};

// The module, loaded on first use; nullptr with the reason (logged once) when it
// cannot be loaded.
RasterModule* rasterModule(std::string* error = nullptr);

// Called by the module's code when it is loaded or linked in.
void provideRasterModule(RasterModule& module);

}  // namespace engine
