/*
 * Works out a WAV file's playing time by walking its chunks: the format chunk gives the bytes per
 * second, and the data chunk's size divided by that gives the seconds. The walk ends at the first
 * data chunk, so the audio itself is not read.
 */
#include "engine/audio/wav_info.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool readBytes(std::ifstream& in, unsigned char* out, std::size_t n) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

}  // namespace

std::optional<double> wavDurationSeconds(const std::filesystem::path& file) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in || !readBytes(in, riff.data(), riff.size())) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
    return std::nullopt;

  std::uint32_t byteRate = 0;
  // Kept in step with the stream position by hand, so the loop can compare it with the file size.
  std::uint64_t offset = riff.size();
  // Chunks in any order; unknown ones (LIST, fact, ...) are skipped. Sizes are
  // padded to an even number of bytes.
  while (offset + 8 <= fileSize) {
    std::array<unsigned char, 8> head{};
    if (!readBytes(in, head.data(), head.size())) return std::nullopt;
    offset += head.size();
    const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
    const std::uint64_t size = le32(head.data() + 4);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      // Only the first 16 bytes matter; with a size of 18, the seek below skips the other 2.
      if (size < fmt.size() || !readBytes(in, fmt.data(), fmt.size())) return std::nullopt;
      byteRate = le32(fmt.data() + 8);
      if (byteRate == 0) byteRate = le32(fmt.data() + 4) * le16(fmt.data() + 12);  // sample rate x block align
      in.seekg(static_cast<std::streamoff>(size - fmt.size()), std::ios::cur);
    } else if (id == "data") {
      // Without a byte rate from an earlier format chunk there is nothing to divide by.
      if (byteRate == 0) return std::nullopt;
      // Streaming writers leave the size open (0xFFFFFFFF): the file's end wins.
      const std::uint64_t available = fileSize - offset;
      // The loop condition ensures offset is at most fileSize, so the subtraction cannot wrap.
      // With 352,800 bytes at 176,400 per second the result is 2.0.
      const std::uint64_t bytes = size < available ? size : available;
      return static_cast<double>(bytes) / byteRate;
    } else {
      in.seekg(static_cast<std::streamoff>(size), std::ios::cur);
    }
    // A chunk of size 5 takes 6 bytes, so the offset and the stream both move one further.
    offset += size + (size & 1);
    if (size & 1) in.seekg(1, std::ios::cur);
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
