// EnemyArrow: the enemy's projectile (arrow, spear, shuriken and axe share it). It flies a jump
// arc to its target, kills a player stickman whose body part it touches, sticks into what it
// hits, and goes back to its pool (inactive) at the end of an unobstructed flight.
//
// Shoot(target): rotation Euler (-45, 180, z); a 1.75 s linear jump of height 7 to the target,
// joined with a 1.25 s turn to Euler (30, 180, z) (default ease); inactive at the end.
//
// Contacts, every test on the same contact, in order, while not `triggered`:
//   a player stickman's body part (CollisionDetection): the stickman dies, the projectile sticks
//     to the part, blood at the tip, "Hit";
//   the player tower's body (Tower): sticks to the tower's `arrowsTr`;
//   a player stickman's helmet (HelmetObject): the helmet breaks and the projectile sticks to
//     its `helmetOneSideTr`;
//   the enemy tower's body (EnemyTowerMesh): halts where it is, still active and able to hit.
//
// Lifecycle:
//   OnCreated          takes its transform.
//   OnActivated        a new, empty flight; collider and trail on; `triggered` cleared.
//   OnTriggerEntered   the tests above.
#pragma once

#include "platform/content/fields.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/motion/tween.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {

class EnemyArrow : public Component {
 public:
  static constexpr float kJumpHeight = 7.0f;       // world units
  static constexpr float kFlightTime = 1.75f;      // s
  static constexpr float kTurnTime = 1.25f;        // s
  static constexpr float kLaunchPitch = -45.0f;    // degrees (nose up)
  static constexpr float kArrivalPitch = 30.0f;    // degrees (nose down)

  // [SECTION] Fields
  Ref<CapsuleCollider> collider;     // the projectile's trigger
  Ref<TrailRenderer> trailRenderer;  // its trail
  ObjectRef arrowTipTransform;       // the tip: blood appears there on a kill
  Transform* tr = nullptr;           // its own transform
  Tween seq;                         // the flight
  bool triggered = false;            // stuck in something: contacts are ignored

  static void Describe(Fields<EnemyArrow>& f) {
    f.Add("collider", &EnemyArrow::collider)
        .Add("trailRenderer", &EnemyArrow::trailRenderer)
        .Add("arrowTipTransform", &EnemyArrow::arrowTipTransform);
  }

  // [SECTION] Callbacks
  void OnCreated() override { tr = &GetTransform(); }
  void OnActivated() override;
  void OnTriggerEntered(Collider& other) override;

  // [SECTION] Operations
  void Shoot(Vec3 targetPos);
  void Disable();  // inactive: back in the pool
  // Sticks to `parent` (keeping the world pose): flight killed, `triggered`, collider and
  // trail off.
  void StopArrow(Transform& parent);
};

}  // namespace hs::game
