/*
 * Pairs each output name with a deferred render function, and turns one entry into finished
 * samples. Building the list synthesizes nothing: audio is made when render_finished calls the
 * entry's function, and the entry's kind then picks the finishing.
 */
#include "library/sound_catalog.h"

#include "library/sound_set.h"
#include "synth/mastering.h"

namespace sounds {
namespace {

void add_numbered(std::vector<SoundEntry>& out, const std::string& stem, int count, Samples (*render)(int)) {
  for (int i = 1; i <= count; ++i) {
    // Captures by value because the lambda outlives this loop; "click" with a count of 4 gives
    // sfx/click1 to sfx/click4.
    out.push_back({"sfx/" + stem + std::to_string(i), SoundKind::Effect, [render, i] { return render(i); }});
  }
}

}  // namespace

std::vector<SoundEntry> sound_catalog() {
  std::vector<SoundEntry> out;
  add_numbered(out, "click", kClickVariants, click_sound);
  // Raising the count without adding a case to item_sound would repeat its default sound.
  add_numbered(out, "item", kItemVariants, item_sound);
  add_numbered(out, "praise", kPraiseVariants, praise_sound);
  out.push_back({"sfx/shutter", SoundKind::Effect, shutter_sound});
  out.push_back({"sfx/confetti", SoundKind::Effect, confetti_sound});
  out.push_back({"sfx/complete", SoundKind::Effect, complete_fanfare});
  out.push_back({"sfx/celebrate", SoundKind::Effect, celebration});
  out.push_back({"sfx/coins", SoundKind::Effect, coins_sound});
  // Sustained and mid-heavy, so it reads louder than its peak suggests.
  out.push_back({"sfx/fail", SoundKind::Effect, fail_sound, -2.0});
  out.push_back({"sfx/locked", SoundKind::Effect, locked_sound});
  out.push_back({"music/selection", SoundKind::Loop, menu_music});
  out.push_back({"music/game", SoundKind::Loop, game_music});
  return out;
}

Samples render_finished(const SoundEntry& entry) {
  Samples samples = entry.render();
  if (entry.kind == SoundKind::Loop) {
    finish_loop(samples);
  } else {
    // The trim is added, so sfx/fail is finished at -3 + -2 = -5 dBFS; loops ignore it.
    finish_effect(samples, kEffectPeakDb + entry.peak_trim_db);
  }
  return samples;
}

}  // namespace sounds
