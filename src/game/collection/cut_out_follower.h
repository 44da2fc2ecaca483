// CutOutFollower: keeps a look of the steered hole (its dark well, its glowing ring, its cap)
// where the ground's cut-out is drawn. The hole moves in the frame update and the ground is cut
// again in the next physics step (none at all in a frame shorter than a step), so a look fixed
// to the hole would run a frame ahead of the opening it lines, most visibly at a low frame rate.
// Presentation only: it moves a child of the hole that holds nothing but renderers. The hole is
// the NewHoleController among its parents (under the bending hole it finds none and stays put).
//
// Lifecycle:
//   OnLateUpdate  its object's local position and scale set so that it sits at the position and
//                 size of the hole as the last cut-out was built for it; before the first
//                 cut-out, on the hole as authored.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class CutOutFollower : public Component {
 public:
  static void Describe(Fields<CutOutFollower>&) {}

  void OnLateUpdate() override;
};

}  // namespace hs::game
