// WorldLabel: keeps a piece of the interface over a point of the world, as the shown camera
// sees it (the merge area's label hovers over the area on any phone's aspect).
//
// Every late update it moves its own UiRect (its `position` inside the parent rectangle) so that
// the rectangle's pivot sits where `target`'s position plus `offset` appears on the screen.
// Behind the camera, or without a target, it stays where it is. It uses the view of the last
// frame drawn, so a moving camera leaves it one frame behind. The top `topClear` units of the
// screen belong to the HUD (the level label, the counters): a point that appears there puts the
// label just below them, never across them.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class WorldLabel : public Component {
 public:
  ObjectRef target;     // the object it hovers over
  Vec3 offset{0.0f};    // world units from the target's position
  float topClear = 0.0f;  // reference units below the screen's top edge the rectangle stays under

  static void Describe(Fields<WorldLabel>& f) {
    f.Add("target", &WorldLabel::target).Add("offset", &WorldLabel::offset).Add("topClear", &WorldLabel::topClear);
  }

  void OnLateUpdate() override;
};

}  // namespace hs::game
