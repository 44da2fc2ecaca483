/*
 * Projects the target's point to screen pixels, holds it below the reserved top strip and converts
 * it into the parent rectangle's coordinates.
 */
#include "game/collection/world_label.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace hs::game {

void WorldLabel::OnLateUpdate() {
  const SceneObject* at = target.Get();
  UiRect* rect = GetComponent<UiRect>();
  const SceneObject* parent = Object().Parent();
  const UiRect* frame = parent ? parent->GetComponent<UiRect>() : nullptr;
  if (!at || !rect || !frame) return;
  const CameraBrain& brain = GetScene().Module<CameraBrain>();
  const Vec3 screen = brain.WorldToScreen(at->transform.Position() + offset);
  if (screen.z <= 0.0f) return;
  // Pixels per reference unit: the canvas is as wide as the screen.
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float k = canvas ? brain.ScreenSize().x / canvas->referenceResolution.x : 1.0f;
  // The pivot's share of the height is added so that the top edge clears the strip: topClear 100,
  // height 40, pivot.y 0.5 and k 2 give 240 pixels.
  const float highest = (topClear + rect->size.y * (1.0f - rect->pivot.y)) * k;
  rect->position = frame->ChildPositionAt(*rect, Vec2(screen.x, std::max(screen.y, highest)));
}

}  // namespace hs::game
