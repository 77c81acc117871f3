// The SDL mixer backend on SDL's dummy audio device (it plays in real time, silently).
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/sdl/sdl_mixer_backend.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
void writeWav(const fs::path& file, double seconds) {
  const auto frames = static_cast<std::uint32_t>(44100 * seconds);
  std::string d;
  auto put = [&d](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  d += "RIFF";
  put(36 + frames * 2, 4);
  d += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
  d += "data";
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) put((i / 50) % 2 ? 2000u : 0xF830u, 2);
  std::ofstream(file, std::ios::binary) << d;
}

class SdlMixerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("dressup-mixer-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writeWav(dir_ / "short.wav", 0.05);
    writeWav(dir_ / "long.wav", 5.0);
    std::ofstream(dir_ / "broken.wav") << "not a sound";
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    mixer = SdlMixerBackend::open(error);
    if (!mixer) GTEST_SKIP() << "no dummy audio device: " << error;
  }

  Sound sound(const std::string& file) { return Sound(file, file.empty() ? fs::path() : dir_ / file); }

  static fs::path dir_;
  std::unique_ptr<SdlMixerBackend> mixer;
};
fs::path SdlMixerFixture::dir_;

TEST_F(SdlMixerFixture, VoicesPlayUntilStopped) {
  const Sound s = sound("long.wav");
  const int a = mixer->play(s, 1.0f, false);
  const int b = mixer->play(s, 0.5f, true);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->playing(a));
  EXPECT_TRUE(mixer->playing(b));
  EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);  // the voice's own volume is its channel's
  mixer->stop(a);
  mixer->stop(a);
  EXPECT_FALSE(mixer->playing(a));
  EXPECT_TRUE(mixer->playing(b));
  EXPECT_FALSE(mixer->playing(12345));
  EXPECT_EQ(mixer->cachedChunkCount(), 1u);  // decoded once for both voices
}

TEST_F(SdlMixerFixture, SoundsThatCannotPlayStartNoVoice) {
  for (const char* file : {"", "broken.wav", "absent.wav", "broken.wav"}) {
    EXPECT_EQ(mixer->play(sound(file), 1.0f, false), 0) << file;
  }
  EXPECT_EQ(mixer->cachedChunkCount(), 2u);  // failures are remembered, not retried
}

TEST_F(SdlMixerFixture, MoreChannelsWhenAllAreBusy) {
  const Sound s = sound("long.wav");
  std::vector<int> voices;
  for (int i = 0; i < SdlMixerBackend::kFirstChannels + 5; ++i) voices.push_back(mixer->play(s, 1.0f, true));
  EXPECT_GE(mixer->channelCount(), SdlMixerBackend::kFirstChannels + 5);
  for (int v : voices) EXPECT_TRUE(mixer->playing(v));
}

TEST_F(SdlMixerFixture, MasterVolumeIsTheMixersAndClamped) {
  mixer->setMasterVolume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  mixer->setMasterVolume(3.0f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  mixer->setMasterVolume(0.0f);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

TEST_F(SdlMixerFixture, FinishedVoicesEndAndFreeTheirChannel) {
  const int v = mixer->play(sound("short.wav"), 1.0f, false);
  ASSERT_GT(v, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer->playing(v) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mixer->update();
  }
  EXPECT_FALSE(mixer->playing(v));
  // The freed channel is used again, and the old voice stays ended.
  const int next = mixer->play(sound("long.wav"), 1.0f, false);
  EXPECT_TRUE(mixer->playing(next));
  EXPECT_FALSE(mixer->playing(v));
}

// Without a sound device (ALSA asked for a card that is not there) the sound
// library writes nothing to stderr: the game's own one line says what happened.
TEST(SdlMixerQuietTest, ProbingForADeviceWritesNothingToStderr) {
  const fs::path capture = fs::temp_directory_path() / ("dressup-mixer-stderr-" + std::to_string(::getpid()));
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:97", 1);  // a card number no machine has
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  std::string error;
  auto mixer = SdlMixerBackend::open(error);
  mixer.reset();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(file);
  unsetenv("AUDIODEV");
  const auto written = fs::file_size(capture) == 0 ? std::string() : "some lines (see " + capture.string() + ")";
  if (written.empty()) fs::remove(capture);
  EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace engine
#endif
