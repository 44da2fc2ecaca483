// The interface's sprites: every picture an Image names is drawn from shapes, not from image
// files (the page ships no pictures). A sprite fills its rectangle (the badge-like ones the
// square in its middle) and is tinted by the image's colour: white leaves a picture's own
// colours, any other colour multiplies them.
//
// Panels and buttons, stretched to their rectangle:
//   ""               a rounded panel (corners a quarter of the shorter side)
//   "rect"           a plain rectangle (a backdrop)
//   "pill"           a panel with round ends (the counters)
//   "button"         a rounded button with a darker lip under it and a light top edge
//   "round_button"   the same as a disc
//   "ribbon"         a banner with its ends folded back (the level on the win and lose screens)
//   "glow"           rings of light fading outwards (behind a title)
// Pictures, drawn in the square in the middle of their rectangle:
//   "circle"   a filled disc               "knob"      a disc with a light rim
//   "ring"     a circle's outline          "gear"      a cog (the settings button)
//   "coin"     a gold coin                 "star"      a gold star
//   "star_empty"   a grey star (one not earned)
//   "hand"     a pointing hand (the hints) "stickman"  a little stickman
//   "swords"   two crossed swords (combat power)       "skull"     a skull (the boss)
//   "arrow_up", "arrow_down"   arrows      "restart"   a round arrow
//   "play"     a triangle pointing right
//   "sound_on", "sound_off", "vibration_on", "vibration_off"   the settings toggles: a round
//              button in the image's colour (grey and struck through red when off) with a
//              white speaker or vibrating phone
// Any other name draws as a rounded panel.
#pragma once

#include <string_view>

#include "render/drawing/ui_batch.h"

namespace hs::render {

// Adds the shapes of `sprite` filling `rect`, tinted by `color` (alpha included). `fill` < 1
// shows only that share of the panels and discs, clockwise from twelve o'clock.
void AddSprite(std::string_view sprite, const ScreenRect& rect, Color color, float fill, UiBatch& batch);

}  // namespace hs::render
