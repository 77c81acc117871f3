#pragma once
// CRC-32 (the common IEEE polynomial): finds every single-bit and every short
// burst of damage in a save, which is what a checksum of a small file is for.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::uint32_t crc32(std::string_view data);
// "crc32:" and eight lower-case hex digits.
std::string checksumText(std::string_view data);

}  // namespace engine
