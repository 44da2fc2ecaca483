// HiddenInLobby: a piece of the interface that belongs to play, not to the lobby. Beside a
// Canvas: while the screen controller shows the lobby the canvas is off, and from the first
// press on it is on. The merge area's label wears it, so that on a tall phone, where the
// lobby's view reaches the far end of the field, it does not sit under the level label and
// the title.
//
// Lifecycle:
//   OnLateUpdate  the canvas on unless the lobby is the screen shown (without a screen
//                 controller: on).
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class HiddenInLobby : public Component {
 public:
  static void Describe(Fields<HiddenInLobby>&) {}

  void OnLateUpdate() override;
};

}  // namespace hs::game
