/*
 * Ties a virtual camera to its scene's brain while active, and rebuilds its pose from the
 * transform, the follow target and the noise on each update.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_body_follow.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_noise.h"
#include "platform/core/scene.h"

namespace hs {

void VirtualCamera::OnActivated() { GetScene().Module<CameraBrain>().Add(*this); }

void VirtualCamera::OnDeactivated() {
  // The brain may be absent here, so it is looked up without being required.
  if (auto* brain = GetScene().FindModule<CameraBrain>()) brain->Remove(*this);
}

void VirtualCamera::UpdateState(float seconds) {
  Transform& t = GetTransform();
  if (SceneObject* target = follow.Get()) {
    const auto* body = GetComponent<CameraBodyFollow>();
    const Vec3 offset = body && body->IsActiveInScene() ? body->followOffset : Vec3(0.0f);
    t.SetPosition(target->transform.Position() + offset);
  }
  // Noise goes into state_ alone, so shakes never pile up in the transform.
  state_.position = t.Position();
  state_.rotation = t.Rotation();
  state_.fieldOfView = fieldOfView;
  auto* noise = GetComponent<CameraNoise>();
  if (noise && noise->IsActiveInScene()) {
    noise->Advance(seconds);
    // Uses the unshaken rotation, so this must precede the next line.
    state_.position += state_.rotation * noise->PositionOffset();
    state_.rotation = glm::normalize(state_.rotation * QuatFromEuler(noise->RotationOffset()));
  }
}

}  // namespace hs
