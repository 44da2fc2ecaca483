#include "platform/core/math.h"

#include <cmath>

namespace hs {

namespace {
constexpr float kRadPerDeg = 0.017453292519943295f;
constexpr float kDegPerRad = 57.29577951308232f;

Quat AxisAngle(Vec3 axis, float degrees) { return glm::angleAxis(degrees * kRadPerDeg, axis); }
}  // namespace

Quat QuatFromEuler(Vec3 degrees) {
  return AxisAngle(kUp, degrees.y) * AxisAngle(kRight, degrees.x) * AxisAngle(kForward, degrees.z);
}

float WrapDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  return a >= 360.0f ? 0.0f : a;
}

Vec3 EulerFromQuat(Quat q) {
  q = glm::normalize(q);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  // Rotation matrix entries of Ry * Rx * Rz that isolate each angle.
  const float m12 = 2.0f * (y * z - w * x);  // = -sin(ax)
  const float m02 = 2.0f * (x * z + w * y);
  const float m22 = 1.0f - 2.0f * (x * x + y * y);
  const float m10 = 2.0f * (x * y + w * z);
  const float m11 = 1.0f - 2.0f * (x * x + z * z);
  Vec3 e;
  if (std::fabs(m12) < 0.9999f) {
    e.x = std::asin(-m12);
    e.y = std::atan2(m02, m22);
    e.z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all on y.
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    e.x = m12 < 0.0f ? 1.5707963267948966f : -1.5707963267948966f;
    e.y = std::atan2(-m20, m00);
    e.z = 0.0f;
  }
  return {WrapDegrees(e.x * kDegPerRad), WrapDegrees(e.y * kDegPerRad), WrapDegrees(e.z * kDegPerRad)};
}

Quat LookRotation(Vec3 direction, Vec3 up) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return IdentityRotation();
  const Vec3 f = direction / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);  // direction parallel to up
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace hs
