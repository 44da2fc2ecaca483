/*
 * Projects the target's offset point to the screen, then converts it to the parent rectangle's
 * coordinates. A label whose parent has no UiRect is therefore never moved.
 */
#include "game/collection/world_label.h"

#include "platform/camera/camera_brain.h"
#include "platform/ui/ui_rect.h"

namespace hs::game {

void WorldLabel::OnLateUpdate() {
  const SceneObject* at = target.Get();
  UiRect* rect = GetComponent<UiRect>();
  const SceneObject* parent = Object().Parent();
  const UiRect* frame = parent ? parent->GetComponent<UiRect>() : nullptr;
  if (!at || !rect || !frame) return;
  const Vec3 screen = GetScene().Module<CameraBrain>().WorldToScreen(at->transform.Position() + offset);
  if (screen.z <= 0.0f) return;
  rect->position = frame->ChildPositionAt(*rect, Vec2(screen));
}

}  // namespace hs::game
