// CameraPose: where the picture is taken from and how wide it is, as a virtual camera wants it
// and as the camera brain shows it.
#pragma once

#include "platform/core/math.h"

namespace hs {

struct CameraPose {
  Vec3 position{0.0f};                 // world units
  Quat rotation = IdentityRotation();  // the camera looks along rotation * (0, 0, 1)
  float fieldOfView = 50.0f;           // degrees, vertical

  [[nodiscard]] Vec3 Forward() const { return rotation * kForward; }
};

// The pose a fraction `t` (0..1) of the way from `from` to `to`: positions and fields of view
// move in a straight line, rotations turn the shortest way.
[[nodiscard]] CameraPose Interpolate(const CameraPose& from, const CameraPose& to, float t);

}  // namespace hs
