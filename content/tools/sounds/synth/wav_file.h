#pragma once
// 16-bit PCM mono WAV files: writing, and reading back for checks.

#include <filesystem>
#include <optional>
#include <string>

#include "synth/sample_buffer.h"

namespace sounds {

// Writes `samples` (clamped to [-1, 1]) at kSampleRate. Returns false and
// fills `error` if the file cannot be written.
bool write_wav(const std::filesystem::path& path, const Samples& samples, std::string& error);

struct WavData {
  int sample_rate = 0;
  int channels = 0;
  int bits_per_sample = 0;
  Samples samples;  // first channel, scaled to [-1, 1)
};

// Parses a PCM WAV file, validating every header field it relies on.
// Returns nullopt and fills `error` for anything malformed.
std::optional<WavData> read_wav(const std::filesystem::path& path, std::string& error);

}  // namespace sounds
