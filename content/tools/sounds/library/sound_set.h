#pragma once
// Every sound the game ships, rendered raw (before level and edge finishing).

#include "synth/sample_buffer.h"

namespace sounds {

inline constexpr int kClickVariants = 4;
inline constexpr int kItemVariants = 5;
inline constexpr int kPraiseVariants = 10;

Samples click_sound(int variant);   // 1..kClickVariants
Samples item_sound(int variant);    // 1..kItemVariants
Samples praise_sound(int variant);  // 1..kPraiseVariants

Samples shutter_sound();
Samples confetti_sound();
Samples coins_sound();
Samples fail_sound();
Samples locked_sound();  // a padlock rattled: the tap on something still locked
Samples complete_fanfare();
Samples celebration();

Samples menu_music();  // seamless loop
Samples game_music();  // seamless loop

}  // namespace sounds
