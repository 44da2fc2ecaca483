// Vectors, rotations and colours of the game world, and the Euler-angle convention.
//
// World convention: x right, y up, z forward (left-handed). Rotations are unit quaternions with
// the usual product. Euler angles are degrees, read back in [0, 360), and
//   Euler(x, y, z) = Ry(y) * Rx(x) * Rz(z),
// so a positive x angle tips the forward axis (0, 0, 1) downwards and a positive y angle turns
// it towards +x.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// The identity rotation (glm's quaternion constructor takes w first).
[[nodiscard]] inline Quat IdentityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees: Ry(y) * Rx(x) * Rz(z).
[[nodiscard]] Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a unit rotation.
[[nodiscard]] Vec3 EulerFromQuat(Quat q);
// Angle in [0, 360) equal to `degrees` modulo a full turn.
[[nodiscard]] float WrapDegrees(float degrees);
// Rotation that turns the forward axis onto `direction` with `up` as the up hint.
[[nodiscard]] Quat LookRotation(Vec3 direction, Vec3 up = kUp);

}  // namespace hs
