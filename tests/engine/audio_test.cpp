// Audio sources, the listener volume, the headless backend and WAV lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/audio/wav_info.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "support/test_runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Appends the value low byte first, the order RIFF files use: 8000 is 0x1F40 and becomes the bytes
// 40 1F 00 00.
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
// The size field holds the body length without the pad byte that follows an odd body. "abc" states
// size 3 but takes 4 bytes, so a reader that steps by the stated size alone would miss the next
// chunk's start.
std::string chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  put32(c, static_cast<std::uint32_t>(body.size()));
  c += body;
  if (body.size() % 2) c.push_back('\0');
  return c;
}
// Builds the 16-byte PCM format body; format code 1 is uncompressed PCM. Bytes per second and
// bytes per frame are derived from the arguments, so they always agree with them: 44100 Hz, 2
// channels and 16 bits give 176400 and 4.
std::string fmtChunk(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
  std::string f;
  put16(f, 1);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * channels * bits / 8);
  put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  put16(f, bits);
  return chunk("fmt ", f);
}
std::string riff(const std::string& chunks) {
  std::string r = "RIFF";
  // The RIFF size counts the four bytes of "WAVE" and the chunks, but not "RIFF" and the size
  // field itself.
  put32(r, static_cast<std::uint32_t>(4 + chunks.size()));
  return r + "WAVE" + chunks;
}
// 16-bit mono PCM of the given length.
std::string pcmWav(std::uint32_t rate, double seconds) {
  // The sample count is cut to a whole number before it is doubled to bytes, so no sample is
  // split. 8000 Hz for 0.5 s gives 4000 samples, 8000 bytes.
  return riff(fmtChunk(rate, 1, 16) + chunk("data", std::string(static_cast<std::size_t>(rate * seconds) * 2, '\0')));
}
void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(WavDuration, ReadsTheDataLengthFromTheHeader) {
  const fs::path dir = testing_support::freshDataDir("wav");
  // At 8-bit mono a second is 8000 bytes, so the 2000 bytes added below last 0.25 s. The data
  // chunk is put together by hand because chunk() would write its true size. Taken literally,
  // 0xFFFFFFFF would mean about 536870 s, so the expected length can only come from the bytes
  // present.
  std::string openEnded = riff(fmtChunk(8000, 1, 8));
  openEnded += "data";
  put32(openEnded, 0xFFFFFFFFu);
  openEnded += std::string(2000, '\0');  // 0.25 s actually present
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"mono 16-bit", pcmWav(8000, 0.5), 0.5},
      {"stereo 44.1 kHz", riff(fmtChunk(44100, 2, 16) + chunk("data", std::string(44100 * 4, '\0'))), 1.0},
      {"LIST chunk with odd size before data", riff(fmtChunk(8000, 1, 16) + chunk("LIST", "abc") + chunk("data", std::string(4000, '\0'))), 0.25},
      {"data size left open by a streaming writer", openEnded, 0.25},
      {"no data chunk", riff(fmtChunk(8000, 1, 16)), std::nullopt},
      {"not a WAV file", std::string("OggS and more bytes here"), std::nullopt},
      {"data before fmt", riff(chunk("data", std::string(100, '\0')) + fmtChunk(8000, 1, 16)), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".wav");
    writeFile(file, c.bytes);
    const std::optional<double> got = wavDurationSeconds(file);
    // Presence is compared first and ends the test on a mismatch, so c.seconds surely holds a
    // value where it is dereferenced below.
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.seconds, 1e-9);
    }
  }
  EXPECT_FALSE(wavDurationSeconds(dir / "missing.wav").has_value());
}

