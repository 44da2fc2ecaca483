// Collider: the shape of an object for physics, the base of the sphere, box, capsule and mesh
// colliders (primitive_colliders.h, mesh_collider.h).
//
// Settings common to every collider (content names in quotes):
//   "isTrigger"  bool = false   a volume that reports entered / left (Component::OnTriggerEntered,
//                               OnTriggerLeft) and pushes nothing
//   "layer"      int  = 0       index into the collision matrix (collision_matrix.h)
// Disabling the component (Component::SetEnabled(false)) or deactivating its object takes the
// collider out of the world; enabling it puts it back.
//
// Ownership: a collider belongs to the nearest active Rigidbody on its object or an ancestor,
// settled whenever a collider or a body comes or goes (re-parenting an object alone does not
// move its colliders to another body).
// The solid colliders of one body form one compound shape that moves with the body (their
// poses relative to the body are taken when the compound is built). A trigger collider of a
// body follows its own object's pose. A collider with no body is static: it stays where its
// object is and follows the object when the game moves it. The world's scale of the object
// (its lossy scale) is baked into the shape; a change of scale rebuilds the shape at the next
// physics step.
//
// Triggers: entered and left come once per overlap, during the physics step, to every active
// component of both colliders' objects, for each pair in which one collider is a trigger and at
// least one of the two has a body. Disabling or destroying a collider raises no leave; a collider
// enabled again while it overlaps enters again.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/physics_proxy.h"

class btCollisionObject;
class btCollisionShape;

namespace hs {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer);
  // The body this collider moves with, or nullptr when static (settled at each physics step).
  [[nodiscard]] Rigidbody* AttachedBody() const { return attached_ ? body_ : nullptr; }

  void OnActivated() override;
  void OnDeactivated() override;

 protected:
  // The shape for an object whose world scale is `scale`, centred on the shape's origin.
  [[nodiscard]] virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const = 0;
  // The shape's origin in the object's space (before scale).
  [[nodiscard]] virtual Vec3 ShapeCenter() const { return Vec3(0.0f); }
  // Setters call this: the shape is rebuilt at once when the collider is in a world.
  void ShapeChanged();

  template <class D>
  static void DescribeCommon(Fields<D>& f);

  bool isTrigger_ = false;
  int layer_ = 0;

 private:
  friend class PhysicsWorld;
  // Where the shape's origin is in the world, for a shape built at world scale `scale`.
  [[nodiscard]] Vec3 ShapeWorldPosition(Vec3 scale) const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  Vec3 shapeScale_{0.0f};
  Vec3 shapeHalfExtents_{0.0f};                // of the shape's own box, for sweeps
  std::unique_ptr<btCollisionObject> object_;  // triggers and static colliders
  Rigidbody* body_ = nullptr;                  // owner while attached
  bool attached_ = false;
  PhysicsProxy proxy_;
  Vec3 lastPosition_{0.0f};  // shape pose at the end of the last step (trigger sweeps)
  Quat lastRotation_ = IdentityRotation();
  bool stepped_ = false;     // has been through a step since it entered the world
};

template <class D>
void Collider::DescribeCommon(Fields<D>& f) {
  f.template Add<bool>("isTrigger", &D::isTrigger_).template Add<int>("layer", &D::layer_);
}

}  // namespace hs
