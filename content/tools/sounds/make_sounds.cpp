// Generates every game sound as a WAV file plus a manifest:
//   make_sounds <output-dir>
// writes <output-dir>/sounds/<name>.wav and <output-dir>/sounds/manifest.txt.
// Each manifest line is "<name> <file> <seconds> <once|loop>", with the file
// relative to the sounds folder.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/sound_catalog.h"
#include "synth/wav_file.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <output-dir>\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const fs::path root = fs::path(argv[1]) / "sounds";

  std::string manifest;
  std::uintmax_t total_bytes = 0;
  const auto catalog = sounds::sound_catalog();
  for (const sounds::SoundEntry& entry : catalog) {
    const sounds::Samples samples = sounds::render_finished(entry);
    const std::string file = entry.name + ".wav";
    const fs::path path = root / file;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (ec || !sounds::write_wav(path, samples, error)) {
      std::fprintf(stderr, "make_sounds: %s\n", ec ? ec.message().c_str() : error.c_str());
      return 1;
    }
    total_bytes += fs::file_size(path);
    char line[256];
    std::snprintf(line, sizeof line, "%s %s %.3f %s\n", entry.name.c_str(), file.c_str(),
                  sounds::seconds_of(samples), entry.kind == sounds::SoundKind::Loop ? "loop" : "once");
    manifest += line;
  }

  // The manifest goes last, so its presence means every listed file exists.
  std::ofstream out(root / "manifest.txt", std::ios::trunc);
  out << manifest;
  if (!out) {
    std::fprintf(stderr, "make_sounds: cannot write %s\n", (root / "manifest.txt").string().c_str());
    return 1;
  }
  const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("make_sounds: %zu sounds, %.2f MB in %.2f s -> %s\n", catalog.size(),
              static_cast<double>(total_bytes) / 1e6, elapsed, root.string().c_str());
  return 0;
}
