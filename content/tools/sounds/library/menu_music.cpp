// Calm menu loop: 8 bars at 100 BPM of soft pads, a gentle electric-piano
// arpeggio, round bass and a breathy lead.
#include <array>

#include "library/loop_track.h"
#include "library/sound_set.h"
#include "synth/voices.h"

namespace sounds {
namespace {

constexpr double kBpm = 100.0;
constexpr int kBeatsPerBar = 4;

const std::array<Bar, 8> kBars{{
    {{60, 64, 67, 71}, 48},  // Cmaj7
    {{57, 60, 64, 67}, 45},  // Am7
    {{57, 60, 62, 65}, 50},  // Dm7
    {{59, 62, 65, 67}, 43},  // G7
    {{60, 64, 67, 71}, 48},  // Cmaj7
    {{57, 60, 64, 67}, 45},  // Am7
    {{57, 60, 64, 65}, 41},  // Fmaj7
    {{59, 62, 64, 67}, 43},  // G6
}};

struct Note {
  double beat, midi, beats;
};
// Lead line, in beats from the loop start.
constexpr Note kMelody[] = {
    {0, 76, 2},  {2, 79, 1},  {3, 74, 1},  {4, 72, 2},  {6, 76, 2},  {8, 77, 1},
    {9, 76, 1},  {10, 74, 1}, {11, 72, 1}, {12, 74, 2}, {14, 71, 2}, {16, 76, 2},
    {18, 79, 1}, {19, 81, 1}, {20, 79, 2}, {22, 76, 2}, {24, 81, 1}, {25, 79, 1},
    {26, 76, 1}, {27, 72, 1}, {28, 74, 2.5},
};
// Order of chord tones in each bar's eighth-note arpeggio.
constexpr int kArpPattern[] = {0, 1, 2, 3, 2, 1, 2, 1};

Samples pad_note(double frequency, double held) {
  return tone({.waveform = Waveform::Triangle, .frequency = frequency, .held = held,
               .envelope = {.attack = 0.6, .decay = 0.6, .sustain = 0.8, .release = 0.7},
               .cutoff = 1400.0, .detune_cents = 8.0});
}

Samples lead_note(double frequency, double held) {
  return tone({.waveform = Waveform::Triangle, .frequency = frequency, .held = held,
               .envelope = {.attack = 0.06, .decay = 0.2, .sustain = 0.7, .release = 0.3},
               .cutoff = 3000.0, .vibrato_hz = 5.0, .vibrato_cents = 8.0});
}

Samples bass_note(double frequency, double held) {
  return tone({.waveform = Waveform::Triangle, .frequency = frequency, .held = held,
               .envelope = {.attack = 0.02, .decay = 0.3, .sustain = 0.7, .release = 0.2},
               .cutoff = 500.0});
}

}  // namespace

Samples menu_music() {
  LoopTrack track(kBpm, static_cast<int>(kBars.size()) * kBeatsPerBar);
  const double beat = track.beat_seconds();
  const double bar_seconds = beat * kBeatsPerBar;

  for (std::size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    const double start = static_cast<double>(b) * kBeatsPerBar;
    const bool last = b + 1 == kBars.size();
    // Pads overlap into the next bar, except the last one, which fades out
    // just before the loop point.
    const double pad_held = last ? bar_seconds - 0.75 : bar_seconds - 0.2;
    for (double note : bar.chord) track.add(pad_note(note_hz(note), pad_held), start, 0.12f);

    for (int step = 0; step < 8; ++step) {
      const double midi = bar.chord[static_cast<std::size_t>(kArpPattern[step])] + 12.0;
      track.add(bell({.frequency = note_hz(midi), .length = 0.9, .ratio = 1.0, .index = 0.8, .sharpness = 4.0}),
                start + 0.5 * step, step % 2 == 0 ? 0.16f : 0.11f);
    }

    track.add(bass_note(note_hz(bar.bass), 2.5 * beat), start, 0.45f);
    track.add(bass_note(note_hz(bar.bass + 7.0), 0.6 * beat), start + 3.0, 0.3f);
  }
  for (const Note& n : kMelody) track.add(lead_note(note_hz(n.midi), n.beats * beat * 0.9), n.beat, 0.22f);
  return track.take();
}

}  // namespace sounds
