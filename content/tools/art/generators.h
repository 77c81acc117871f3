#pragma once
// Every generator writes its sprites and icons into the sink.
#include <cairo.h>

#include "color.h"
#include "sink.h"

namespace art {

void make_bodies(SpriteSink& sink);       // bodies, hands, skin tone icons
void make_face(SpriteSink& sink);         // eyes, eye shades, lips, blush
void make_hair(SpriteSink& sink);
void make_dresses(SpriteSink& sink);      // default dress, dresses and their back pieces
void make_tops(SpriteSink& sink);         // tops, ties and their back pieces
void make_skirts(SpriteSink& sink);       // frocks/skirts, jeans shorts and back pieces
void make_jewellery(SpriteSink& sink);    // necklaces, earrings, bracelets, crowns, veil
void make_accessories(SpriteSink& sink);  // gloves, shoes, glasses, bags, bouquets
void make_backgrounds(SpriteSink& sink);
void make_ui(SpriteSink& sink);
void make_emojis(SpriteSink& sink);
void make_level_art(SpriteSink& sink);    // rivals, flags, judging and result screens
void make_rewards(SpriteSink& sink);       // daily prizes and the star bar
// Splash, menus and selection screens; runs last (it assembles pictures from the
// character sprites already written).
void make_flow_art(SpriteSink& sink);
// The advert and link hooks: video badge and button, no-connection sign, promotion pictures.
void make_ad_hooks_art(SpriteSink& sink);

// The wardrobe tools: undo, redo, surprise me, saved looks, the checklist, the
// keyboard focus ring and the shape cues of chosen tiles and tabs.
void make_wardrobe_tools_art(SpriteSink& sink);

// The round button and the light panel of the interface (ui_art.cpp).
void paint_round_button(cairo_t* cr, double size, Rgb c);
void paint_light_panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb border, double border_w);

// Shared pieces: a bare head and neck used under hair and blush icons.
void paint_head_underlay(cairo_t* cr, Rgb skin);
void paint_body(cairo_t* cr, Rgb skin);
void paint_hand(cairo_t* cr, Rgb skin, bool left);

}  // namespace art