// A runtime whose content folder holds sounds/half.wav (0.5 s) and sounds/loop.wav (0.2 s).
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }
  // A fresh runtime (table cases start each row from here).
  void restart() {
    // The old runtime goes first, before the folders it was given are set up again under the same
    // names. speaker pointed into its scene and is cleared; audio is set again once the new
    // runtime exists.
    rt.reset();
    speaker = nullptr;
    content = testing_support::freshDataDir("audio-content");
    writeFile(content / "sounds" / "half.wav", pcmWav(8000, 0.5));
    writeFile(content / "sounds" / "loop.wav", pcmWav(8000, 0.2));
    RuntimeOptions o;
    o.dataDir = testing_support::freshDataDir("audio-data");
    o.contentDirs = {content};
    o.logToFile = false;
    rt = std::make_unique<Runtime>(o);
    audio = &installAudio(*rt);
    // An empty scene to switch to, used by the case that replaces the speaker's scene.
    rt->scenes().add("Empty", std::make_shared<FunctionSceneSource>([](Scene&, Runtime&) {}));
  }

  // Loads a scene with one object "Speaker" holding a source for `clipPath`.
  AudioSource& loadSpeaker(const std::string& clipPath, bool loop, bool playOnAwake = false) {
    // The path and flags are captured by value because the scene source stays registered after
    // this call returns. The extra "Holder" level gives tests a parent they can deactivate apart
    // from the speaker.
    rt->scenes().add("A", std::make_shared<FunctionSceneSource>([this, clipPath, loop, playOnAwake](Scene& s, Runtime& r) {
      SceneObject& holder = s.root().createChild("Holder");
      speaker = &holder.createChild("Speaker").add<AudioSource>();
      speaker->clip = r.resources().sound(clipPath);
      speaker->loop = loop;
      speaker->playOnAwake = playOnAwake;
    }));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(rt->loadSceneNow("A"));
    return *speaker;
  }
  // The cast is unchecked, so it holds only while the system's backend is a HeadlessAudioBackend.
  HeadlessAudioBackend& headless() { return static_cast<HeadlessAudioBackend&>(audio->backend()); }

  fs::path content;
  std::unique_ptr<Runtime> rt;
  AudioSource* speaker = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, ClipPlaysForItsLengthUnlessLooping) {
  struct Case {
    const char* clip;
    bool loop;
    double after;
    bool playing;
  } cases[] = {
      {"half", false, 0.4, true},
      {"half", false, 0.6, false},
      {"loop", true, 2.0, true},
      {"nowhere", false, 0.05, false},  // missing file: a silent stand-in of 0 s
      {"nowhere", true, 2.0, true},     // a looping stand-in still counts until stopped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + (c.loop ? " looping" : "") + " after " + std::to_string(c.after));
    restart();
    AudioSource& src = loadSpeaker(c.clip, c.loop);
    EXPECT_FALSE(src.isPlaying());
    src.play();
    // Right after play() only the missing clip without a loop reads as not playing, because its
    // length of 0 s is already over.
    EXPECT_EQ(src.isPlaying(), c.clip != std::string("nowhere") || c.loop);
    rt->runSeconds(c.after);
    EXPECT_EQ(src.isPlaying(), c.playing);
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    // stop() shows in isPlaying() at once; the backend's voices are counted only after one more
    // frame.
    rt->advanceFixed();
    EXPECT_EQ(headless().voiceCount(), 0u);
  }
}

TEST_F(AudioTest, EveryPlayIsRecordedWithPathVolumeLoopAndTime) {
  AudioSource& src = loadSpeaker("half", true);
  src.volume = 0.5f;
  rt->runSeconds(1.0);
  src.call("Play");
  // The one-shot's scale multiplies the source's volume, 0.5 * 0.5 = 0.25, and its record is not
  // looping although the source is.
  src.playOneShot(rt->resources().sound("loop"), 0.5f);
  ASSERT_EQ(audio->played().size(), 2u);
  const PlayRecord& first = audio->played()[0];
  EXPECT_EQ(first.sound, "half");
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  EXPECT_TRUE(first.loop);
  EXPECT_NEAR(first.time, 1.0f, 1e-4);
  const PlayRecord& shot = audio->played()[1];
  EXPECT_EQ(shot.sound, "loop");
  EXPECT_FLOAT_EQ(shot.volume, 0.25f);
  EXPECT_FALSE(shot.loop);
}

TEST_F(AudioTest, ListenerVolumeScalesLaterPlaysAndReachesTheBackend) {
  AudioSource& src = loadSpeaker("half", false);
  src.volume = 0.8f;
  src.play();
  // A record keeps the volume in force when its play began. The three plays therefore read 0.8 * 1
  // = 0.8, 0.8 * 0 = 0 and 0.8 * 0.5 = 0.4, while sourceVolume stays 0.8 without the listener's
  // share.
  AudioListener::setVolume(*rt, 0);
  EXPECT_FLOAT_EQ(headless().masterVolume(), 0.0f) << "a voice already playing is muted too";
  src.play();
  AudioListener::setVolume(*rt, 0.5f);
  src.play();
  // Out of range on purpose: the listener volume is clamped to 1.
  AudioListener::setVolume(*rt, 7);
  EXPECT_FLOAT_EQ(AudioListener::volume(*rt), 1.0f);
  ASSERT_EQ(audio->played().size(), 3u);
  EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.0f);
  EXPECT_FLOAT_EQ(audio->played()[2].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio->played()[2].sourceVolume, 0.8f);
}

