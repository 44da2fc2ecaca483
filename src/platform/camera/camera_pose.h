// CameraPose: where the picture is taken from and how wide it is, as a virtual camera wants it
// and as the camera brain shows it.
#pragma once

#include "platform/core/math.h"

namespace hs {

// Fields of view are authored for a 9:16 portrait screen: vertical there, and what that shows
// across the width stays on screen on taller phones, whose view is widened vertically to keep
// it (VerticalFieldOfView).
inline constexpr float kAuthoredAspect = 9.0f / 16.0f;  // width / height

struct CameraPose {
  Vec3 position{0.0f};                 // world units
  Quat rotation = IdentityRotation();  // the camera looks along rotation * (0, 0, 1)
  float fieldOfView = 50.0f;           // degrees, vertical at 9:16

  [[nodiscard]] Vec3 Forward() const { return rotation * kForward; }
};

// The pose a fraction `t` (0..1) of the way from `from` to `to`: positions and fields of view
// move in a straight line, rotations turn the shortest way.
[[nodiscard]] CameraPose Interpolate(const CameraPose& from, const CameraPose& to, float t);

// The vertical field of view, degrees, that shows on a screen `aspect` (width / height) wide
// what `fieldOfView` shows across a 9:16 screen: `fieldOfView` itself at 9:16 and wider
// screens, more on taller ones (9:19.5, 9:21), so the sides of the picture stay.
[[nodiscard]] float VerticalFieldOfView(float fieldOfView, float aspect);

}  // namespace hs
