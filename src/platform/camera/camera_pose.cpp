#include "platform/camera/camera_pose.h"

namespace hs {

CameraPose Interpolate(const CameraPose& from, const CameraPose& to, float t) {
  CameraPose out;
  out.position = glm::mix(from.position, to.position, t);
  out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
  out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  return out;
}

}  // namespace hs
