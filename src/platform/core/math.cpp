#include "platform/core/math.h"

#include <cmath>
#include <numbers>

namespace hs {

namespace {
constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180.0f;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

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

Vec3 EulerFromQuat(Quat rotation) {
  // In double: near straight up or down the angles come from small differences.
  const glm::dquat q = glm::normalize(glm::dquat(rotation));
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  // Rotation matrix entries of Ry * Rx * Rz that isolate each angle.
  const double m12 = 2.0 * (y * z - w * x);        // = -sin(ax)
  const double m02 = 2.0 * (x * z + w * y);        // = cos(ax) sin(ay)
  const double m22 = 1.0 - 2.0 * (x * x + y * y);  // = cos(ax) cos(ay)
  const double cosX = std::hypot(m02, m22);
  double ax, ay, az;
  if (cosX < 1e-5) {
    // Looking straight up or down (within 0.0006 degrees): y and z turn about the same axis;
    // put it all on y.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m20 = 2.0 * (x * z - w * y);
    ax = m12 < 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    ay = std::atan2(-m20, m00);
    az = 0.0;
  } else {
    ax = std::atan2(-m12, cosX);
    ay = std::atan2(m02, m22);
    // z is what is left once the yaw and the pitch are undone. Close to straight up or down a
    // small error in the yaw is a turn about the forward axis, so z takes it up and the angles
    // still make exactly this rotation.
    const glm::dquat yawPitch = glm::angleAxis(ay, glm::dvec3(kUp)) * glm::angleAxis(ax, glm::dvec3(kRight));
    const glm::dquat roll = glm::inverse(yawPitch) * q;
    az = 2.0 * std::atan2(roll.z, roll.w);
  }
  return {WrapDegrees(static_cast<float>(ax * kDegPerRad)), WrapDegrees(static_cast<float>(ay * kDegPerRad)),
          WrapDegrees(static_cast<float>(az * kDegPerRad))};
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
