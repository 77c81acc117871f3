#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/raster_module.h"
#include "engine/prefs/safe_files.h"

// PNG files are read and written by the raster module (png_file.cpp, with libpng),
// loaded on the first call: a run that never touches a picture does not map libpng.
namespace engine {
namespace {

// Encoded by the module, written by the one function that replaces files safely.
bool writeThroughModule(const std::filesystem::path& path, const Image& image, int channels, std::string* error) {
    std::string why;
    RasterModule* raster = rasterModule(&why);
    if (!raster) {
        if (error) *error = "cannot save " + path.string() + ": " + why;
        return false;
    }
    const std::optional<std::string> bytes = raster->encodePng(image, channels, &why);
    if (!bytes) {
        if (error) *error = "cannot save " + path.string() + ": " + why;
        return false;
    }
    ReplaceSteps steps;
    steps.createFolder = false;  // a picture goes only where its folder already is
    if (!replaceFile(path, *bytes, why, steps)) {
        if (error) *error = "cannot save " + path.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

std::optional<Image> loadPng(const std::filesystem::path& path, std::string* error) {
    std::string why;
    RasterModule* raster = rasterModule(&why);
    if (!raster) {
        if (error) *error = "cannot load " + path.string() + ": " + why;
        return std::nullopt;
    }
    return raster->readPng(path, error);
}

bool savePng(const std::filesystem::path& path, const Image& rgba, std::string* error) {
    return writeThroughModule(path, rgba, 4, error);
}

bool savePngRgb(const std::filesystem::path& path, const Image& rgb, std::string* error) {
    return writeThroughModule(path, rgb, 3, error);
}

Image toRgb(const Image& rgba) {
    Image rgb(rgba.width, rgba.height, 3);
    const size_t n = std::min(static_cast<size_t>(rgba.width) * static_cast<size_t>(rgba.height), rgba.pixels.size() / 4);
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(&rgb.pixels[i * 3], &rgba.pixels[i * 4], 3);
    }
    return rgb;
}

}  // namespace engine
