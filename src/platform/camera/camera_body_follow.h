// CameraBodyFollow: where a virtual camera sits relative to the object it follows. On the same
// object as the VirtualCamera; the game changes `followOffset` to pull the view back or in.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class CameraBodyFollow : public Component {
 public:
  Vec3 followOffset{0.0f, 0.0f, -10.0f};  // world units from the followed object, world axes

  static void Describe(Fields<CameraBodyFollow>& f) {
    f.Add("followOffset", &CameraBodyFollow::followOffset);
  }
};

}  // namespace hs
