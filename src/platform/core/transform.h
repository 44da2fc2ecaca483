// Transform: where a scene object is, relative to its parent.
//
// Every SceneObject owns exactly one Transform (`object.transform`); the tree of parents and
// children lives in SceneObject. World values are derived from the parent chain and are never
// stale: each transform keeps its world pose (position, rotation, lossy scale and, once asked
// for, the matrix and its inverse) with a mark that a write of its own local values or parent,
// or of any ancestor's, sets for it and everything below it. A read works the pose out again
// only when marked, from the parent's kept pose, so a read of an unmoved bone walks no chain.
// (A write marks the subtree below the written transform, stopping at transforms marked
// already: below a marked transform everything is marked.)
// Every write of position, rotation, scale or parent sets the `changed` flag, which only its
// owner clears (ClearChanged); readers use it to skip work when nothing moved (the cut-out
// rebuild, for example). A write of a parent does not set a child's `changed` flag.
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
  [[nodiscard]] Vec3 Position() const {
    UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 p);
  [[nodiscard]] Quat Rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(Quat q);
  [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  // Product of the scales up the chain (exact only without rotated, non-uniform parents).
  [[nodiscard]] Vec3 LossyScale() const {
    UpdateWorld();
    return worldScale_;
  }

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

  // [SECTION] Posing many transforms of one tree at once (an animator writing its rig)
  // Write a local value and set `changed` like the writes above, but leave the kept world
  // poses as they are; the caller marks them, once, with MarkWorldPosesBelow on a transform at
  // or above every one it wrote, before anything reads a world value.
  void SetLocalRotationUnmarked(Quat q);
  void SetLocalPositionUnmarked(Vec3 p) {
    localPosition_ = p;
    changed_ = true;
  }
  // Marks the kept world poses of this transform and of everything below it.
  void MarkWorldPosesBelow() { InvalidateWorld(); }

  // [SECTION] Changed flag
  [[nodiscard]] bool HasChanged() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  // Sets the flag without a write (for a reason of the owner's own).
  void MarkChanged() { changed_ = true; }

  [[nodiscard]] SceneObject& Object() const { return owner_; }
  [[nodiscard]] Transform* Parent() const;

 private:
  friend class SceneObject;
  // The parent changed (called by SceneObject): sets the flag and marks the world pose.
  void ParentChanged();
  // Marks the kept world pose of this transform and of everything below it.
  void InvalidateWorld();
  // Brings the kept world pose up to date (the parent's first) when it is marked.
  void UpdateWorld() const {
    if (worldStale_) WorkOutWorld();
  }
  void WorkOutWorld() const;
  [[nodiscard]] const Mat4& WorldMatrix() const;
  [[nodiscard]] const Mat4& WorldInverse() const;

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};                // = (0, 0, 0)
  Quat localRotation_ = IdentityRotation();  // = identity
  Vec3 localScale_{1.0f};                   // = (1, 1, 1)
  bool changed_ = true;                     // set on every write; a new transform counts as changed

  // The kept world pose, good while worldStale_ is false (world_ while matrixStale_ is too,
  // inverse_ while inverseStale_ is).
  mutable bool worldStale_ = true;
  mutable bool matrixStale_ = true;
  mutable bool inverseStale_ = true;
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_ = IdentityRotation();
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Mat4 inverse_{1.0f};
};

}  // namespace hs
