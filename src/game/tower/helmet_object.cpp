/*
 * Takes a player's helmet from one body with a trigger sphere to a set of loose pieces. Activation
 * leaves a link in the wearer, through which the wearer can switch the sphere off. BreakHelmet
 * turns the sphere off before it turns the pieces' colliders on, so the two sets are not enabled
 * together.
 */
#include "game/tower/helmet_object.h"

#include "game/tower/helmet_pieces.h"
#include "game/tower/stickman.h"
#include "game/tower/tower.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace hs::game {

void HelmetObject::Describe(Fields<HelmetObject>& f) {
  f.Add("ownRb", &HelmetObject::ownRb)
      .Add("ownCollider", &HelmetObject::ownCollider)
      .Add("partsColliders", &HelmetObject::partsColliders)
      .Add("partsRbs", &HelmetObject::partsRbs)
      .Add("helmetOneSideTr", &HelmetObject::helmetOneSideTr);
}

void HelmetObject::OnCreated() {
  // A mismatch is only logged; the break later works with the pairs that exist.
  CheckHelmetPieces(partsColliders, partsRbs, Object());
  // Colliders cannot be authored off: whole, the pieces touch nothing.
  for (const Ref<Collider>& piece : partsColliders)
    if (Collider* c = piece.Get()) c->SetEnabled(false);
}

void HelmetObject::OnActivated() {
  tower = GetComponentInParent<Tower>();
  stickman = GetComponentInParent<Stickman>();
  if (Stickman* wearer = stickman.Get()) wearer->helmetObject = this;
}

void HelmetObject::RemoveOwnBody() {
  if (Rigidbody* rb = ownRb.Get()) GetScene().Destroy(*rb);
  // With the reference empty a second call does nothing, so DisableHelmet followed by BreakHelmet
  // asks for the destruction once.
  ownRb = {};
}

void HelmetObject::BreakHelmet() {
  log::Info("[helmet] {}: the helmet breaks", stickman ? stickman->Object().Name() : Object().Name());
  DisableHelmetCollider();
  RemoveOwnBody();
  // A helmet made at the hole found no tower then: its wearer's is the one it stands on now.
  Tower* holderTower = tower.Get();
  if (!holderTower)
    if (const Stickman* wearer = stickman.Get()) holderTower = wearer->tower.Get();
  // If neither lookup gives a tower, the holder is null. The helmet's own position is the point
  // the pieces fly away from.
  LoosenHelmetPieces(partsColliders, partsRbs, holderTower ? holderTower->brokenHelmetsTr.Get() : nullptr,
                     GetTransform().Position());
}

void HelmetObject::DisableHelmetCollider() {
  if (SphereCollider* c = ownCollider.Get()) c->SetEnabled(false);
}

void HelmetObject::EnableHelmetCollider() {
  if (SphereCollider* c = ownCollider.Get()) c->SetEnabled(true);
}

void HelmetObject::DisableHelmet() {
  DisableHelmetCollider();
  RemoveOwnBody();
}

}  // namespace hs::game
