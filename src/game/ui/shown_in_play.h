// ShownInPlay: a piece of the interface over the field that belongs to play: beside a Canvas,
// the canvas is on only while the screen controller shows the game screen. The merge area's
// label wears it: in the lobby of a tall phone the view reaches the far end of the field, where
// it would sit under the level label and the title, and the win and lose screens, which let
// the field show through, must not have it showing through them.
//
// Lifecycle:
//   OnLateUpdate  the canvas on while the game screen is the screen shown (without a screen
//                 controller: on).
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class ShownInPlay : public Component {
 public:
  static void Describe(Fields<ShownInPlay>&) {}

  void OnLateUpdate() override;
};

}  // namespace hs::game
