#include "engine/render/image.h"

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

bool writePng(const std::filesystem::path& path, const Image& image, int channels, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image) * static_cast<size_t>(channels)) {
        setError(error, "cannot save " + path.string() + ": image size does not match its pixel buffer");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    if (!ok) setError(error, "cannot save " + path.string() + ": " + png.message);
    png_image_free(&png);
    return ok;
}

}  // namespace

std::optional<Image> loadPng(const std::filesystem::path& path, std::string* error) {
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

bool savePng(const std::filesystem::path& path, const Image& rgba, std::string* error) {
    return writePng(path, rgba, 4, error);
}

bool savePngRgb(const std::filesystem::path& path, const Image& rgb, std::string* error) {
    return writePng(path, rgb, 3, error);
}

Image toRgb(const Image& rgba) {
    Image rgb(rgba.width, rgba.height, 3);
    const size_t n = std::min(pixelCount(rgba), rgba.pixels.size() / 4);
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(&rgb.pixels[i * 3], &rgba.pixels[i * 4], 3);
    }
    return rgb;
}

}  // namespace engine
