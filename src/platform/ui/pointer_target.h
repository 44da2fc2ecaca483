// PointerTarget: an interface element that the primary pointer can press (a button, the
// joystick). It needs a UiRect on its object: that is the area a press lands in.
//
// The interface layout hands a press to the top-most target under it; that target then gets
// the drags and the release of that press, wherever the pointer goes. Callbacks in order:
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hs {

class PointerTarget : public Component {
 public:
  // A press landed on this target, at `pixels` (screen px, from the top-left corner, y down).
  virtual void OnPointerDown(Vec2 /*pixels*/) {}
  // The pointer moved while the press lasts.
  virtual void OnPointerDrag(Vec2 /*pixels*/) {}
  // The press ended; `over` says whether it was released on this same target.
  virtual void OnPointerUp(Vec2 /*pixels*/, bool /*over*/) {}
};

}  // namespace hs
