#pragma once
// Reads the playing time of a PCM WAV file from its header, without decoding it.
#include <filesystem>
#include <optional>

namespace engine {

// Seconds of audio in the file's data chunk; nullopt if the file cannot be read or
// is not a RIFF/WAVE file with "fmt " and "data" chunks.
std::optional<double> wavDurationSeconds(const std::filesystem::path& file);

}  // namespace engine
