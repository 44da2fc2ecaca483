// Image: a picture filling its UiRect: a named sprite tinted by a colour, optionally only a
// radial share of it (a ring that fills as the hole does, a cooldown).
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class Image : public Component {
 public:
  std::string sprite;          // sprite name the renderer knows ("" a plain rounded panel)
  Color color{1.0f};           // multiplies the sprite; alpha included
  bool filled = false;         // on: only `fillAmount` of the sweep shows
  float fillAmount = 1.0f;     // 0..1, the share shown, clockwise from twelve o'clock

  static void Describe(Fields<Image>& f) {
    f.Add("sprite", &Image::sprite)
        .Add("color", &Image::color)
        .Add("filled", &Image::filled)
        .Add("fillAmount", &Image::fillAmount);
  }
};

}  // namespace hs
