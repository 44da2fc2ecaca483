// Where the picture is taken from: the live camera's pose and lens, and the matrices GL needs.
#pragma once

#include "platform/core/math.h"

namespace hs::render {

struct CameraView {
  Vec3 position{0.0f, 14.0f, -12.0f};  // world units
  Quat rotation = QuatFromEuler({50.0f, 0.0f, 0.0f});  // looks along rotation * forward
  float verticalFov = 50.0f;  // degrees
  float nearPlane = 0.3f;     // world units
  float farPlane = 400.0f;    // world units

  // World to view, left-handed (the camera looks down +z of its own frame).
  [[nodiscard]] Mat4 View() const;
  // View to clip space for a picture `aspect` = width / height wide.
  [[nodiscard]] Mat4 Projection(float aspect) const;
  // Unit direction the camera looks along.
  [[nodiscard]] Vec3 Forward() const { return rotation * kForward; }
};

}  // namespace hs::render
