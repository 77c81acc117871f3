// Short praise jingles: rising arpeggios, bells and sweeps, each its own
// colour so repeated praise does not get tiring.
#include "library/flourishes.h"
#include "library/sound_set.h"
#include "synth/voices.h"

namespace sounds {
namespace {

Voice fm_bell(double length, double ratio, double index) {
  return [=](double f) { return bell({.frequency = f, .length = length, .ratio = ratio, .index = index, .sharpness = 4.5}); };
}

Voice chimes(double length) {
  return [=](double f) { return chime(f, length, 4.0); };
}

Voice soft_lead(double held) {
  return [=](double f) {
    return tone({.waveform = Waveform::Triangle, .frequency = f, .held = held,
                 .envelope = {.attack = 0.005, .decay = 0.08, .sustain = 0.5, .release = 0.18},
                 .cutoff = 5000.0});
  };
}

// A glide between two notes with a gentle filter.
Samples sweep(double from_midi, double to_midi, double seconds, Waveform waveform) {
  return tone({.waveform = waveform, .frequency = note_hz(from_midi), .held = seconds,
               .envelope = {.attack = 0.03, .decay = 0.1, .sustain = 0.8, .release = 0.08},
               .end_frequency = note_hz(to_midi), .cutoff = 2500.0, .cutoff_follow = 1500.0,
               .vibrato_hz = 7.0, .vibrato_cents = 10.0});
}

}  // namespace

Samples praise_sound(int variant) {
  switch (variant) {
    case 1:  // major triad on bells
      return arpeggio({72, 76, 79}, 0.11, fm_bell(0.8, 3.5, 1.5));
    case 2:  // two-note chime "ding-dong" upwards
      return arpeggio({79, 84}, 0.15, chimes(0.9));
    case 3:  // plucked run to the octave
      return arpeggio({72, 76, 79, 84}, 0.085, [](double f) { return pluck(f, 0.6, 7, 0.7); });
    case 4: {  // rising sweep that blooms into a chime pair
      Samples out = sweep(67, 84, 0.3, Waveform::Triangle);
      mix_into(out, chord({84, 88}, chimes(0.8)), samples_for(0.3), 1.2f);
      return out;
    }
    case 5: {  // F major mallets with a sparkle on top
      Samples out = arpeggio({77, 81, 84}, 0.1, [](double f) { return mallet(f, 0.5); });
      mix_into(out, sparkle(55, 0.7, 6, 96), samples_for(0.2), 0.5f);
      return out;
    }
    case 6:  // quick bright four-note climb
      return arpeggio({76, 79, 83, 88}, 0.07, soft_lead(0.06));
    case 7: {  // D major mallets landing on a bell
      Samples out = arpeggio({74, 78, 81}, 0.09, [](double f) { return mallet(f, 0.4); });
      mix_into(out, bell({.frequency = note_hz(86), .length = 0.9, .ratio = 3.5, .index = 1.2, .sharpness = 4.0}),
               samples_for(0.27));
      return out;
    }
    case 8: {  // two-octave glissando with shimmer
      Samples out = sweep(72, 96, 0.4, Waveform::Sine);
      mix_into(out, sparkle(88, 0.6, 7, 91), samples_for(0.3), 0.8f);
      return out;
    }
    case 9:  // A major electric-piano arpeggio left ringing as a chord
      return arpeggio({69, 73, 76, 81}, 0.08, fm_bell(1.0, 1.0, 1.2));
    default: {  // "ta-da": pickup note then a bright chord
      Samples out = chime(note_hz(79), 0.25, 6.0);
      mix_into(out, chord({84, 88, 91}, chimes(1.0)), samples_for(0.13), 1.5f);
      return out;
    }
  }
}

}  // namespace sounds
