// VirtualCamera: one way of looking at the world that the camera brain may show.
//
// The brain shows the live camera (active in the scene) with the highest `priority`; among
// equals, the one that most recently became live or had its priority changed. When the shown
// camera changes, the view blends to the new one as its `blendIn` asset says, or cuts.
//
// Its pose, worked out by the brain each frame after the late updates:
//   position  the followed object's position plus the CameraBodyFollow offset on this object
//             (written into this object's transform), or this object's own position without
//             a follow target;
//   rotation  this object's rotation (the game turns the camera by turning its transform);
//   then the CameraNoise on this object, if any, shakes both.
#pragma once

#include <cstdint>

#include "platform/camera/camera_blend.h"
#include "platform/camera/camera_pose.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class VirtualCamera : public Component {
 public:
  int priority = 0;                // the live camera of highest priority is shown
  ObjectRef follow;                // the object followed; none: the camera stays put
  float fieldOfView = 50.0f;       // degrees, vertical at 9:16 (taller screens: camera_pose.h)
  AssetRef<CameraBlend> blendIn;   // how the view comes to this camera; none: a cut

  static void Describe(Fields<VirtualCamera>& f) {
    f.Add("priority", &VirtualCamera::priority)
        .Add("follow", &VirtualCamera::follow)
        .Add("fieldOfView", &VirtualCamera::fieldOfView)
        .Add("blendIn", &VirtualCamera::blendIn);
  }

  // Joins the scene's camera brain, as the camera that most recently became live...
  void OnActivated() override;
  // ...and leaves it.
  void OnDeactivated() override;

  // The pose this camera wants, as of the brain's last update.
  [[nodiscard]] const CameraPose& State() const { return state_; }

 private:
  friend class CameraBrain;
  // Follows, takes the rotation and shakes; `seconds` moves the shake on.
  void UpdateState(float seconds);

  CameraPose state_;
  int seenPriority_ = 0;   // priority at the brain's last look
  uint64_t liveSince_ = 0;  // brain's counter when it became live or changed priority
};

}  // namespace hs
