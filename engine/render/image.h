#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// 8-bit pixels, row-major, top row first. RGBA images use straight (not
// premultiplied) alpha and hold width*height*4 bytes; the 3-channel images made
// by toRgb hold width*height*3.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h, int channels = 4)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels)) {}

    // RGBA access; no bounds checks.
    Rgba8 at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba8 c) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

// Any PNG (grey, palette, 16-bit, ...) is converted to 8-bit RGBA.
std::optional<Image> loadPng(const std::filesystem::path& path, std::string* error = nullptr);
bool savePng(const std::filesystem::path& path, const Image& rgba, std::string* error = nullptr);

// Drops the alpha channel: used for screen pictures, which are always opaque.
Image toRgb(const Image& rgba);
bool savePngRgb(const std::filesystem::path& path, const Image& rgb, std::string* error = nullptr);

}  // namespace engine
