/*
 * Writes mono 16-bit PCM WAV files and reads 16-bit PCM ones back. The writer assembles the whole
 * file in memory before opening the output. The reader loads everything, checks the RIFF header,
 * then walks the chunks until it meets the audio data, skipping kinds it doesn't know. Both report
 * failure through `error` and their return value.
 */
#include "synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace sounds {
namespace {

constexpr int kBitsPerSample = 16;
constexpr int kChannels = 1;

// Emits the lowest byte first, as WAV requires, whatever the byte order of the machine.
void put_u32(std::vector<char>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xffu));
}
void put_u16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xffu));
  out.push_back(static_cast<char>((value >> 8) & 0xffu));
}
void put_tag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check; callers must first make sure that four bytes exist at `at`.
std::uint32_t get_u32(const std::vector<unsigned char>& in, std::size_t at) {
  return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
         static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}
std::uint16_t get_u16(const std::vector<unsigned char>& in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}
bool has_tag(const std::vector<unsigned char>& in, std::size_t at, const char* tag) {
  return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

}  // namespace

bool write_wav(const std::filesystem::path& path, const Samples& samples, std::string& error) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  const std::uint16_t block_align = kChannels * kBitsPerSample / 8;
  std::vector<char> bytes;
  bytes.reserve(44 + data_bytes);
  put_tag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: the 44 header bytes minus 8 give 36.
  put_u32(bytes, 36 + data_bytes);
  put_tag(bytes, "WAVE");
  put_tag(bytes, "fmt ");
  put_u32(bytes, 16);
  put_u16(bytes, 1);  // integer PCM
  put_u16(bytes, kChannels);
  put_u32(bytes, kSampleRate);
  // Bytes per second: 44100 * 2 = 88200.
  put_u32(bytes, kSampleRate * block_align);
  put_u16(bytes, block_align);
  put_u16(bytes, kBitsPerSample);
  put_tag(bytes, "data");
  put_u32(bytes, data_bytes);
  for (float sample : samples) {
    // Clamping comes first because a value beyond the 16-bit range can't be converted. Full scale
    // maps evenly to 32767 and -32767.
    const double scaled = std::round(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
    put_u16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open makes the write fail as well, so it is caught here too.
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::optional<WavData> read_wav(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  // The extra parentheses stop this from being parsed as a function declaration.
  const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The length test runs first, so the tag checks stay inside the buffer.
  if (in.size() < 12 || !has_tag(in, 0, "RIFF") || !has_tag(in, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  // The match must be exact, so extra bytes after the RIFF data are rejected too.
  if (get_u32(in, 4) != in.size() - 8) {
    error = "RIFF size does not match the file size";
    return std::nullopt;
  }

  WavData wav;
  bool have_format = false;
  std::size_t at = 12;
  while (at + 8 <= in.size()) {
    const std::uint32_t size = get_u32(in, at + 4);
    const std::size_t body = at + 8;
    // Checked before any chunk body is read, so later reads need only compare against `size`.
    if (body + size > in.size()) {
      error = "chunk runs past the end of the file";
      return std::nullopt;
    }
    if (has_tag(in, at, "fmt ")) {
      // Sixteen bytes cover every field read below; a longer format chunk is accepted and its rest
      // skipped.
      if (size < 16 || get_u16(in, body) != 1) {
        error = "format is not integer PCM";
        return std::nullopt;
      }
      wav.channels = get_u16(in, body + 2);
      wav.sample_rate = static_cast<int>(get_u32(in, body + 4));
      const std::uint32_t byte_rate = get_u32(in, body + 8);
      const std::uint16_t block_align = get_u16(in, body + 12);
      wav.bits_per_sample = get_u16(in, body + 14);
      // Requiring at least one channel also keeps `frame` below from being zero, which the
      // remainder test divides by.
      if (wav.bits_per_sample != 16 || wav.channels < 1 ||
          block_align != wav.channels * 2 ||
          byte_rate != static_cast<std::uint32_t>(wav.sample_rate) * block_align) {
        error = "inconsistent format chunk";
        return std::nullopt;
      }
      have_format = true;
    } else if (has_tag(in, at, "data")) {
      // The frame size depends on the channel count, so the format must be known by now.
      if (!have_format) {
        error = "data chunk before format chunk";
        return std::nullopt;
      }
      const std::size_t frame = static_cast<std::size_t>(wav.channels) * 2;
      if (size % frame != 0) {
        error = "data size is not a whole number of frames";
        return std::nullopt;
      }
      // Steps by whole frames but reads one value from each, so only the first channel is kept. A
      // stereo frame is 4 bytes, of which the first 2 are used.
      for (std::size_t offset = body; offset < body + size; offset += frame) {
        // Dividing by 32768 maps -32768 to exactly -1. The writer scales by 32767, so a written
        // 1.0 reads back as about 0.99997.
        wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(get_u16(in, offset))) / 32768.0f);
      }
      return wav;
    }
    // A 5-byte chunk therefore advances 6 bytes past its header.
    at = body + size + (size & 1u);  // chunks are padded to even length
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace sounds
