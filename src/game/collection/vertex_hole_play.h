// VertexHolePlay: what the vertex-bending hole (HoleController, on the same object) needs to
// play a whole level of the game as the cut-out hole does. The bending hole itself takes part
// in no event but ExpandHole; this component answers the others for it:
//
//   CloseHole                   (the tower's places are covered) the cap slides under the
//                               opening (HoleController::CloseHole: nobody else falls in) and
//                               the arrow to the merge area shows (`directionalArrow`).
//   DisableHole                 (the merge area took the hole) the hole stops where it is: the
//                               tower takes the stickmen from there, and the battle's presses,
//                               which land on the joystick too, no longer move it. It does not
//                               glide to the merge point: the area is at the far end, where the
//                               hole already is.
//   RefreshLevel, RestartLevel  the hole back to its start: the centre where it was at this
//                               component's first frame, its speed, the cap open, the arrow
//                               hidden, and the rim at its first size with its growth rate `k`
//                               back to 0. Without this a restarted level would start where the
//                               last one ended, with the rim grown on at every level until it
//                               left the field.
//
// Lifecycle:
//   OnActivated    registers the four handlers.
//   OnFirstFrame   keeps the centre's position, the speed and every rim vertex's offset.
//   OnDeactivated  unregisters.
#pragma once

#include <unordered_map>

#include "platform/content/fields.h"

namespace hs::game {

class HoleController;

class VertexHolePlay : public Component {
 public:
  // [SECTION] Fields
  Ref<HoleController> hole;   // the bending hole
  ObjectRef directionalArrow;  // the arrow to the merge area, shown while the hole is full

  static void Describe(Fields<VertexHolePlay>& f) {
    f.Add("hole", &VertexHolePlay::hole).Add("directionalArrow", &VertexHolePlay::directionalArrow);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnFirstFrame() override;
  void OnDeactivated() override;

  // [SECTION] Operations
  void CloseHole();
  void DisableHole();
  void ResetHole();

 private:
  bool kept_ = false;
  Vec3 startPosition_{0.0f};
  float startSpeed_ = 0.0f;
  std::unordered_map<int, Vec3> startOffsets_;  // by vertex index
};

}  // namespace hs::game
