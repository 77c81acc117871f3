/*
 * Computes a CRC-32 one byte at a time through a table built at compile time, and formats it as
 * text.
 */
#include "engine/prefs/checksum.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Eight rounds shift out the index's eight bits, mixing in the polynomial whenever a 1 leaves.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr auto kTable = makeTable();

}  // namespace

std::uint32_t crc32(std::string_view data) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char ch : data) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string checksumText(std::string_view data) {
  char text[16];
  // Zero padding keeps the length fixed: 0x1a becomes "0000001a".
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc32(data)));
  return std::string("crc32:") + text;
}

}  // namespace engine
