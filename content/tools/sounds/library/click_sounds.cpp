// Soft UI clicks: very short, mostly tonal so they stay gentle on repeat.
#include "library/sound_set.h"
#include "synth/voices.h"

namespace sounds {

Samples click_sound(int variant) {
  switch (variant) {
    case 1:  // falling pop
      return tone({.frequency = 1100.0, .held = 0.004,
                   .envelope = {.attack = 0.001, .decay = 0.035, .sustain = 0.0, .release = 0.03},
                   .end_frequency = 520.0, .glide_seconds = 0.03});
    case 2: {  // airy tick over a small body
      Samples out = noise_burst({.length = 0.035, .attack = 0.001, .sharpness = 7.0,
                                 .mode = FilterMode::BandPass, .cutoff_start = 3200.0,
                                 .cutoff_end = 2600.0, .q = 2.0, .seed = 11});
      mix_into(out, mallet(900.0, 0.05), 0, 0.8f);
      return out;
    }
    case 3:  // rising bubble
      return tone({.frequency = 480.0, .held = 0.01,
                   .envelope = {.attack = 0.003, .decay = 0.05, .sustain = 0.0, .release = 0.03},
                   .end_frequency = 1050.0, .glide_seconds = 0.05});
    default: {  // wooden knock
      Samples out = mallet(1560.0, 0.06);
      mix_into(out, mallet(2350.0, 0.04), 0, 0.4f);
      return out;
    }
  }
}

}  // namespace sounds
