// Level-complete fanfare and the longer celebration.
#include "library/flourishes.h"
#include "library/sound_set.h"
#include "synth/voices.h"

namespace sounds {
namespace {

// Soft brass: detuned saws whose filter opens with the envelope.
Voice brass(double held, double release) {
  // Captures by value, because the returned Voice runs after held and release have gone out of
  // scope.
  return [=](double f) {
    return tone({.waveform = Waveform::Saw, .frequency = f, .held = held,
                 .envelope = {.attack = 0.015, .decay = 0.12, .sustain = 0.65, .release = release},
                 .cutoff = 700.0, .cutoff_follow = 2600.0, .vibrato_hz = 5.5, .vibrato_cents = 6.0,
                 .detune_cents = 9.0});
  };
}

Samples timpani(double frequency) {
  // The pitch sags by a tenth, from about 65.4 Hz to 58.9 Hz for note 36.
  return tone({.frequency = frequency, .held = 0.01,
               .envelope = {.attack = 0.003, .decay = 0.3, .sustain = 0.0, .release = 0.2},
               .end_frequency = frequency * 0.9, .glide_seconds = 0.2});
}

}  // namespace

Samples complete_fanfare() {
  Samples out = arpeggio({72, 76, 79}, 0.13, brass(0.09, 0.07));
  // The three pickup notes start at 0, 0.13 and 0.26 s, so the landing comes slightly later than a
  // fourth step at 0.39 s would.
  const std::size_t landing = samples_for(0.42);
  // chord() divides by the note count, so 2.2 over four notes gives each one 0.55.
  mix_into(out, chord({72, 76, 79, 84}, brass(0.7, 0.35)), landing, 2.2f);
  mix_into(out, chord({84, 91}, [](double f) { return chime(f, 1.0, 4.0); }), landing, 0.5f);
  mix_into(out, timpani(note_hz(36)), 0, 0.5f);
  mix_into(out, timpani(note_hz(36)), landing, 0.7f);
  return out;
}

Samples celebration() {
  // A pentatonic run up two octaves...
  Samples out = arpeggio({72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}, 0.055,
                         [](double f) { return pluck(f, 0.4, 91, 0.7); });
  // ...then IV - V - I on brass with claps, finished with sparkles.
  struct Chord {
    double at;
    std::vector<double> notes;
    double held;
  };
  const Chord chords[] = {{0.68, {65, 69, 72}, 0.3}, {1.08, {67, 71, 74}, 0.3}, {1.48, {72, 76, 79, 84}, 0.62}};
  for (const Chord& c : chords) {
    // Only the last chord is held past 0.5 s, so it alone gets the long 0.4 s release.
    mix_into(out, chord(c.notes, brass(c.held, c.held > 0.5 ? 0.4 : 0.1)), samples_for(c.at), 2.0f);
    mix_into(out, hand_clap(static_cast<std::uint32_t>(c.at * 100)), samples_for(c.at), 0.35f);
    // Two octaves below the chord's first note: 65 becomes 41.
    mix_into(out, timpani(note_hz(c.notes.front() - 24)), samples_for(c.at), 0.5f);
  }
  mix_into(out, sparkle(97, 1.0, 12, 88), samples_for(1.5), 0.6f);
  return out;
}

}  // namespace sounds
