// CameraController: widens the view of one virtual camera (the collection camera over the hole)
// each time the hole grows, by pulling the camera's follow offset back, and puts the offset
// back on RefreshLevel and RestartLevel.
//
// Each ExpandView sets the offset's height and depth to 1.2 times what they were when it
// started, over 0.2 s (each frame moves the rest of the way by elapsed / 0.2, from where the
// last frame left it); x never changes. After three growths they are about 1.73 times the
// defaults; the reset restores the offset exactly as it was when the component was created.
//
// Lifecycle:
//   OnCreated      keeps the follow offset as `defaultCameraOffsets`.
//   OnActivated    registers ExpandView on ExpandView, ResetCamera on RefreshLevel and
//                  RestartLevel.
//   OnDeactivated  unregisters.
#pragma once

#include "platform/camera/camera_body_follow.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/fields.h"

namespace hs::game {

class CameraController : public Component {
 public:
  static constexpr float kExpandFactor = 1.2f;
  static constexpr float kExpandSeconds = 0.2f;

  // [SECTION] Fields
  Ref<VirtualCamera> cmCam;        // the widened camera
  Ref<CameraBodyFollow> cmBody;    // its follow offset, which is changed
  Vec3 defaultCameraOffsets{0.0f}; // the follow offset when created

  static void Describe(Fields<CameraController>& f) {
    f.Add("cmCam", &CameraController::cmCam).Add("cmBody", &CameraController::cmBody);
  }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void ExpandView(float koef);  // on ExpandView; the payload (the hole's growth count) is not used
  void ResetCamera();           // on RefreshLevel and RestartLevel

 private:
  Routine SmoothExpand();
};

}  // namespace hs::game
