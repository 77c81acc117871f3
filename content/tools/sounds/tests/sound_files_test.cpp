// Decodes the generated sounds and checks what the game relies on: every
// expected name is listed and present, headers are valid, lengths are sane,
// levels sit where they should and no file clicks at its ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "synth/wav_file.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
  std::string name;
  double min_seconds, max_seconds;
  bool loop;
};

// GoogleTest finds this overload by argument lookup, so failure messages show the sound's name
// instead of the struct's raw bytes.
void PrintTo(const Expected& sound, std::ostream* out) { *out << sound.name; }

// Single source for both tests: the manifest check walks the list and the SoundFile suite makes
// one case per entry. The numbered families give 4 + 5 + 10 = 19 names and the fixed ones 9 more,
// so the manifest must hold 28.
std::vector<Expected> expected_sounds() {
  std::vector<Expected> out;
  // Numbering starts at 1 without padding: "click" with count 4 yields sfx/click1 to sfx/click4.
  const auto numbered = [&](const std::string& stem, int count, double low, double high) {
    for (int i = 1; i <= count; ++i) out.push_back({"sfx/" + stem + std::to_string(i), low, high, false});
  };
  numbered("click", 4, 0.02, 0.15);
  numbered("item", 5, 0.15, 1.0);
  numbered("praise", 10, 0.3, 1.8);
  out.push_back({"sfx/shutter", 0.1, 0.4, false});
  out.push_back({"sfx/confetti", 0.6, 2.0, false});
  out.push_back({"sfx/complete", 1.2, 1.9, false});
  out.push_back({"sfx/celebrate", 2.0, 3.2, false});
  out.push_back({"sfx/coins", 0.3, 1.2, false});
  out.push_back({"sfx/fail", 0.6, 1.6, false});
  out.push_back({"sfx/locked", 0.15, 0.5, false});
  out.push_back({"music/selection", 8.0, 21.0, true});
  out.push_back({"music/game", 8.0, 21.0, true});
  return out;
}

struct ManifestLine {
  std::string file;
  double seconds = 0.0;
  std::string mode;
};

fs::path sounds_dir() {
  const char* dir = std::getenv("SOUNDS_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path("sounds");
}

// Each line is split on whitespace into name, file, seconds and mode. A line lacking one of these
// or with an unreadable number is skipped, a repeated name keeps its last line, and a file that
// cannot be opened gives an empty map.
std::map<std::string, ManifestLine> read_manifest() {
  std::map<std::string, ManifestLine> out;
  std::ifstream in(sounds_dir() / "manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    ManifestLine entry;
    if (fields >> name >> entry.file >> entry.seconds >> entry.mode) out[name] = entry;
  }
  return out;
}

// Full scale 1.0 is 0 dB and 0.5 about -6.02 dB. The floor of 1e-9 turns silence into -180 dB
// instead of minus infinity.
double dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

TEST(SoundManifest, ListsExactlyTheExpectedSoundsWithinTheSizeBudget) {
  const auto manifest = read_manifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << sounds_dir();
  const auto expected = expected_sounds();
  // Equal sizes plus the lookup of every expected name below also rule out unexpected extra
  // entries.
  EXPECT_EQ(manifest.size(), expected.size());
  std::uintmax_t bytes = 0;
  for (const Expected& sound : expected) {
    const auto it = manifest.find(sound.name);
    // Must be an ASSERT: the lines after it dereference the iterator.
    ASSERT_NE(it, manifest.end()) << sound.name << " missing from the manifest";
    EXPECT_EQ(it->second.file, sound.name + ".wav");
    EXPECT_EQ(it->second.mode, sound.loop ? "loop" : "once") << sound.name;
    // This overload of file_size throws when the file does not exist, so a listed but absent sound
    // fails the test here.
    bytes += fs::file_size(sounds_dir() / it->second.file);
  }
  EXPECT_LT(bytes, 8'000'000u);
}

class SoundFile : public testing::TestWithParam<Expected> {};

TEST_P(SoundFile, DecodesWithSaneLengthLevelAndEdges) {
  const Expected& sound = GetParam();
  const auto manifest = read_manifest();
  const auto listed = manifest.find(sound.name);
  ASSERT_NE(listed, manifest.end()) << sound.name << " missing from the manifest";

  std::string error;
  const auto wav = sounds::read_wav(sounds_dir() / listed->second.file, error);
  ASSERT_TRUE(wav.has_value()) << error;
  EXPECT_EQ(wav->sample_rate, 44100);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bits_per_sample, 16);
  const sounds::Samples& s = wav->samples;
  // More than 8 samples keeps the two 4-sample edges checked below apart, and stops the test
  // before an empty file could cause a division by zero or a bad index.
  ASSERT_GT(s.size(), 8u);

  // Samples equal frames only because one channel is expected: 22050 samples at 44100 Hz are 0.5
  // s.
  const double seconds = static_cast<double>(s.size()) / wav->sample_rate;
  EXPECT_GE(seconds, sound.min_seconds);
  EXPECT_LE(seconds, sound.max_seconds);
  EXPECT_NEAR(listed->second.seconds, seconds, 0.001) << "manifest length disagrees with the file";

  double peak = 0.0;
  for (float x : s) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  if (sound.loop) {
    // Music sits under the effects.
    EXPECT_GE(dbfs(peak), -12.0);
    // As amplitudes, loops must peak between about 0.25 and 0.50, and effects between about 0.50
    // and 0.89.
    EXPECT_LE(dbfs(peak), -6.0);
  } else {
    EXPECT_GE(dbfs(peak), -6.0);
    EXPECT_LE(dbfs(peak), -1.0);
  }

  // The 0.0 start value makes the sum run in double; an integer 0 would truncate after every
  // addition.
  const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  EXPECT_LT(std::fabs(mean), 0.01) << "DC offset";

  // Both ends start and stop at silence: no click when played, and for
  // loops the wrap from last to first sample is seamless.
  constexpr std::size_t kEdge = 4;
  for (std::size_t i = 0; i < kEdge; ++i) {
    EXPECT_LE(std::fabs(s[i]), 0.02) << "sample " << i;
    EXPECT_LE(std::fabs(s[s.size() - 1 - i]), 0.02) << "sample " << s.size() - 1 - i;
  }
}

// GoogleTest accepts only letters, digits and underscores in case names, so sfx/click1 becomes
// sfx_click1.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFile, testing::ValuesIn(expected_sounds()),
                         [](const testing::TestParamInfo<Expected>& param_info) {
                           std::string name = param_info.param.name;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

}  // namespace
