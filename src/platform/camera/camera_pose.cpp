/*
 * Stateless pose arithmetic: the mix of two views, and the fit of an authored field of view to the
 * screen's shape.
 */
#include "platform/camera/camera_pose.h"

#include <cmath>

namespace hs {

CameraPose Interpolate(const CameraPose& from, const CameraPose& to, float t) {
  CameraPose out;
  out.position = glm::mix(from.position, to.position, t);
  out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
  out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  return out;
}

float VerticalFieldOfView(float fieldOfView, float aspect) {
  if (aspect >= kAuthoredAspect) return fieldOfView;
  // The same horizontal half-width: tan(h/2) = aspect * tan(v/2) at both shapes.
  const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * kAuthoredAspect / aspect;
  // Example: 50 degrees at aspect 0.45 gives 0.466 * 0.5625 / 0.45 = 0.583, so about 60.5 degrees.
  return glm::degrees(2.0f * std::atan(halfTan));
}

}  // namespace hs