TEST_F(AudioTest, SwitchingTheObjectOffStopsItsLoopAndOneShots) {
  struct Case {
    const char* name;
    void (*switchOff)(AudioSource&);
  } cases[] = {
      {"object deactivated", [](AudioSource& s) { s.object().setActive(false); }},
      {"parent deactivated", [](AudioSource& s) { s.object().parent()->setActive(false); }},
      {"component disabled", [](AudioSource& s) { s.setEnabled(false); }},
      {"object destroyed", [](AudioSource& s) { s.object().destroy(); }},
      {"scene replaced", [](AudioSource& s) { s.object().runtime()->scenes().load("Empty"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    AudioSource& src = loadSpeaker("loop", true, /*playOnAwake=*/true);
    src.playOneShot(rt->resources().sound("half"));
    rt->advanceFixed();
    // Two voices: the loop begun by playOnAwake and the one-shot. The loop would never end by
    // itself, so a count of 0 later must come from the switch-off.
    ASSERT_EQ(audio->playingCount(), 2u);
    // Destroying the object or replacing the scene can end src's life, so from here on only the
    // audio system is asked.
    c.switchOff(src);
    rt->advanceFixed();
    EXPECT_EQ(audio->playingCount(), 0u);
  }
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenEnabled) {
  AudioSource& src = loadSpeaker("loop", true, /*playOnAwake=*/true);
  EXPECT_TRUE(src.isPlaying());
  src.object().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  src.object().setActive(true);
  EXPECT_TRUE(src.isPlaying());
  // One play from loading and one from reactivating. With the flag cleared below, the next
  // activation starts nothing.
  EXPECT_EQ(audio->played().size(), 2u);
  src.playOnAwake = false;
  src.object().setActive(false);
  src.object().setActive(true);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, StopLeavesOneShotsAndIsPlayingIgnoresThem) {
  AudioSource& src = loadSpeaker("loop", true);
  src.playOneShot(rt->resources().sound("half"));
  EXPECT_FALSE(src.isPlaying());
  src.play();
  src.call("Stop");
  EXPECT_FALSE(src.isPlaying());
  // The voice left is the one-shot, which playingCount() includes and isPlaying() does not.
  EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(AudioTest, NewBackendGetsTheMasterVolumeAndOldVoicesEnd) {
  AudioSource& src = loadSpeaker("loop", true);
  src.play();
  AudioListener::setVolume(*rt, 0.3f);
  auto replacement = std::make_unique<HeadlessAudioBackend>(rt->clock());
  // Taken before the move, which leaves replacement empty.
  HeadlessAudioBackend* fresh = replacement.get();
  audio->setBackend(std::move(replacement));
  // The volume was set before this backend was installed, so the system must have handed it over.
  EXPECT_FLOAT_EQ(fresh->masterVolume(), 0.3f);
  EXPECT_FALSE(src.isPlaying());
  src.play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(fresh->voiceCount(), 1u);
}

TEST(AudioWithoutSystem, SourceStaysSilentAndWarnsOnce) {
  testing_support::TestRuntime rt("audio-none");
  AudioSource* src = nullptr;
  rt.load("S", [&](Scene& s, Runtime& r) {
    src = &s.root().createChild("Speaker").add<AudioSource>();
    src->clip = r.resources().sound("anything");
    // Keeps loading from trying to play, so that the two explicit plays below are the first
    // attempts.
    src->playOnAwake = false;
  });
  // Drops messages from setting up, so only warnings from the plays below are counted.
  log().clearHistory();
  src->play();
  src->play();
  EXPECT_FALSE(src->isPlaying());
  int warnings = 0;
  for (const LogMessage& m : log().history())
    warnings += m.text.find("no audio system") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace

namespace {

// A session of hours keeps only the latest plays in memory, the newest last.
TEST_F(AudioTest, KeepsOnlyTheLatestPlays) {
  AudioSource& source = loadSpeaker("half", false);
  const std::size_t plays = AudioSystem::kKeptPlays + 500;
  for (std::size_t i = 0; i < plays; ++i) {
    // Volumes alternate 0, 1, 0, 1, which lets the last record be told from its neighbour. For an
    // even number of plays the last index is odd and its volume is 1.
    source.volume = static_cast<float>(i % 2);
    source.play();
  }
  ASSERT_EQ(audio->played().size(), AudioSystem::kKeptPlays);
  EXPECT_FLOAT_EQ(audio->played().back().sourceVolume, static_cast<float>((plays - 1) % 2));
}

}  // namespace
