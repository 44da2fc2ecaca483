#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace hs {

Transform* Transform::Parent() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->transform : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  changed_ = true;
}

void Transform::SetLocalRotation(Quat q) {
  const float len = glm::length(q);
  localRotation_ = len > 1e-12f ? q / len : IdentityRotation();
  changed_ = true;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  changed_ = true;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

}  // namespace hs
