// The raster module of the browser build (engine/platform/raster_module.h), linked
// in: PNG files read through stb_image and encoded through stb_image_write, and pictures of a frame
// drawn by the CPU rasteriser, with text in DejaVu Sans from the fonts folder.
#include <cstdio>
#include <memory>

#include "engine/platform/raster_module.h"
#include "engine/platform/web/cpu_rasterizer.h"
#include "engine/platform/web/web_fonts.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "stb/stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb/stb_image_write.h"
#pragma clang diagnostic pop

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// The sink for stb_image_write: `context` is the string encodePng passes, and appending lets the
// PNG arrive in any number of pieces.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

class WebRasterModule final : public RasterModule {
 public:
  std::optional<Image> readPng(const std::filesystem::path& path, std::string* error) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (error) *error = "cannot open " + path.string();
      return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` only receives the file's own
    // count.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
      if (error) *error = path.string() + ": not a readable PNG (" + stbi_failure_reason() + ")";
      return std::nullopt;
    }
    Image image(w, h);
    // The length comes from the image's own buffer, which has to match the w * h * 4 bytes
    // stb_image returned. That block belongs to stb_image and is released right after the copy.
    std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
    stbi_image_free(pixels);
    return image;
  }

  // Rows are taken as tightly packed, `channels` bytes to a pixel: a 100 pixel wide RGB image has
  // a stride of 300 bytes. The caller must pass the count that matches the pixel buffer.
  std::optional<std::string> encodePng(const Image& image, int channels, std::string* error) override {
    std::string png;
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png_to_func(appendBytes, &png, image.width, image.height, channels, image.pixels.data(),
                                image.width * channels)) {
      if (error) *error = "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " PNG";
      return std::nullopt;
    }
    return png;
  }

  Image render(const DrawList& list, TextureSource& textures, int width, int height) override {
    // Made on the first render and then kept, so fonts and cached lines carry over to later
    // pictures.
    if (!text_) text_ = std::make_unique<TrueTypeText>(webFontDir());
    FrameGeometry geometry(*text_);
    geometry.build(list, width, height);
    Image picture = rasterizeFrame(geometry, textures, list.clear, width, height);
    // Trimming destroys line pictures, so it waits until the geometry built from the text has been
    // rasterised.
    text_->trim();
    return picture;
  }

 private:
  std::unique_ptr<TrueTypeText> text_;
};

// The module is defined before `provided` because objects in one source file are initialised in
// order; the comma expression makes registration part of that static initialisation.
WebRasterModule theModule;
const bool provided = (provideRasterModule(theModule), true);

}  // namespace
}  // namespace engine
