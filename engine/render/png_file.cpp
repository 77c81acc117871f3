#include "engine/render/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

size_t pixelCount(const Image& image) {
    return static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

}  // namespace

std::optional<std::string> encodePngBytes(const Image& image, int channels, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image) * static_cast<size_t>(channels)) {
        setError(error, "image size does not match its pixel buffer");
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // First call sizes the buffer, the second fills it.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        setError(error, png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    const bool ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
    if (!ok) setError(error, png.message);
    png_image_free(&png);
    if (!ok) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        setError(error, "cannot load " + path.string() + ": no such file");
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        setError(error, "cannot load " + path.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        setError(error, "cannot load " + path.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
