#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace hs {

Transform* Transform::Parent() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->transform : nullptr;
}

// [SECTION] Writes

void Transform::SetLocalPosition(Vec3 p) {
  SetLocalPositionUnmarked(p);
  InvalidateWorld();
}

void Transform::SetLocalRotation(Quat q) {
  SetLocalRotationUnmarked(q);
  InvalidateWorld();
}

void Transform::SetLocalRotationUnmarked(Quat q) {
  const float len = glm::length(q);
  localRotation_ = len > 1e-12f ? q / len : IdentityRotation();
  changed_ = true;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  changed_ = true;
  InvalidateWorld();
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::ParentChanged() {
  changed_ = true;
  InvalidateWorld();
}

// [SECTION] The kept world pose

void Transform::InvalidateWorld() {
  if (worldStale_) return;  // everything below is marked already
  worldStale_ = true;
  for (int i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).transform.InvalidateWorld();
}

void Transform::WorkOutWorld() const {
  // Each value from the parent's the same way as walking the whole chain would give it. The
  // matrix waits until it is asked for (a bone with nothing below it rarely is).
  if (const Transform* parent = Parent()) {
    worldPosition_ = Vec3(parent->WorldMatrix() * Vec4(localPosition_, 1.0f));
    worldRotation_ = parent->worldRotation_ * localRotation_;
    worldScale_ = parent->worldScale_ * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
  matrixStale_ = true;
  inverseStale_ = true;
}

const Mat4& Transform::WorldMatrix() const {
  UpdateWorld();
  if (matrixStale_) {
    const Transform* parent = Parent();
    world_ = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    matrixStale_ = false;
  }
  return world_;
}

const Mat4& Transform::WorldInverse() const {
  const Mat4& world = WorldMatrix();
  if (inverseStale_) {
    inverse_ = glm::inverse(world);
    inverseStale_ = false;
  }
  return inverse_;
}

// [SECTION] Reads

Mat4 Transform::LocalMatrix() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position
  // as the last column.
  Mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = Vec4(localPosition_, 1.0f);
  return m;
}

Mat4 Transform::LocalToWorld() const { return WorldMatrix(); }

Mat4 Transform::WorldToLocal() const { return WorldInverse(); }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldInverse() * Vec4(world, 1.0f)); }

}  // namespace hs
