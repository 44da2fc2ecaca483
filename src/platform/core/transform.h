// Transform: where a scene object is, relative to its parent.
//
// Every SceneObject owns exactly one Transform (`object.transform`); the tree of parents and
// children lives in SceneObject. World values are derived from the parent chain on every read,
// so they are never stale. Every write of position, rotation, scale or parent sets the
// `changed` flag, which only its owner clears (ClearChanged); readers use it to skip work when
// nothing moved (the cut-out rebuild, for example).
#pragma once

#include "platform/core/math.h"

namespace hs {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // [SECTION] Local values (relative to the parent)
  [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  [[nodiscard]] Quat LocalRotation() const { return localRotation_; }
  // Normalised on assignment, so a raw write of one component stays a rotation.
  void SetLocalRotation(Quat q);
  [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // [SECTION] World values
  [[nodiscard]] Vec3 Position() const;
  void SetPosition(Vec3 p);
  [[nodiscard]] Quat Rotation() const;
  void SetRotation(Quat q);
  [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  // Product of the scales up the chain (exact only without rotated, non-uniform parents).
  [[nodiscard]] Vec3 LossyScale() const;

  // [SECTION] Directions and conversions
  [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
  [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }
  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] Mat4 LocalToWorld() const;
  [[nodiscard]] Mat4 WorldToLocal() const;
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
  [[nodiscard]] Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  // [SECTION] Changed flag
  [[nodiscard]] bool HasChanged() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  void MarkChanged() { changed_ = true; }  // the parent changed (called by SceneObject)

  [[nodiscard]] SceneObject& Object() const { return owner_; }
  [[nodiscard]] Transform* Parent() const;

 private:
  SceneObject& owner_;
  Vec3 localPosition_{0.0f};                // = (0, 0, 0)
  Quat localRotation_ = IdentityRotation();  // = identity
  Vec3 localScale_{1.0f};                   // = (1, 1, 1)
  bool changed_ = true;                     // set on every write; a new transform counts as changed
};

}  // namespace hs
