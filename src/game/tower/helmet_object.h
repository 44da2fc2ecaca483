// HelmetObject: a helmet on a player stickman's head. Whole, it absorbs one enemy projectile:
// the projectile stops and sticks in it, the helmet breaks into pieces that tumble off as
// loose physics bodies (under the tower's `brokenHelmetsTr`), and the wearer survives. Broken,
// it protects no more.
//
// The whole helmet is its own body (`ownRb`, kinematic) with the sphere projectiles touch
// (`ownCollider`, a trigger); each piece is a body of its own (kinematic while whole) with a
// collider that is off while whole. The wearer switches the sphere off whenever it takes its
// aiming pose (Stickman), and nothing switches it on again in play, so in play the first
// pose, well before the enemy's first volley, leaves the helmet as a look.
//
// Lifecycle:
//   OnCreated     checks that every piece collider has its body; every piece collider off.
//   OnActivated   finds its Tower and its Stickman among its parents and registers with the
//                 wearer (Stickman::helmetObject). A helmet on a stickman made at the hole finds
//                 no tower yet; its pieces then go under the wearer's tower when it breaks.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class Stickman;
class Tower;

class HelmetObject : public Component {
 public:
  // [SECTION] Fields
  Ref<Rigidbody> ownRb;                     // the whole helmet's body
  Ref<SphereCollider> ownCollider;          // the whole helmet's sphere: what projectiles touch
  std::vector<Ref<Collider>> partsColliders;  // one per piece, off while whole
  std::vector<Ref<Rigidbody>> partsRbs;     // the pieces' bodies, kinematic while whole, same order
  Ref<Tower> tower;                         // the tower above it, when it became active
  Ref<Stickman> stickman;                   // the wearer
  ObjectRef helmetOneSideTr;                // where the projectile that breaks it sticks

  static void Describe(Fields<HelmetObject>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;

  // [SECTION] Operations
  // The sphere off, the helmet's own body removed, every piece loose under the tower's
  // `brokenHelmetsTr`.
  void BreakHelmet();
  void DisableHelmetCollider();  // the sphere off (the wearer's aiming pose)
  void EnableHelmetCollider();   // the sphere on (a hook)
  void DisableHelmet();          // the sphere off and the own body removed (a hook)

 private:
  void RemoveOwnBody();
};

}  // namespace hs::game
