// One-off moments: camera shutter, party popper, coins, a gentle miss and a locked padlock.
#include "library/flourishes.h"
#include "library/sound_set.h"
#include "synth/noise.h"
#include "synth/voices.h"

namespace sounds {
namespace {

// One shutter blade: a bright tick plus a duller body.
Samples shutter_click(double brightness_hz, std::uint32_t seed) {
  // Equal start and end cutoffs keep this filter still, so brightness_hz alone sets how bright the
  // tick is.
  Samples out = noise_burst({.length = 0.025, .attack = 0.0008, .sharpness = 8.0,
                             .mode = FilterMode::HighPass, .cutoff_start = brightness_hz,
                             .cutoff_end = brightness_hz, .q = 0.8, .seed = seed});
  // The body takes seed + 1 for noise of its own, so callers space their seeds by two: 61 and 63
  // use up 61 to 64.
  mix_into(out, noise_burst({.length = 0.05, .attack = 0.001, .sharpness = 6.0,
                             .mode = FilterMode::BandPass, .cutoff_start = 900.0,
                             .cutoff_end = 600.0, .q = 1.5, .seed = seed + 1}), 0, 1.2f);
  return out;
}

// A coin: a few inharmonic bell partials, short and bright.
Samples coin_clink(double frequency) {
  Samples out = bell({.frequency = frequency, .length = 0.3, .ratio = 1.41, .index = 1.4, .sharpness = 6.0});
  // The chime sits a fifth above the bell, such as 3150 Hz over 2100 Hz.
  mix_into(out, chime(frequency * 1.5, 0.22, 6.0), 0, 0.4f);
  return out;
}

}  // namespace

Samples shutter_sound() {
  Samples out = shutter_click(3500.0, 61);
  // The second click has a lower cutoff and less gain, so the pair does not sound like one click
  // repeated.
  mix_into(out, shutter_click(2500.0, 63), samples_for(0.085), 0.8f);
  return out;
}

Samples confetti_sound() {
  // The pop: a noise crack over a low thump.
  Samples out = noise_burst({.length = 0.12, .attack = 0.001, .sharpness = 9.0,
                             .mode = FilterMode::BandPass, .cutoff_start = 1800.0,
                             .cutoff_end = 500.0, .q = 0.9, .seed = 71});
  // The fast drop from 180 to 60 Hz within 0.08 s is what makes a plain tone read as a thump.
  mix_into(out, tone({.frequency = 180.0, .held = 0.01,
                      .envelope = {.attack = 0.002, .decay = 0.08, .sustain = 0.0, .release = 0.05},
                      .end_frequency = 60.0, .glide_seconds = 0.08}), 0, 0.9f);
  // Paper fluttering down, then sparkles.
  mix_into(out, noise_burst({.length = 0.9, .attack = 0.15, .sharpness = 4.0,
                             .mode = FilterMode::BandPass, .cutoff_start = 5000.0,
                             .cutoff_end = 3000.0, .q = 1.0, .seed = 73}), samples_for(0.05), 0.12f);
  // Starting at 0.06 s with a length of 1.15 s, the sparkles run to 1.21 s and outlast the paper
  // noise, which ends at 0.95 s.
  mix_into(out, sparkle(75, 1.15, 14, 84), samples_for(0.06), 0.7f);
  return out;
}

Samples coins_sound() {
  struct Hit {
    double at, frequency;
    float gain;
  };
  // The gaps of 85, 75, 110 and 60 ms are uneven, so the coins seem to tumble instead of keeping a
  // rhythm.
  static constexpr Hit kHits[] = {{0.0, 2100.0, 1.0f}, {0.085, 2500.0, 0.8f}, {0.16, 1900.0, 0.85f},
                                  {0.27, 2350.0, 0.6f}, {0.33, 2700.0, 0.45f}};
  Samples out;
  // The bell in each clink lasts 0.3 s, longer than the gaps, so hits overlap: the first is still
  // ringing when the fourth starts at 0.27 s.
  for (const Hit& hit : kHits) mix_into(out, coin_clink(hit.frequency), samples_for(hit.at), hit.gain);
  return out;
}

Samples fail_sound() {
  // Three sighing notes sliding down, the last one longest, like "aww".
  struct Step {
    double at, from_midi, to_midi, held;
  };
  // The first two notes fall by one semitone and the last by three, from 60 to 57.
  static constexpr Step kSteps[] = {{0.0, 67, 66, 0.18}, {0.26, 64, 63, 0.18}, {0.52, 60, 57, 0.5}};
  Samples out;
  for (const Step& step : kSteps) {
    mix_into(out, tone({.waveform = Waveform::Saw, .frequency = note_hz(step.from_midi), .held = step.held,
                        .envelope = {.attack = 0.04, .decay = 0.1, .sustain = 0.8, .release = 0.12},
                        .end_frequency = note_hz(step.to_midi), .cutoff = 600.0, .cutoff_follow = 900.0,
                        .vibrato_hz = 5.0, .vibrato_cents = 18.0, .detune_cents = 7.0}),
             samples_for(step.at));
  }
  return out;
}

Samples locked_sound() {
  // Two dull knocks of a shackle against its body, the second lower and softer,
  // each a muted metal tick over a short low thud.
  struct Knock {
    double at, tick_hz, thud_hz;
    float gain;
  };
  static constexpr Knock kKnocks[] = {{0.0, 1400.0, 240.0, 1.0f}, {0.11, 1100.0, 190.0, 0.75f}};
  Samples out;
  for (const Knock& k : kKnocks) {
    Samples knock = noise_burst({.length = 0.05, .attack = 0.001, .sharpness = 9.0,
                                 .mode = FilterMode::BandPass, .cutoff_start = k.tick_hz,
                                 .cutoff_end = k.tick_hz * 0.8, .q = 3.0, .seed = 91});
    mix_into(knock, tone({.waveform = Waveform::Triangle, .frequency = k.thud_hz, .held = 0.02,
                          .envelope = {.attack = 0.002, .decay = 0.09, .sustain = 0.0, .release = 0.05},
                          .end_frequency = k.thud_hz * 0.7, .glide_seconds = 0.08}),
             0, 0.9f);
    mix_into(out, knock, samples_for(k.at), k.gain);
  }
  return out;
}

}  // namespace sounds
