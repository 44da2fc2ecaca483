// SphereCollider, BoxCollider, CapsuleCollider: colliders of simple shapes (collider.h has what
// they share: trigger flag, layer, ownership, enabling).
//
// SphereCollider (content names in quotes):
//   "center"     Vec3  = (0, 0, 0)   in the object's space
//   "radius"     float = 0.5         units, scaled by the largest axis of the object's scale
// BoxCollider:
//   "center"     Vec3  = (0, 0, 0)
//   "size"       Vec3  = (1, 1, 1)   full edge lengths, scaled per axis
// CapsuleCollider:
//   "center"     Vec3  = (0, 0, 0)
//   "radius"     float = 0.5
//   "height"     float = 2           total length along `direction`, caps included (never
//                                    shorter than the diameter)
//   "direction"  int   = 1           axis of the length: 0 x, 1 y, 2 z
// Writing a value at run time reshapes the collider at once.
#pragma once

#include "platform/physics/collider.h"

namespace hs {

class SphereCollider : public Collider {
 public:
  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius);

  static void Describe(Fields<SphereCollider>& f);

 protected:
  [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
  [[nodiscard]] Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
 public:
  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  [[nodiscard]] Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  static void Describe(Fields<BoxCollider>& f);

 protected:
  [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
  [[nodiscard]] Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

class CapsuleCollider : public Collider {
 public:
  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius);
  [[nodiscard]] float Height() const { return height_; }
  void SetHeight(float height);
  [[nodiscard]] int Direction() const { return direction_; }
  void SetDirection(int axis);

  static void Describe(Fields<CapsuleCollider>& f);

 protected:
  [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
  [[nodiscard]] Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace hs
