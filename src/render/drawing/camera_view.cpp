/*
 * Builds the left-handed world-to-view matrix and a perspective projection whose depth runs from
 * -1 to 1, as GL expects.
 */
#include "render/drawing/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hs::render {

Mat4 CameraView::View() const {
  return glm::lookAtLH(position, position + Forward(), rotation * kUp);
}

Mat4 CameraView::Projection(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(verticalFov), aspect, nearPlane, farPlane);
}

}  // namespace hs::render
