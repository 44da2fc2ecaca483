/*
 * Captures the authored position once at creation and rebuilds the rectangle's position from it
 * each late update, so offsets do not accumulate.
 */
#include "game/ui/animated_rect.h"

#include "platform/core/transform.h"

namespace hs::game {

void AnimatedRect::OnCreated() {
  rect_ = Object().GetComponent<UiRect>();
  if (const UiRect* rect = rect_.Get()) authored_ = rect->position;
}

void AnimatedRect::OnLateUpdate() {
  if (UiRect* rect = rect_.Get()) {
    const Vec3 local = GetTransform().LocalPosition();
    rect->position = authored_ + Vec2(local.x, local.y);
  }
}

}  // namespace hs::game
