#pragma once
// A small, fast PNG encoder for Cairo image surfaces. Most sprites are large and mostly
// transparent; a greedy LZ77 with one Huffman table per image keeps encoding several
// times faster than the stock writer while the files stay small.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace art {

// Encodes an ARGB32 or RGB24 surface (un-premultiplying alpha). Opaque images are
// stored as RGB. Returns the PNG bytes.
std::vector<std::uint8_t> encode_png(cairo_surface_t* surface);
// Writes encode_png() to a file; returns the byte count, throws on failure.
std::uintmax_t write_png(const std::filesystem::path& file, cairo_surface_t* surface);

}  // namespace art
