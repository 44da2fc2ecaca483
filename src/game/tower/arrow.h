// Arrow: the flight and impact of one player projectile (arrow, spear, shuriken and axe all
// carry it; they differ in their templates and pools).
//
// A stickman takes it from the pool, sets its position and launch angles and calls Shoot. It
// flies a jump arc that follows the finger's height at the release (h = Slingshot::GetHeight()):
//   free shot    to (r1 + r3, r1 + (1 - h) * 25 - 15, 70), jump height (1 - h) * 20
//   aimed shot   while the aim passes through an aim volume of the enemy tower and the tower's
//                `counter` < `enemiesToKill` + 1: to 0.5 above an enemy of that volume, jump
//                height (1 - h) * 10 (counter + 1)
//   no enemy tower (a boss level): to (r1 + r2, r1 + (1 - h) * 25 - 15, 70)
//   duration (z / 25 + r4) * 0.8 s; its pitch turns from the launch angle to its mirror image.
// Random draws, in order: r1 in [-1.5, 1.5], r2 in [-4, 4], then the volume's enemy (aimed) or
// r3 in [-4, 4] (free), then r4 in [-0.5, 0.5].
//
// On its first contact it stops, sticks to what it hit and raises EnemyKilled; otherwise it goes
// back to the pool (inactive) when its flight ends. What it may hit, tested in this order:
//   an enemy's body part      the enemy dies; blood at the tip; "Hit"
//   the enemy tower's body    (it only sticks)
//   an enemy's helmet         the helmet breaks, the enemy under it lives; it sticks to the
//                             helmet's `helmetOneSideTr`
//   a Bramblor's body part    its hit sound (gated); boss blood at the tip, always
//   the walking boss's part   boss blood while LevelManager::bloodCounter <= maxBossBlood
//                             (counted per volley), then `damage` off the boss's health
//
// Lifecycle:
//   OnCreated          takes its transform and its world rotation (`startRotation`).
//   OnActivated        trail and collider on, `triggered` cleared, rotation back to the start.
//   OnTriggerEntered   the contact tests, in order, each acting when it matches.
#pragma once

#include "platform/content/fields.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/motion/tween.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {

class Arrow : public Component {
 public:
  static constexpr float kFreeTargetZ = 70.0f;  // world z that shots without a target head for

  // [SECTION] Fields
  int damage = 1;                    // dealt to a walking boss per hit
  Ref<CapsuleCollider> collider;     // the projectile's trigger
  Ref<TrailRenderer> trailRenderer;  // its trail
  ObjectRef arrowTipTransform;       // the tip: blood appears there
  Transform* tr = nullptr;           // its own transform
  Quat startRotation = IdentityRotation();  // world rotation when created
  Tween seq;                         // the flight of the current shot
  bool triggered = false;            // stopped on something: contacts are ignored

  static void Describe(Fields<Arrow>& f) {
    f.Add("damage", &Arrow::damage)
        .Add("collider", &Arrow::collider)
        .Add("trailRenderer", &Arrow::trailRenderer)
        .Add("arrowTipTransform", &Arrow::arrowTipTransform);
  }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnTriggerEntered(Collider& other) override;

  // [SECTION] Operations
  // Starts a flight; `xRotationEuler` is the launch pitch in degrees, in [0, 360).
  void Shoot(float xRotationEuler);
  void Disable();  // inactive: back in the pool
  // Ends the flight (EnemyKilled raised, flight killed, collider and trail off) and sticks to
  // `transform`, keeping the world pose.
  void StopArrow(Transform& transform);

 private:
  // Blood (or the bosses' blood) from the pool at the tip.
  void Bleed(bool bossBlood) const;
};

}  // namespace hs::game
