/*
 * Turns the stored centre, size and direction values into Bullet shapes. Setters keep the value
 * exactly as given and call ShapeChanged; scale enters only in BuildShape, so no scaled number is
 * ever stored. The centre is not built into the shape but handed over separately through
 * ShapeCenter.
 */
#include "platform/physics/primitive_colliders.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace hs {

namespace {
// Signs are dropped, so a mirrored scale of (-3, 1, 2) gives 3 and cannot turn a radius negative.
float Largest(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

// [SECTION] SphereCollider

void SphereCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(radius_ * Largest(scale));
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
  DescribeCommon(f);
  f.Add("center", &SphereCollider::center_).Add("radius", &SphereCollider::radius_);
}

// [SECTION] BoxCollider

void BoxCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale) const {
  // Bullet takes half extents, measured from the middle: size (1, 1, 1) at scale (2, -4, 1) gives
  // (1, 2, 0.5).
  return std::make_unique<btBoxShape>(ToBt(glm::abs(size_ * scale) * 0.5f));
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  DescribeCommon(f);
  f.Add("center", &BoxCollider::center_).Add("size", &BoxCollider::size_);
}

// [SECTION] CapsuleCollider

void CapsuleCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  // The stored direction may be any int; clamped, it is a valid index for s[axis] below.
  const int axis = std::clamp(direction_, 0, 2);
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float radius = radius_ * across;
  // Bullet's capsule height leaves out the two caps. Along y, height 2 and radius 0.5 at scale (1,
  // 2, 1) give 4 - 1 = 3; at scale (3, 1, 1) the radius is 1.5, 2 - 3 is negative, and the zero
  // leaves a sphere.
  const float straight = std::max(height_ * s[axis] - 2.0f * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
  return std::make_unique<btCapsuleShape>(radius, straight);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
  DescribeCommon(f);
  f.Add("center", &CapsuleCollider::center_)
      .Add("radius", &CapsuleCollider::radius_)
      .Add("height", &CapsuleCollider::height_)
      .Add("direction", &CapsuleCollider::direction_);
}

}  // namespace hs
