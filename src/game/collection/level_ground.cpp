/*
 * Gives the hole's ground collider the level's own outline and narrows the hole's sideways range
 * to fit it. Without a hole controller or its collider it does nothing.
 */
#include "game/collection/level_ground.h"

#include <algorithm>

#include "game/collection/new_hole_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void LevelGround::OnActivated() {
  NewHoleController* hole = NewHoleController::Instance();
  PolygonCollider2D* ground = hole ? hole->ground2DCollider.Get() : nullptr;
  if (!ground) return;
  if (outline.size() < 3) {
    log::Error("[collection] {}: the level's ground outline has {} points, at least 3 are needed; the ground stays as it was",
               Object().Name(), outline.size());
    return;
  }
  ground->SetPath(0, outline);
  float left = outline.front().x, right = left;
  for (const Vec2 p : outline) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  // The limit is symmetric about x = 0, so the nearer side decides: an outline from -6 to 4 with a
  // margin of 1 gives 3.
  hole->moveLimits.x = std::max(0.0f, std::min(-left, right) - holeMargin);
  hole->GetTransform().MarkChanged();
}

}  // namespace hs::game
