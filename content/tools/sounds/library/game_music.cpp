// Upbeat dress-up loop: 8 bars at 120 BPM with bouncy bass, off-beat chord
// stabs, a marimba-and-whistle melody and a light drum kit.
#include <array>

#include "library/loop_track.h"
#include "library/sound_set.h"
#include "synth/mastering.h"
#include "synth/voices.h"

namespace sounds {
namespace {

constexpr double kBpm = 120.0;
constexpr int kBeatsPerBar = 4;

const std::array<Bar, 8> kBars{{
    {{60, 64, 67}, 36},  // C
    {{59, 62, 67}, 43},  // G
    {{57, 60, 64}, 45},  // Am
    {{57, 60, 65}, 41},  // F
    {{60, 64, 67}, 36},  // C
    {{59, 62, 67}, 43},  // G
    {{57, 60, 65}, 41},  // F
    {{59, 62, 67}, 43},  // G
}};

struct Note {
  double beat, midi, beats;
};
constexpr Note kMelody[] = {
    // C
    {0, 79, 0.5}, {0.5, 76, 0.5}, {1, 79, 1}, {2, 81, 0.5}, {2.5, 79, 0.5}, {3, 76, 1},
    // G
    {4, 74, 1}, {5, 79, 0.5}, {5.5, 77, 0.5}, {6, 76, 0.5}, {6.5, 74, 0.5}, {7, 71, 1},
    // Am
    {8, 72, 0.5}, {8.5, 76, 0.5}, {9, 81, 1}, {10, 83, 0.5}, {10.5, 81, 0.5}, {11, 76, 1},
    // F
    {12, 77, 1}, {13, 81, 0.5}, {13.5, 79, 0.5}, {14, 77, 0.5}, {14.5, 76, 0.5}, {15, 72, 1},
    // C
    {16, 79, 0.5}, {16.5, 76, 0.5}, {17, 79, 1}, {18, 84, 1}, {19, 83, 0.5}, {19.5, 81, 0.5},
    // G
    {20, 79, 1}, {21, 74, 1}, {22, 83, 0.5}, {22.5, 81, 0.5}, {23, 79, 1},
    // F
    {24, 81, 0.5}, {24.5, 79, 0.5}, {25, 77, 1}, {26, 76, 0.5}, {26.5, 77, 0.5}, {27, 81, 1},
    // G
    {28, 79, 1.5}, {29.5, 77, 0.5}, {30, 74, 1}, {31, 71, 0.5},
};
// Bass rhythm in each bar: offset in beats and interval above the root.
constexpr std::array<std::array<double, 2>, 6> kBassPattern{{
    {0.0, 0}, {0.5, 12}, {1.5, 0}, {2.0, 0}, {2.5, 12}, {3.5, 7}}};

Samples bass_note(double frequency) {
  return tone({.waveform = Waveform::Saw, .frequency = frequency, .held = 0.16,
               .envelope = {.attack = 0.004, .decay = 0.12, .sustain = 0.5, .release = 0.06},
               .cutoff = 350.0, .cutoff_follow = 900.0});
}

Samples stab_note(double frequency) {
  return tone({.waveform = Waveform::Square, .frequency = frequency, .held = 0.09,
               .envelope = {.attack = 0.004, .decay = 0.08, .sustain = 0.4, .release = 0.07},
               .cutoff = 900.0, .cutoff_follow = 1400.0, .detune_cents = 6.0});
}

Samples lead_note(double frequency, double held) {
  Samples out = tone({.waveform = Waveform::Triangle, .frequency = frequency, .held = held,
                      .envelope = {.attack = 0.008, .decay = 0.15, .sustain = 0.6, .release = 0.1},
                      .cutoff = 4000.0, .vibrato_hz = 5.5, .vibrato_cents = 6.0});
  mix_into(out, mallet(frequency, 0.35), 0, 0.6f);
  return out;
}

void add_drums(LoopTrack& track, double bar_start, std::uint32_t seed) {
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    const double at = bar_start + beat;
    track.add(kick_drum(), at, 0.45f);
    if (beat % 2 == 1) track.add(hand_clap(seed + static_cast<std::uint32_t>(beat)), at, 0.3f);
    track.add(closed_hat(seed + 10 + static_cast<std::uint32_t>(beat)), at + 0.5, 0.16f);
    track.add(closed_hat(seed + 20 + static_cast<std::uint32_t>(beat), 0.03), at, 0.07f);
  }
}

}  // namespace

Samples game_music() {
  LoopTrack track(kBpm, static_cast<int>(kBars.size()) * kBeatsPerBar);
  const double beat = track.beat_seconds();

  for (std::size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    const double start = static_cast<double>(b) * kBeatsPerBar;
    for (const auto& [offset, interval] : kBassPattern) track.add(bass_note(note_hz(bar.bass + interval)), start + offset, 0.5f);
    for (double offbeat = 0.5; offbeat < kBeatsPerBar; offbeat += 1.0) {
      for (double note : bar.chord) track.add(stab_note(note_hz(note)), start + offbeat, 0.1f);
    }
    add_drums(track, start, static_cast<std::uint32_t>(100 + b * 40));
  }
  for (const Note& n : kMelody) track.add(lead_note(note_hz(n.midi), n.beats * beat * 0.8), n.beat, 0.28f);
  // Kick, bass and lead peaks coincide; rounding them off lets the groove
  // sit at the same loudness as the calmer menu loop.
  Samples mix = track.take();
  soft_limit(mix, 1.5);
  return mix;
}

}  // namespace sounds
