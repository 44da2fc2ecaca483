// HoleCenter: the small sensing sphere at the hole's centre. A wandering stickman whose body
// part touches it goes limp (RunningStickman::EnableRagdoll) and tumbles through the cut-out;
// the merge area and the upgrade area recognise the hole by this component. While the hole is
// full it drops nobody.
//
// The sphere sits under the hole's scaled transform, so it grows with the hole; its radius
// itself changes only through the reset (0.45). A collider without RunningCollisionDetection
// is ignored.
//
// Lifecycle:
//   OnActivated       registers ResetExpand on RefreshLevel and on RestartLevel,
//                     EnableCollider on EnableHole, FullHole on CloseHole.
//   OnTriggerEntered  unless full: the touching part's stickman goes limp.
//   OnDeactivated     unregisters them all.
#pragma once

#include "platform/content/fields.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {

class HoleCenter : public Component {
 public:
  // [SECTION] Fields
  Ref<SphereCollider> sphereCollider;  // the sensing sphere (a trigger)
  bool isFull = false;                 // set when the hole is full: touching stickmen are ignored
  static constexpr float kResetRadius = 0.45f;  // the sphere's radius after every reset

  static void Describe(Fields<HoleCenter>& f) { f.Add("sphereCollider", &HoleCenter::sphereCollider); }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;
  void OnTriggerEntered(Collider& other) override;

  // [SECTION] Operations
  void ResetExpand();     // radius 0.45, sphere enabled, isFull cleared
  void EnableCollider();  // sphere enabled
  void FullHole();        // isFull set
  // Radius 0.6, 1 or 2.35 for counts 1, 2 and 3; other counts leave it. Nothing calls it: the
  // sphere grows with the hole's scale instead.
  void ExpandHoleCollider(int expandCount);
  void DisableCollider();  // sphere disabled; nothing calls it
};

}  // namespace hs::game
