// "Item put on" sounds: bright but soft chimes, swishes and plucks.
#include "library/flourishes.h"
#include "library/sound_set.h"
#include "synth/voices.h"

namespace sounds {

Samples item_sound(int variant) {
  switch (variant) {
    case 1:  // sparkly chime run
      return arpeggio({84, 88, 91, 96}, 0.055, [](double f) { return chime(f, 0.45, 5.0); });
    case 2: {  // fabric swish landing on a soft bell
      Samples out = noise_burst({.length = 0.34, .attack = 0.15, .sharpness = 2.5,
                                 .mode = FilterMode::BandPass, .cutoff_start = 600.0,
                                 .cutoff_end = 6000.0, .q = 2.2, .seed = 21});
      mix_into(out, bell({.frequency = note_hz(88), .length = 0.5, .ratio = 3.5, .index = 1.0, .sharpness = 6.0}),
               samples_for(0.14), 0.6f);
      return out;
    }
    case 3: {  // double pluck
      Samples out = pluck(note_hz(79), 0.45, 31, 0.6);
      mix_into(out, pluck(note_hz(86), 0.5, 32, 0.6), samples_for(0.07), 0.9f);
      return out;
    }
    case 4: {  // magic shimmer over a rising whistle
      Samples out = sparkle(41, 0.6, 9, 84);
      Samples rise = tone({.frequency = 600.0, .held = 0.25,
                           .envelope = {.attack = 0.08, .decay = 0.1, .sustain = 0.6, .release = 0.15},
                           .end_frequency = 1200.0});
      mix_into(out, rise, 0, 0.25f);
      return out;
    }
    default: {  // bloop then ding
      Samples out = tone({.frequency = 300.0, .held = 0.05,
                          .envelope = {.attack = 0.004, .decay = 0.04, .sustain = 0.5, .release = 0.04},
                          .end_frequency = 720.0});
      mix_into(out, chime(note_hz(81), 0.5, 4.0), samples_for(0.07), 0.8f);
      return out;
    }
  }
}

}  // namespace sounds
