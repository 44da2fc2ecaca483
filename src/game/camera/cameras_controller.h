// CamerasController: the game's three virtual cameras (main, merge, arrow) and which one the
// player sees, the arrow camera's turns, and the view's shake. One component in the game's
// scene; its single instance is registered when it is created.
//
// (The rig itself comes with the cameras; until then this is where the walking boss asks for
// a shake at each footstep.)
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class CamerasController : public Component {
 public:
  void OnCreated() override { instance_ = this; }

  [[nodiscard]] static CamerasController* Instance() { return instance_.Get(); }

  // Shakes the view for `shakeTime` seconds (a new shake restarts the time).
  void CameraShake();

 private:
  static inline Ref<CamerasController> instance_;
};

}  // namespace hs::game
