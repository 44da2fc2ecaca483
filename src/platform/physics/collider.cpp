/*
 * Ties a collider to its PhysicsWorld: activation adds it, deactivation removes it, and setters
 * report real changes while world_ is set.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace hs {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->ColliderMoved(*this);
}

void Collider::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (world_) world_->ColliderMoved(*this);
}

void Collider::OnActivated() { GetScene().Module<PhysicsWorld>().Add(*this); }

void Collider::OnDeactivated() {
  if (world_) world_->Remove(*this);
}

Vec3 Collider::ShapeWorldPosition(Vec3 scale) const {
  const Transform& t = GetTransform();
  // Scale applies before rotation: a centre of (1, 0, 0) at scale 2 lies 2 units along the
  // object's own x axis.
  return t.Position() + t.Rotation() * (ShapeCenter() * scale);
}

void Collider::ShapeChanged() {
  if (world_) world_->RebuildShape(*this);
}

}  // namespace hs
