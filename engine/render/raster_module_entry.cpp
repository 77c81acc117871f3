// The raster module's side of engine/platform/raster_module.h: built into
// libdressup_raster.so with the Cairo and libpng code, and linked straight into
// programs that use that code directly (tests, benchmarks).
#include "engine/platform/raster_module.h"
#include "engine/render/png_file.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

class CairoRasterModule final : public RasterModule {
 public:
  std::optional<Image> readPng(const std::filesystem::path& path, std::string* error) override {
    return readPngFile(path, error);
  }
  std::optional<std::string> encodePng(const Image& image, int channels, std::string* error) override {
    return encodePngBytes(image, channels, error);
  }
  Image render(const DrawList& list, TextureSource& textures, int width, int height) override {
    return SoftwareRenderer().render(list, textures, width, height);
  }
};

CairoRasterModule theModule;
// Runs when the module is loaded (or the program starts, when linked in).
const bool provided = (provideRasterModule(theModule), true);

}  // namespace
}  // namespace engine
