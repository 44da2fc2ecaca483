// CamerasController: the game's three virtual cameras and which one the player sees, the arrow
// camera's turns and pulls, and the view's shake. One component in the game's scene; its single
// instance is registered when it is created (the walking boss shakes the view through it).
//
// The camera brain shows the live camera of highest priority and blends to it; this component
// only writes priorities (1 for the chosen camera, 0 for the other two):
//   the main camera   (the collection view, over the hole) after RefreshLevel and RestartLevel;
//   the arrow camera  (the battle view, riding with the shot follower) on ArrowCamera;
//   the merge camera  nothing in the game chooses it; until the first choice every camera has
//                     the priority authored in the scene.
//
// RotateArrowCamera(targetRot, rotation) turns the arrow camera to (33, -35, 2.5) when
// `rotation` is set, else to (33, -66, 2.5), over 1 s the shortest way, and moves its follow
// offset's z to targetRot.z in 0.5 s (x and y stay as authored). A new request replaces a depth
// change still running from where it got to; an earlier turn is not stopped.
//
// CameraShake() sets the noise gains to 1.5 (amplitude) and 0.15 (frequency) for `shakeTime`
// seconds; a new shake restarts the time, shakes do not add up. The space key shakes too.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    registers MainCamera on RefreshLevel and RestartLevel, ArrowCamera on
//                  ArrowCamera, SetFollowObject on SetFollowObject, RotateArrowCamera on
//                  RotateArrowCamera.
//   OnFrameUpdate  the space key's shake; the shake's timer runs down, and while it is below 0
//                  both noise gains are 0.
//   OnDeactivated  unregisters.
#pragma once

#include "platform/camera/camera_body_follow.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/fields.h"

namespace hs::game {

class CamerasController : public Component {
 public:
  static constexpr Vec3 kShootingRotation{33.0f, -35.0f, 2.5f};  // degrees, `rotation` set
  static constexpr Vec3 kRestingRotation{33.0f, -66.0f, 2.5f};   // degrees, `rotation` clear
  static constexpr float kRotationSeconds = 1.0f;
  static constexpr float kOffsetSeconds = 0.5f;
  static constexpr float kShakeAmplitudeGain = 1.5f;
  static constexpr float kShakeFrequencyGain = 0.15f;

  // [SECTION] Fields
  float shakeTime = 0.3f;                   // s a shake lasts
  Ref<VirtualCamera> mainCamera;            // the collection view
  Ref<VirtualCamera> mergeCamera;           // never chosen by the game
  Ref<VirtualCamera> arrowCamera;           // the battle view; its target can be set (SetFollowObject)
  Ref<CameraBodyFollow> arrowTransposer;    // the arrow camera's follow offset
  Ref<CameraNoise> cameraShaker;            // the noise whose gains shake the view
  ObjectRef arrowCameraTransform;           // the arrow camera's object, turned by RotateArrowCamera
  float timer = 0.0f;                       // s of shake left; below 0 while no shake runs

  static void Describe(Fields<CamerasController>& f);

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrameUpdate() override;

  [[nodiscard]] static CamerasController* Instance() { return instance_.Get(); }

  // [SECTION] Camera choice
  void ResetCameras();  // priority 0 for all three
  void MainCamera();    // on RefreshLevel and RestartLevel
  void ArrowCamera();   // on ArrowCamera

  // [SECTION] The arrow camera
  void SetFollowObject(Transform& followObjTransform);  // on SetFollowObject
  // On RotateArrowCamera: only targetRot.z is used, as the follow offset's new depth.
  void RotateArrowCamera(Vec3 targetRot, bool rotation);

  // [SECTION] Shake
  // Shakes the view for `shakeTime` seconds (a new shake restarts the time).
  void CameraShake();

 private:
  // The follow offset's z from where it is to `targetRot` in kOffsetSeconds, one step a frame.
  Routine SmoothOffsetChange(float targetRot);
  void SetNoise(float amplitude, float frequency);

  RoutineHandle offsetChange_;
  static inline Ref<CamerasController> instance_;
};

}  // namespace hs::game
