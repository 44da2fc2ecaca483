/*
 * Chooses the live camera by writing priorities, and drives the arrow camera's turn and depth and
 * the view's shake. Events select a camera, set its target or start a turn; the turn runs in the
 * TweenRunner while the depth change runs as a routine of this component. The shake has no
 * routine: CameraShake sets a timer and the noise gains, and OnFrameUpdate counts the timer down
 * and clears the gains.
 */
#include "game/camera/cameras_controller.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void CamerasController::Describe(Fields<CamerasController>& f) {
  f.Add("shakeTime", &CamerasController::shakeTime)
      .Add("mainCamera", &CamerasController::mainCamera)
      .Add("mergeCamera", &CamerasController::mergeCamera)
      .Add("arrowCamera", &CamerasController::arrowCamera)
      .Add("arrowTransposer", &CamerasController::arrowTransposer)
      .Add("cameraShaker", &CamerasController::cameraShaker)
      .Add("arrowCameraTransform", &CamerasController::arrowCameraTransform);
}

void CamerasController::OnActivated() {
  GameEvents::RefreshLevel.Register<&CamerasController::MainCamera>(*this);
  GameEvents::RestartLevel.Register<&CamerasController::MainCamera>(*this);
  GameEvents::ArrowCamera.Register<&CamerasController::ArrowCamera>(*this);
  GameEvents::SetFollowObject.Register<&CamerasController::SetFollowObject>(*this);
  GameEvents::RotateArrowCamera.Register<&CamerasController::RotateArrowCamera>(*this);
}

void CamerasController::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&CamerasController::MainCamera>(*this);
  GameEvents::RestartLevel.Unregister<&CamerasController::MainCamera>(*this);
  GameEvents::ArrowCamera.Unregister<&CamerasController::ArrowCamera>(*this);
  GameEvents::SetFollowObject.Unregister<&CamerasController::SetFollowObject>(*this);
  GameEvents::RotateArrowCamera.Unregister<&CamerasController::RotateArrowCamera>(*this);
}

void CamerasController::OnFrameUpdate() {
  // The key is read before the countdown, so a shake started here already loses this frame's time:
  // 0.3 s becomes 0.28 s in a frame of 0.02 s.
  if (GetScene().Module<Input>().KeyWentDown("space")) CameraShake();
  timer -= DeltaTime();
  // The timer keeps falling after a shake ends, so both gains are written as 0 in every such
  // frame, and a gain set elsewhere does not last.
  if (timer < 0.0f) SetNoise(0.0f, 0.0f);
}

// [SECTION] Camera choice

void CamerasController::ResetCameras() {
  for (const Ref<VirtualCamera>& camera : {mainCamera, mergeCamera, arrowCamera})
    if (VirtualCamera* c = camera.Get()) c->priority = 0;
}

void CamerasController::MainCamera() {
  // Clearing all three priorities first keeps the earlier choice from tying with the new one at 1.
  // If the main camera is not set, all the cameras that are set stay at 0.
  ResetCameras();
  if (VirtualCamera* c = mainCamera.Get()) c->priority = 1;
}

void CamerasController::ArrowCamera() {
  ResetCameras();
  if (VirtualCamera* c = arrowCamera.Get()) c->priority = 1;
}

// [SECTION] The arrow camera

void CamerasController::SetFollowObject(Transform& followObjTransform) {
  // Replaces the previous target and leaves the priorities alone, so the target can be set before
  // or after the arrow camera is chosen.
  if (VirtualCamera* c = arrowCamera.Get()) c->follow = &followObjTransform.Object();
}

void CamerasController::RotateArrowCamera(Vec3 targetRot, bool rotation) {
  // The old routine must stop first; otherwise two routines would write the same z every frame,
  // each towards its own depth.
  StopRoutine(offsetChange_);
  offsetChange_ = StartRoutine(SmoothOffsetChange(targetRot.z));
  if (SceneObject* camera = arrowCameraTransform.Get())
    GetScene().Module<TweenRunner>().Rotate(camera->transform, rotation ? kShootingRotation : kRestingRotation,
                                            kRotationSeconds);
}

Routine CamerasController::SmoothOffsetChange(float targetRot) {
  CameraBodyFollow* body = arrowTransposer.Get();
  if (!body) co_return;
  // The start depth is kept, so the change is linear in time: from -10 to -6, halfway through the
  // time gives -8.
  const float start = body->followOffset.z;
  float elapsed = 0.0f;
  while (elapsed < kOffsetSeconds) {
    if (CameraBodyFollow* b = arrowTransposer.Get())
      b->followOffset.z = start + (targetRot - start) * std::clamp(elapsed / kOffsetSeconds, 0.0f, 1.0f);
    // Time is added after the write, so the first pass has a share of 0 and leaves the depth at
    // its start value.
    elapsed += DeltaTime();
    co_await NextFrame();
  }
}

// [SECTION] Shake

void CamerasController::CameraShake() {
  timer = shakeTime;
  SetNoise(kShakeAmplitudeGain, kShakeFrequencyGain);
}

void CamerasController::SetNoise(float amplitude, float frequency) {
  if (CameraNoise* noise = cameraShaker.Get()) {
    noise->amplitudeGain = amplitude;
    noise->frequencyGain = frequency;
  }
}

}  // namespace hs::game
